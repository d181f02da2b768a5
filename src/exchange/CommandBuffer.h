// The command buffer: the answer as it grows, one command line after the
// other, as the very bytes the answer file takes in UTF-8 (each line closed by
// CR LF), with where each line ends. Writing the answer in UTF-8 is then one
// write of these bytes; nothing is built per line but the line itself.
//
// A text may hold a lone surrogate; the buffer keeps it in the generalised
// three-byte form, so every line reads back as exactly the text that was sent,
// and notes it, so the answer can write U+FFFD in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace exchange {

// Memory that grows at its end, in large pages where the system has them
// and moved without copying where it can (CommandBuffer.cpp).
struct GrowingBytes {
  void* data = nullptr;
  size_t bytes = 0;
  bool mapped = false;
};
void Grow(GrowingBytes& block, size_t bytes);
void Free(GrowingBytes& block);

// A growable array of plain values.
template <typename T>
class PlainArray {
 public:
  PlainArray() = default;
  ~PlainArray() { Free(block_); }
  PlainArray(const PlainArray&) = delete;
  PlainArray& operator=(const PlainArray&) = delete;

  T* data() const { return static_cast<T*>(block_.data); }
  size_t size() const { return size_; }

  // Room for `more` values after the first size().
  void Reserve(size_t more) {
    const size_t capacity = block_.bytes / sizeof(T);
    if (capacity - size_ >= more) return;
    size_t want = capacity < 256 ? 256 : capacity * 2;
    if (want - size_ < more) want = size_ + more;
    Grow(block_, want * sizeof(T));
  }
  void Push(T v) {
    Reserve(1);
    data()[size_++] = v;
  }
  void Resize(size_t n) {
    if (n > size_) Reserve(n - size_);
    size_ = n;
  }
  void Release() {
    Free(block_);
    size_ = 0;
  }

 private:
  GrowingBytes block_;
  size_t size_ = 0;
};

class CommandBuffer {
 public:
  size_t Lines() const { return ends_.size(); }

  // The bytes of the first `lines` lines, each with its CR LF.
  std::string_view Bytes(size_t lines) const {
    return std::string_view(bytes_.data(), lines == 0 ? 0 : static_cast<size_t>(ends_.data()[lines - 1]));
  }
  // Line i without its CR LF.
  std::string_view Line(size_t i) const {
    const size_t begin = i == 0 ? 0 : static_cast<size_t>(ends_.data()[i - 1]);
    return std::string_view(bytes_.data() + begin, static_cast<size_t>(ends_.data()[i]) - begin - 2);
  }

  bool HasLoneSurrogate() const { return loneSurrogate_; }

  // Drops the lines after the first `lines`, or adds empty lines up to it.
  void Resize(size_t lines);
  // Empties the buffer and gives its memory back.
  void Release();

 private:
  friend class CommandLine;
  PlainArray<char> bytes_;
  PlainArray<uint64_t> ends_;
  bool loneSurrogate_ = false;
};

// One command line being composed at the end of the buffer; End() closes it.
// Every piece makes room for itself, so a line may be of any length.
class CommandLine {
 public:
  // `count`, when given, takes the buffer's number of lines at End().
  explicit CommandLine(CommandBuffer& b, int32_t* count = nullptr) : b_(b), count_(count) {}
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // ASCII as it stands: a keyword, a separator.
  CommandLine& Ascii(std::string_view s) {
    char* p = Room(s.size());
    std::memcpy(p, s.data(), s.size());
    b_.bytes_.Resize(b_.bytes_.size() + s.size());
    return *this;
  }
  CommandLine& Int(int32_t v);
  // Layer groups and layers: the bits as an unsigned 32-bit number, in
  // uppercase hexadecimal without leading zeros.
  CommandLine& Hex(int32_t v);
  CommandLine& Real(double v);
  // Each value after a single space.
  CommandLine& Reals(std::initializer_list<double> values);
  // A text in UTF-8. With oneLine, a CR or LF in it becomes a space, so the
  // text can never end its command line.
  CommandLine& Unicode(std::u16string_view text, bool oneLine);
  void End();

 private:
  // Where the next `n` bytes go; the pointer holds until the next call.
  char* Room(size_t n) {
    b_.bytes_.Reserve(n + 2);  // and the line's CR LF
    return b_.bytes_.data() + b_.bytes_.size();
  }
  void Advance(const char* end) { b_.bytes_.Resize(static_cast<size_t>(end - b_.bytes_.data())); }

  CommandBuffer& b_;
  int32_t* count_;
};

}  // namespace exchange
