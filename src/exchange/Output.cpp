// The command buffer and the answer file the host executes.
#include <span>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"

namespace {
const char16_t kDefaultFont[] = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// The answer's bytes are built straight from the buffer's lines, without the
// whole answer ever standing as one UTF-16 text: for a large answer that text
// would be the biggest thing in memory.

// The byte-order mark and every line with CR LF, in UTF-8.
std::string AnswerUtf8(std::span<const String> lines) {
  std::string bytes = "\xEF\xBB\xBF";
  for (const String& line : lines) {
    platform::AppendUtf8(line, bytes);
    bytes += "\r\n";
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
