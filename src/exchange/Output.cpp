// The command buffer and the answer file the host executes.
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

namespace {
const char16_t kDefaultFont[] = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// The whole answer as the host reads it: every line ended by CR LF.
String JoinAnswer(const std::vector<String>& lines, int32_t count) {
  String text;
  if (count <= 0) return u"hq\r\n";
  size_t total = 0;
  for (int32_t i = 0; i < count; ++i) total += lines[static_cast<size_t>(i)].size() + 2;
  text.reserve(total);
  for (int32_t i = 0; i < count; ++i) {
    text += lines[static_cast<size_t>(i)];
    text += u"\r\n";
  }
  return text;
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
  String text = JoinAnswer(t_Mem, t_MemN);
  std::string bytes;
  if (MojiCode) {
    bytes = "\xEF\xBB\xBF" + TextToUtf8(text);
  } else {
    bytes = platform::TextToAnsi(text);
    if (platform::AnsiIsUtf8()) bytes.insert(0, "\xEF\xBB\xBF");
  }
  if (platform::WriteFileBytes(fn, bytes)) return true;
  // The host must never execute a partial answer or its own input.
  if (FileFound(fn)) FileRemove(fn);
  return false;
}
