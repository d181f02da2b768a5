/*
 * Appends text, numbers and line ends straight into one growing byte array, so a finished command
 * is already in its output form. A CommandLine writes each piece in two steps: Room reserves space
 * and yields a raw pointer, then Advance sets the new size. A line counts once End records its end
 * offset; until then its bytes lie past the last recorded end.
 */
#include "exchange/CommandBuffer.h"

#include <new>

#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "util/NumberText.h"

namespace exchange {

void Grow(GrowingBytes& block, size_t bytes) {
  // `block` is written back after success, so a throw leaves its fields as they were.
  platform::MemoryBlock b{block.data, block.bytes, block.mapped};
  if (!platform::ResizeBlock(b, bytes)) throw std::bad_alloc();
  block = GrowingBytes{b.data, b.bytes, b.mapped};
}

void Free(GrowingBytes& block) {
  platform::MemoryBlock b{block.data, block.bytes, block.mapped};
  platform::FreeBlock(b);
  block = GrowingBytes{};
}

void CommandBuffer::Resize(size_t lines) {
  if (lines <= Lines()) {
    // Cutting at a recorded end also drops the bytes of a line not yet closed.
    bytes_.Resize(static_cast<size_t>(Bytes(lines).size()));
    ends_.Resize(lines);
    return;
  }
  while (Lines() < lines) CommandLine(*this).End();
}

void CommandBuffer::Release() {
  bytes_.Release();
  ends_.Release();
  loneSurrogate_ = false;
}

CommandLine& CommandLine::Int(int32_t v) {
  Advance(numbers::PutInt(v, Room(numbers::kIntRoom)));
  return *this;
}

CommandLine& CommandLine::Hex(int32_t v) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char digits[8];
  // Digits are filled from the back: 26 gives "1A", -1 fills all eight places, and do-while makes
  // 0 print "0".
  char* first = digits + sizeof digits;
  uint32_t u = static_cast<uint32_t>(v);
  do {
    *--first = kDigits[u & 0xF];
    u >>= 4;
  } while (u != 0);
  return Ascii(std::string_view(first, static_cast<size_t>(digits + sizeof digits - first)));
}

CommandLine& CommandLine::Real(double v) {
  Advance(numbers::PutReal(v, Room(numbers::kRealRoom)));
  return *this;
}

CommandLine& CommandLine::Reals(std::initializer_list<double> values) {
  // Room for all values is taken at once, because another Room call could move the buffer under
  // `p`.
  char* p = Room(values.size() * (numbers::kMaxRealChars + 1) + numbers::kRealRoom);
  for (double v : values) {
    *p++ = ' ';
    p = numbers::PutReal(v, p);
  }
  Advance(p);
  return *this;
}

CommandLine& CommandLine::Unicode(std::u16string_view text, bool oneLine) {
  char* const begin = Room(text.size() * platform::kUtf8BytesPerUnit);
  char* const end = platform::PutUtf8(text, begin, platform::LoneSurrogates::Keep);
  for (char* p = begin; p < end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    // A one-for-one byte swap, so `end` stays valid.
    if (oneLine && (c == '\r' || c == '\n')) *p = ' ';
    // The three-byte form of a surrogate; a pair takes four bytes instead.
    if (c == 0xED && p + 1 < end && (static_cast<unsigned char>(p[1]) & 0xE0) == 0xA0) b_.loneSurrogate_ = true;
  }
  Advance(end);
  return *this;
}

void CommandLine::End() {
  char* p = Room(0);
  *p++ = '\r';
  *p++ = '\n';
  Advance(p);
  // The recorded end includes the CR LF, which Line() subtracts again.
  b_.ends_.Push(b_.bytes_.size());
  if (count_ != nullptr) *count_ = static_cast<int32_t>(b_.Lines());
}

}  // namespace exchange
