// Cutting a line of the exchange file into tokens, on its UTF-8 bytes. The
// separators, the quote and "=" are ASCII, which no multi-byte character
// contains, so the bytes give the tokens the characters give.
#include <array>
#include <cstring>

#include "exchange/Reader.h"

namespace exchange {

namespace {

enum ByteClass : unsigned char {
  kTokenByte,  // part of a token
  kSeparator,  // space, tab
  kQuote,      // ends the splitting and is dropped
  kEquals,     // ends the splitting and is kept
  kDropped,    // any other control character
};

constexpr std::array<ByteClass, 256> MakeClasses() {
  std::array<ByteClass, 256> c{};
  for (int b = 0; b < 0x20; ++b) c[static_cast<size_t>(b)] = kDropped;
  c[' '] = kSeparator;
  c['\t'] = kSeparator;
  c['"'] = kQuote;
  c['='] = kEquals;
  return c;
}

constexpr std::array<ByteClass, 256> kClass = MakeClasses();

bool IsAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool HasControlCharacter(const unsigned char* p, const unsigned char* end) {
  for (; p < end; ++p)
    if (*p < 0x20) return true;
  return false;
}

bool HasNonAscii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

void LineTokens::Cut(std::string_view line, platform::LoneSurrogates lone) {
  if (CutInPlace(line)) return;
  // Dropping a character must not join the bytes around it into a character
  // they did not form: a line with bytes beyond ASCII is first made valid
  // UTF-8, each undecodable byte standing as U+FFFD, as decoding it would.
  if (HasNonAscii(line)) {
    normalized_.clear();
    platform::AppendUtf8(platform::DecodeUtf8(line, lone), normalized_, lone);
    line = normalized_;
  }
  CutIntoBuffer(line);
}

const char* LineTokens::CutRecordAt(const char* p, const char* end) {
  const char* const line = p;
  while (p < end && IsAlphanumeric(*p)) ++p;
  // Where the plain form stops, the general cut goes on from the start of
  // token i, in the state it would have reached there itself.
  const char* from = line;
  int32_t i = 0;
  if (p != line && (p == end || *p == ' ' || IsLineBreak(*p))) {
    tokens_[0] = Piece{line, static_cast<size_t>(p - line)};
    bool plain = true;
    for (i = 1; p < end && *p == ' '; ++i) {
      from = p + 1;
      // The general cut knows what to drop from a line longer than kMax tokens.
      const char* const stop =
          i + 1 < kMax ? ScanNumberToken(from, end, numbers_[static_cast<size_t>(i)]) : nullptr;
      if (stop == nullptr) {
        plain = false;
        break;
      }
      tokens_[i] = Piece{from, static_cast<size_t>(stop - from)};
      p = stop;
    }
    if (plain) {
      n_ = numbered_ = i;
      return AfterLineBreak(p, end);
    }
  }
  const size_t rest = from < end ? static_cast<size_t>(end - from) : 0;
  const auto* const lf = static_cast<const char*>(std::memchr(from, '\n', rest));
  tokens_[i] = Piece{nullptr, 0};
  numbered_ = i;
  if (CutOn(from, BeforeBreak(line, lf != nullptr ? lf : end), i)) return lf != nullptr ? lf + 1 : end;
  numbered_ = 0;
  return nullptr;
}

bool LineTokens::CutInPlace(std::string_view line) {
  numbered_ = 0;
  tokens_[0] = Piece{nullptr, 0};
  return CutOn(line.data(), line.data() + line.size(), 0);
}

bool LineTokens::CutOn(const char* from, const char* to, int32_t current) {
  const auto* p = reinterpret_cast<const unsigned char*>(from);
  const auto* const end = reinterpret_cast<const unsigned char*>(to);
  auto piece = [](const unsigned char* b, const unsigned char* e) {
    return Piece{reinterpret_cast<const char*>(b), static_cast<size_t>(e - b)};
  };
  size_t i = static_cast<size_t>(current);
  while (p < end) {
    switch (kClass[*p]) {
      case kTokenByte: {
        const unsigned char* const begin = p;
        do ++p;
        while (p < end && kClass[*p] == kTokenByte);
        tokens_[i] = piece(begin, p);
        break;
      }
      case kSeparator:
        if (tokens_[i].size != 0) {
          // The list is full: what would open token 400 and everything
          // after it has no place and is dropped.
          if (i + 1 == kMax) {
            n_ = kMax;
            // Dropped unseen, unless a line break hides among the rest.
            return std::memchr(p, '\r', static_cast<size_t>(end - p)) == nullptr;
          }
          tokens_[++i] = Piece{nullptr, 0};
        }
        ++p;
        break;
      case kQuote:
      case kEquals: {
        // The rest of the line joins the current token, "=" and all.
        const unsigned char* const rest = kClass[*p] == kQuote ? p + 1 : p;
        if (HasControlCharacter(rest, end)) return false;
        if (tokens_[i].size == 0) {
          tokens_[i] = piece(rest, end);
        } else if (kClass[*p] == kEquals) {
          tokens_[i] = piece(reinterpret_cast<const unsigned char*>(tokens_[i].begin), end);
        } else {
          return false;  // the quote splits a token in two pieces
        }
        n_ = static_cast<int32_t>(i) + 1;
        return true;
      }
      default:
        return false;
    }
  }
  n_ = static_cast<int32_t>(i) + 1;
  return true;
}

void LineTokens::CutIntoBuffer(std::string_view line) {
  // The tokens never hold more than the line: the buffer is not moved while
  // they are built, and a token ends where the next one starts.
  built_.resize(line.size());
  char* const base = built_.data();
  char* out = base;
  std::array<size_t, kMax + 1> start;
  size_t i = 0;
  start[0] = 0;
  bool splitting = true, full = false;
  size_t k = 0;
  for (; k < line.size() && splitting && !full; ++k) {
    const char c = line[k];
    switch (kClass[static_cast<unsigned char>(c)]) {
      case kTokenByte:
        *out++ = c;
        break;
      case kSeparator:
        if (static_cast<size_t>(out - base) == start[i]) break;
        // The list is full: what would open token 400 and everything after
        // it has no place and is dropped.
        if (i + 1 == kMax)
          full = true;
        else
          start[++i] = static_cast<size_t>(out - base);
        break;
      case kQuote:
        splitting = false;
        break;
      case kEquals:
        *out++ = c;
        splitting = false;
        break;
      default:
        break;  // dropped
    }
  }
  // After the splitting: every character joins the current token but the
  // control characters, tabs among them.
  if (!splitting)
    for (; k < line.size(); ++k)
      if (static_cast<unsigned char>(line[k]) >= 0x20) *out++ = line[k];
  n_ = static_cast<int32_t>(i) + 1;
  start[i + 1] = static_cast<size_t>(out - base);
  for (size_t t = 0; t <= i; ++t) tokens_[t] = Piece{base + start[t], start[t + 1] - start[t]};
}

}  // namespace exchange
