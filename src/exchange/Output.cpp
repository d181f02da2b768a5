// The command buffer and the answer file the host executes.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/AnsiLines.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "util/Files.h"

namespace {

const char16_t kDefaultFont[] = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The buffer's bytes with U+FFFD for each lone surrogate, whose three-byte
// form the buffer keeps (ED A0..BF xx): the replacement is as long.
std::string WithoutLoneSurrogates(std::string_view lines) {
  std::string out(lines);
  for (size_t i = 0; i + 2 < out.size(); ++i) {
    if (static_cast<unsigned char>(out[i]) == 0xED && (static_cast<unsigned char>(out[i + 1]) & 0xE0) == 0xA0) {
      out[i] = '\xEF', out[i + 1] = '\xBF', out[i + 2] = '\xBD';
      i += 2;
    }
  }
  return out;
}

// UTF-8 in the ANSI code page, or nothing when the code page cannot be
// converted to.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
  return platform::ConvertToAnsi(platform::DecodeUtf8(utf8, platform::LoneSurrogates::Keep));
}

// The answer in the ANSI code page, converted and written a piece of whole
// lines at a time (AnsiLines.h), so no more than a piece of it is ever in
// memory twice. Where the code page keeps ASCII, only what follows the first
// character beyond ASCII on a line is converted: the texts of a command.
// False when the code page cannot be converted to, or the file not written.
bool WriteAnsiAnswer(const String& fn, std::string_view lines) {
  const bool keepsAscii = platform::AnsiKeepsAscii();
  size_t pos = 0;
  bool first = true;
  return platform::WriteFileInPieces(fn, [&](std::string& bytes) {
    if (first && platform::AnsiIsUtf8()) bytes = kUtf8Mark;
    first = false;
    if (pos == lines.size()) return true;
    const size_t cut = exchange::EndOfPiece(lines, pos);
    const std::string_view piece = lines.substr(pos, cut - pos);
    pos = cut;
    if (keepsAscii) return exchange::AppendConvertedLines(piece, Utf8ToAnsi, bytes);
    std::optional<std::string> converted = Utf8ToAnsi(piece);
    if (!converted) return false;
    bytes += *converted;
    return true;
  });
}

}  // namespace

const String TCommandLines::operator[](size_t i) const {
  if (i >= lines_->Lines()) return String();
  return platform::DecodeUtf8(lines_->Line(i), platform::LoneSurrogates::Keep);
}

exchange::CommandLine TJGdata::NewLine() {
  const size_t sent = t_MemN > 0 ? static_cast<size_t>(t_MemN) : 0;
  if (sent != t_Out.Lines()) t_Out.Resize(sent);
  return exchange::CommandLine(t_Out, &t_MemN);
}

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

void TJGdata::SendMem(const String& s) { NewLine().Unicode(s, false).End(); }

void TJGdata::S_Comment(const String& s) { NewLine().Ascii("h#").Unicode(s, true).End(); }

void TJGdata::S_Area() { NewLine().Ascii("hn").Reals({AreaX1, AreaY1, AreaX2, AreaY2}).End(); }

bool TJGdata::SaveTempFile(const String& fn) {
  // A caller that raised t_MemN itself gets the empty lines it counted.
  const size_t sent = t_MemN > 0 ? static_cast<size_t>(t_MemN) : 0;
  if (sent > t_Out.Lines()) t_Out.Resize(sent);
  const std::string_view lines = sent == 0 ? std::string_view("hq\r\n") : t_Out.Bytes(sent);

  bool written = false;
  if (MojiCode) {
    if (t_Out.HasLoneSurrogate())
      written = platform::WriteFileBytes(fn, {kUtf8Mark, WithoutLoneSurrogates(lines)});
    else
      written = platform::WriteFileBytes(fn, {kUtf8Mark, lines});
  } else {
    written = WriteAnsiAnswer(fn, lines);
  }
  if (written) return true;
  // The host must never execute a partial answer or its own input.
  if (FileFound(fn)) FileRemove(fn);
  return false;
}
