// Attribute commands: set the host's current attributes before an entity.
// Each command remembers what it wrote last, so callers may send attributes
// before every entity and only the changes reach the answer. A command that
// writes nothing leaves the remembered value and the force flags alone.
#include "exchange/JwwGaibu.h"

namespace {

// Layer groups and layers: the bits of the value as unsigned 32-bit, so a
// stray negative still gives a well-formed command rather than a sign.
String HexText(int32_t v) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  uint32_t u = static_cast<uint32_t>(v);
  String out;
  do {
    out.insert(out.begin(), kDigits[u & 0xF]);
    u >>= 4;
  } while (u != 0);
  return out;
}

}  // namespace

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  SendMem(u"lg" + HexText(lgrp));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // A layer belongs to its group: after a group change the host's layer is
  // no longer known to be the one written last.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int32_t lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  SendMem(u"ly" + HexText(lay));
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  int32_t value = mode == 1 ? GetColNo(col) : col;
  if (!w_FlgCol && value == w_Col) return;
  SendMem(u"lc" + IntToText(value));
  w_Col = value;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  int32_t value = mode == 1 ? GetLtpNo(ltp) : ltp;
  if (!w_FlgLtp && value == w_Ltp) return;
  SendMem(u"lt" + IntToText(value));
  w_Ltp = value;
  w_FlgLtp = false;
}

void TJGdata::S_Wid(int32_t wid) {
  // A host that sent no width record does not take width commands.
  if (!WidF) return;
  int32_t value = wid == -1 ? CurWid : wid;
  if (value < 0 || value > 30000) value = 0;
  if (!w_FlgWid && value == w_Wid) return;
  SendMem(u"lw" + IntToText(value));
  w_Wid = value;
  w_FlgWid = false;
}

void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mode == 1) col = GetColNo(col);
  if (mjs < 0 || mjs > 10) {
    mjs = CurMjs;
    // The host's own free size is already in its numbering.
    if (mjs == 0) {
      mw = CurMjsW;
      mh = CurMjsH;
      md = CurMjsD;
      col = CurMjsC;
    }
  }
  bool sizeChanged = mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !sizeChanged) return;
  if (mjs == 0) {
    SendMem(u"cn0 " + RealToText(mw) + u" " + RealToText(mh) + u" " + RealToText(md) + u" " +
            RealToText(static_cast<double>(col)));
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  } else {
    SendMem(u"cn" + IntToText(mjs));
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  int32_t value = (mbs < 0 || mbs > 8) ? 0 : mbs;
  if (!w_FlgMbs && value == w_Mbs) return;
  SendMem(u"cc" + IntToText(value));
  w_Mbs = value;
  w_FlgMbs = false;
}

void TJGdata::S_Font(const String& fnt) {
  String text = (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
  // A line break inside the font would end the command and let the rest run
  // as a command of its own.
  text = OneLine(text);
  if (!w_FlgFont && text == w_Font) return;
  SendMem(u"cn\"$" + text);
  w_Font = text;
  w_FlgFont = false;
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  int32_t value = mode == 1 ? GetColNo(col) : col;
  if (!w_FlgPCol && value == w_PtCol) return;
  SendMem(u"pn" + IntToText(value));
  w_PtCol = value;
  w_FlgPCol = false;
}

void TJGdata::S_SCol(int32_t col) {
  int32_t value = (col < 0 || col > 16777215) ? 0 : col;
  // The solid colour lives in line colour 10: any other line colour written
  // since means the host no longer holds it, whatever the value.
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && value == w_SlCol) return;
  SendMem(u"lc10 " + IntToText(value));
  w_SlCol = value;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  auto component = [](int32_t c) { return (c < 0 || c > 255) ? 0 : c; };
  S_SCol(component(r) + 256 * component(g) + 65536 * component(b));
}

void TJGdata::S_Attr(int32_t att) {
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  if (at1) SendMem(u"z1");
  if (at2) SendMem(u"z2");
  if (at3) SendMem(u"z3");
  if (at4 && !at5) SendMem(u"z4");
  if (at5) SendMem(u"z5");
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
