/*
 * Converts between UTF-16 and UTF-8 in one pass each way, with no failure result: what is
 * malformed becomes U+FFFD, or survives if it is a lone surrogate to be kept. The string functions
 * first grow the output to its worst case, write through a raw pointer and then cut it to the
 * length used. ReadSequence alone decides what a valid sequence is, so decoding and IsUtf8 cannot
 * disagree.
 */
#include "platform/TextCodec.h"

namespace platform {

namespace {

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// One character beyond ASCII at `out`; returns the end.
char* PutCharacter(char32_t c, char* out) {
  // The lead byte carries the top bits and each later byte six more; the last byte is common to
  // all lengths. U+00E9 becomes C3 A9.
  if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  *out++ = static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

// The character of the sequence at p (before end), or nothing; `length`
// takes its bytes.
bool ReadSequence(const unsigned char* p, const unsigned char* end, LoneSurrogates lone, char32_t& c,
                  size_t& length) {
  const unsigned char b = *p;
  // `least` is the smallest character that needs this length. It rejects overlong forms: C0 80
  // decodes to 0, below 0x80.
  char32_t least = 0;
  if ((b & 0xE0) == 0xC0) {
    c = b & 0x1F, length = 2, least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    c = b & 0x0F, length = 3, least = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    c = b & 0x07, length = 4, least = 0x10000;
  } else {
    return false;
  }
  // Must come before the loop, which reads up to p[length - 1].
  if (static_cast<size_t>(end - p) < length) return false;
  for (size_t k = 1; k < length; ++k) {
    if ((p[k] & 0xC0) != 0x80) return false;
    c = (c << 6) | (p[k] & 0x3F);
  }
  if (c < least || c > 0x10FFFF) return false;
  return !IsSurrogate(c) || lone == LoneSurrogates::Keep;
}

}  // namespace

char* PutUtf8(std::u16string_view text, char* out, LoneSurrogates lone) {
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  while (p < end) {
    char32_t c = *p++;
    if (c < 0x80) {
      *out++ = static_cast<char>(c);
      continue;
    }
    // `p` is already past `c`, so p < end guards the look at the next unit. D83D DE00 gives
    // 0x10000 + 0xF400 + 0x200 = U+1F600.
    if (IsHighSurrogate(c) && p < end && IsLowSurrogate(*p)) {
      c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
    } else if (IsSurrogate(c) && lone == LoneSurrogates::Replace) {
      c = 0xFFFD;
    }
    out = PutCharacter(c, out);
  }
  return out;
}

void AppendUtf8(std::u16string_view text, std::string& out, LoneSurrogates lone) {
  const size_t at = out.size();
  // Three bytes a unit is enough for pairs too: they take four bytes for two units.
  out.resize(at + text.size() * kUtf8BytesPerUnit);
  char* const end = PutUtf8(text, out.data() + at, lone);
  out.resize(static_cast<size_t>(end - out.data()));
}

std::string EncodeUtf8(std::u16string_view text, LoneSurrogates lone) {
  std::string out;
  AppendUtf8(text, out, lone);
  return out;
}

void AppendText(std::string_view utf8, std::u16string& out, LoneSurrogates lone) {
  const size_t at = out.size();
  // A byte never gives more than one unit, nor a sequence more than it has bytes.
  out.resize(at + utf8.size());
  char16_t* const base = out.data();
  char16_t* q = base + at;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* const end = p + utf8.size();
  while (p < end) {
    if (*p < 0x80) {
      *q++ = *p++;
      continue;
    }
    char32_t c = 0;
    size_t length = 0;
    if (!ReadSequence(p, end, lone, c, length)) {
      *q++ = u'\uFFFD';
      // Only one byte is skipped, so a valid character right after a broken lead byte is still
      // found. With Replace, ED A0 80 gives three U+FFFD.
      ++p;
      continue;
    }
    p += length;
    if (c >= 0x10000) {
      c -= 0x10000;
      *q++ = static_cast<char16_t>(0xD800 + (c >> 10));
      *q++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      *q++ = static_cast<char16_t>(c);
    }
  }
  out.resize(static_cast<size_t>(q - base));
}

std::u16string DecodeUtf8(std::string_view utf8, LoneSurrogates lone) {
  std::u16string out;
  AppendText(utf8, out, lone);
  return out;
}

bool IsUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    char32_t c = 0;
    size_t length = 0;
    // Replace makes an encoded surrogate invalid here, so bytes written with Keep can fail this
    // test.
    if (!ReadSequence(p, end, LoneSurrogates::Replace, c, length)) return false;
    p += length;
  }
  return true;
}

}  // namespace platform
