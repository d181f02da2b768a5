// The command buffer and the answer file the host executes.
#include <span>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

namespace {
const char16_t kDefaultFont[] = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// The answer's bytes are built straight from the buffer's lines, without the
// whole answer ever standing as one UTF-16 text: for a large answer that text
// would be the biggest thing in memory.

// A code unit's UTF-8 length as TextToUtf8 writes it; a lone surrogate becomes
// U+FFFD, three bytes.
size_t Utf8Length(std::u16string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c < 0x80) {
      n += 1;
    } else if (c < 0x800) {
      n += 2;
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      n += 4;
      ++i;
    } else {
      n += 3;
    }
  }
  return n;
}

// Writes s in UTF-8 at out, as TextToUtf8 does, and returns the end.
char* PutUtf8(std::u16string_view s, char* out) {
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c < 0x80) {
      *out++ = static_cast<char>(c);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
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
  }
  return out;
}

// The byte-order mark and every line with CR LF, in UTF-8.
std::string AnswerUtf8(std::span<const String> lines) {
  size_t total = 3;
  for (const String& line : lines) total += Utf8Length(line) + 2;
  std::string bytes(total, '\0');
  char* out = bytes.data();
  *out++ = '\xEF', *out++ = '\xBB', *out++ = '\xBF';
  for (const String& line : lines) {
    out = PutUtf8(line, out);
    *out++ = '\r', *out++ = '\n';
  }
  return bytes;
}

// Every line with CR LF in the ANSI code page, converted a piece of whole
// lines at a time; a piece never ends inside a line, so no character is cut.
std::string AnswerAnsi(std::span<const String> lines) {
  constexpr size_t kPiece = 64 * 1024;
  std::string bytes;
  size_t units = 0;
  for (const String& line : lines) units += line.size() + 2;
  bytes.reserve(units);  // most of an answer is ASCII, one byte a unit
  if (platform::AnsiIsUtf8()) bytes = "\xEF\xBB\xBF";
  std::u16string piece;
  piece.reserve(kPiece);
  auto convert = [&] {
    bytes += platform::TextToAnsi(piece);
    piece.clear();
  };
  for (const String& line : lines) {
    if (!piece.empty() && piece.size() + line.size() + 2 > kPiece) convert();
    piece += line;
    piece += u"\r\n";
  }
  convert();
  return bytes;
}
}  // namespace

void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = kDefaultFont;
  w_PtCol = 1;
  w_SlCol = 0;
}

void TJGdata::SendMem(const String& s) { GrowAppend(t_Mem, t_MemN) = s; }

void TJGdata::S_Comment(const String& s) { SendMem(u"h#" + OneLine(s)); }

void TJGdata::S_Area() {
  SendMem(u"hn " + RealToText(AreaX1) + u" " + RealToText(AreaY1) + u" " + RealToText(AreaX2) + u" " +
          RealToText(AreaY2));
}

bool TJGdata::SaveTempFile(const String& fn) {
  static const String kEmptyAnswer[] = {u"hq"};
  const std::span<const String> lines =
      t_MemN <= 0 ? std::span<const String>(kEmptyAnswer) : std::span<const String>(t_Mem.data(), static_cast<size_t>(t_MemN));
  const std::string bytes = MojiCode ? AnswerUtf8(lines) : AnswerAnsi(lines);
  if (platform::WriteFileBytes(fn, bytes)) return true;
  // The host must never execute a partial answer or its own input.
  if (FileFound(fn)) FileRemove(fn);
  return false;
}
