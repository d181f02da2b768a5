// Attribute commands: set the host's current attributes before an entity.
// Each command remembers what it wrote last, so callers may send attributes
// before every entity and only the changes reach the answer. A command that
// writes nothing leaves the remembered value and the force flags alone.
#include <string_view>

#include "exchange/EntityRules.h"
#include "exchange/JwwGaibu.h"

using exchange::TextKind;

namespace {

bool HasLineBreak(const String& s) { return s.find_first_of(u"\r\n") != String::npos; }

}  // namespace

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  NewLine().Ascii("lg").Hex(lgrp).End();
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // A layer belongs to its group: after a group change the host's layer is
  // no longer known to be the one written last.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int32_t lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  NewLine().Ascii("ly").Hex(lay).End();
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  const int32_t value = mode == 1 ? GetColNo(col) : col;
  if (!w_FlgCol && value == w_Col) return;
  NewLine().Ascii("lc").Int(value).End();
  w_Col = value;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  const int32_t value = mode == 1 ? GetLtpNo(ltp) : ltp;
  if (!w_FlgLtp && value == w_Ltp) return;
  NewLine().Ascii("lt").Int(value).End();
  w_Ltp = value;
  w_FlgLtp = false;
}

void TJGdata::S_Wid(int32_t wid) {
  // A host that sent no width record does not take width commands.
  if (!WidF) return;
  const int32_t value = exchange::WidthRule(wid, CurWid);
  if (!w_FlgWid && value == w_Wid) return;
  NewLine().Ascii("lw").Int(value).End();
  w_Wid = value;
  w_FlgWid = false;
}

void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mode == 1) col = GetColNo(col);
  // The host's own free size is already in its numbering.
  const TextKind k = exchange::TextKindRule({mjs, mw, mh, md, col}, {CurMjs, CurMjsW, CurMjsH, CurMjsD, CurMjsC});
  const bool sizeChanged = k.mjs == 0 && (k.mw != w_MjsW || k.mh != w_MjsH || k.md != w_MjsD || k.col != w_MjsC);
  if (!w_FlgMjs && k.mjs == w_Mjs && !sizeChanged) return;
  if (k.mjs == 0) {
    NewLine().Ascii("cn0").Reals({k.mw, k.mh, k.md, static_cast<double>(k.col)}).End();
    w_MjsW = k.mw;
    w_MjsH = k.mh;
    w_MjsD = k.md;
    w_MjsC = k.col;
  } else {
    NewLine().Ascii("cn").Int(k.mjs).End();
  }
  w_Mjs = k.mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  const int32_t value = exchange::MbsRule(mbs);
  if (!w_FlgMbs && value == w_Mbs) return;
  NewLine().Ascii("cc").Int(value).End();
  w_Mbs = value;
  w_FlgMbs = false;
}

void TJGdata::S_Font(const String& fnt) {
  const String& chosen = exchange::FontRule(fnt, CurFont);
  // A line break inside the font would end the command and let the rest run
  // as a command of its own: it is sent, and remembered, as a space.
  if (HasLineBreak(chosen)) {
    const String text = OneLine(chosen);
    if (!w_FlgFont && text == w_Font) return;
    w_Font = text;
  } else {
    if (!w_FlgFont && chosen == w_Font) return;
    w_Font = chosen;
  }
  NewLine().Ascii("cn\"$").Unicode(w_Font, true).End();
  w_FlgFont = false;
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  const int32_t value = mode == 1 ? GetColNo(col) : col;
  if (!w_FlgPCol && value == w_PtCol) return;
  NewLine().Ascii("pn").Int(value).End();
  w_PtCol = value;
  w_FlgPCol = false;
}

void TJGdata::S_SCol(int32_t col) {
  const int32_t value = exchange::SolidColourRule(col);
  // The solid colour lives in line colour 10: any other line colour written
  // since means the host no longer holds it, whatever the value.
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && value == w_SlCol) return;
  NewLine().Ascii("lc10 ").Int(value).End();
  w_SlCol = value;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) { S_SCol(exchange::SolidColourOf(r, g, b)); }

void TJGdata::S_Attr(int32_t att) {
  // Most entities carry no flag bits.
  if ((att & 31) == 0) return;
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  if (at1) NewLine().Ascii("z1").End();
  if (at2) NewLine().Ascii("z2").End();
  if (at3) NewLine().Ascii("z3").End();
  if (at4 && !at5) NewLine().Ascii("z4").End();
  if (at5) NewLine().Ascii("z5").End();
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
