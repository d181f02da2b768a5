// Re-sending the stored entities to the host, with chosen attributes replaced
// on the way, either as single segments or with the polylines regrouped.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "util/EscapeKey.h"

using exchange::HeldLine;
using exchange::HeldLines;

namespace {

// Layer groups and layers outside 0..15 keep the entity's own.
int32_t LayerOr(int32_t given, int32_t stored) { return given >= 0 && given <= 15 ? given : stored; }

// Every other override keeps the stored value only when it is exactly -1.
int32_t ValueOr(int32_t given, int32_t stored) { return given != -1 ? given : stored; }

// The Escape key is polled only every hundred drawing-order positions.
bool EscapeAt(int32_t pos) { return pos % 100 == 0 && EscapeDown(); }

// The held-back curve lines (in drawing order, each with its curve number)
// reordered by curve number, drawing order kept within a curve. One counting
// pass when the curve numbers are dense, as the reader numbers them; a sort
// when a few lines carry huge numbers, so memory never follows the highest
// number.
void GroupByCurve(const HeldLines& held, int32_t highest, HeldLines& out) {
  const HeldLine* const begin = held.data();
  const HeldLine* const end = begin + held.size();
  out.Resize(held.size());
  if (static_cast<size_t>(highest) <= 2 * held.size() + 1024) {
    std::vector<size_t> start(static_cast<size_t>(highest) + 2, 0);
    for (const HeldLine* h = begin; h < end; ++h) ++start[static_cast<size_t>(h->crv) + 1];
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    for (const HeldLine* h = begin; h < end; ++h) out.data()[start[static_cast<size_t>(h->crv)]++] = *h;
  } else {
    std::copy(begin, end, out.data());
    std::stable_sort(out.data(), out.data() + out.size(),
                     [](const HeldLine& a, const HeldLine& b) { return a.crv < b.crv; });
  }
}

}  // namespace

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  t_Out.Release();
  // The host never receives the discarded commands, so what they remembered as
  // sent is not what the host holds: the next command of every attribute must
  // be written again.
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
}

// ---- One entity each ----

void TJGdata::SendAttributes(const TJwwEntAttr& att, const TJwwEntAttr& lineAtt, unsigned sends,
                             const ReSendOverrides& o, const TJwwEntText* text, int32_t solidColor) {
  S_LGrp(LayerOr(o.lgrp, att.LGrp));
  S_Lay(LayerOr(o.lay, att.Lay));
  if (sends & kSendColour) S_Col(ValueOr(o.col, lineAtt.Col), 0);
  if (sends & kSendPointColour) S_PCol(ValueOr(o.col, lineAtt.Col), 0);
  if (sends & kSendSolidColour) {
    // A solid stored in colour 10 has its own RGB value; an override of 10
    // brings the solid colour given with it.
    if (o.col == -1 && lineAtt.Col == 10)
      S_SCol(solidColor);
    else if (o.col == 10)
      S_SCol(o.scol);
    else
      S_Col(ValueOr(o.col, lineAtt.Col), 0);
  }
  if (sends & kSendLineType) S_Ltp(ValueOr(o.ltp, lineAtt.Ltp), 0);
  if (sends & kSendWidth) S_Wid(ValueOr(o.wid, lineAtt.Wid));
  if (sends & kSendTextKind) {
    // A stock text kind has its colour fixed by the host, so another colour
    // turns the text into a free-size one of the same size.
    if (o.tcol == -1)
      S_Mjs(text->cn, text->mw, text->mh, text->md, text->att.Col, 0);
    else
      S_Mjs(0, text->mw, text->mh, text->md, o.tcol, 0);
    S_Mbs(ValueOr(o.mbs, text->cc));
    S_Font(text->fo);
  }
}

void TJGdata::ReSendLine(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid) {
  const TJwwEntLine& e = EntLine[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendLine, {lgrp, lay, col, ltp, wid, -1, -1, 0});
  S_Attr(e.att.Attr);
  S_Line(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::ReSendCurveLine(int32_t no, bool first, bool last, const ReSendOverrides& o) {
  const TJwwEntLine& e = EntLine[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendLine, {o.lgrp, o.lay, o.col, o.ltp, o.wid, -1, -1, 0});
  if (first) S_PLineStart();
  S_Attr(e.att.Attr);
  S_Line(e.x1, e.y1, e.x2, e.y2);
  if (last) S_PLineEnd();
}

void TJGdata::ReSendCircle(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid) {
  const TJwwEntCircle& e = EntCirc[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendLine, {lgrp, lay, col, ltp, wid, -1, -1, 0});
  S_Attr(e.att.Attr);
  S_Circle(e.cx, e.cy, e.cr);
}

void TJGdata::ReSendArc(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid) {
  const TJwwEntArc& e = EntArc[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendLine, {lgrp, lay, col, ltp, wid, -1, -1, 0});
  S_Attr(e.att.Attr);
  S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}

void TJGdata::ReSendTen(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t wid) {
  const TJwwEntPnt& e = EntPnt[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendPoint, {lgrp, lay, col, -1, wid, -1, -1, 0});
  S_Attr(e.att.Attr);
  S_Ten(e.px, e.py);
}

void TJGdata::ReSendMark(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t wid) {
  const TJwwEntMark& e = EntMark[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendPoint, {lgrp, lay, col, -1, wid, -1, -1, 0});
  S_Attr(e.att.Attr);
  S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
}

void TJGdata::ReSendText(int32_t no, int32_t lgrp, int32_t lay, int32_t tcol, int32_t mbs) {
  const TJwwEntText& t = EntText[static_cast<size_t>(no)];
  SendAttributes(t.att, t.att, kSendTextKind, {lgrp, lay, -1, -1, -1, tcol, mbs, 0}, &t);
  S_Attr(t.att.Attr);
  S_Text(t.no, t.x1, t.y1, t.x2, t.y2, t.st);
}

void TJGdata::ReSendDim(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid, int32_t tcol,
                        int32_t mbs) {
  const TJwwEntDim& d = EntDim[static_cast<size_t>(no)];
  const TJwwEntLine& l = d.lin;
  const TJwwEntText& x = d.txt;
  SendAttributes(d.att, l.att, kSendLine | kSendTextKind, {lgrp, lay, col, ltp, wid, tcol, mbs, 0}, &x);
  // Flag bits written before "msg" are read onto the dimension's line, those
  // before its text onto the dimension itself: both belong to the dimension.
  S_Attr(d.att.Attr | l.att.Attr);
  S_Dim(l.x1, l.y1, l.x2, l.y2, x.x1, x.y1, x.x2, x.y2, x.st);
}

void TJGdata::ReSendSolid2(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol, int32_t wid) {
  const TJwwEntSld2& e = EntSld2[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendSolidColour | kSendWidth, {lgrp, lay, col, -1, wid, -1, -1, scol}, nullptr,
                 e.Color);
  S_Attr(e.att.Attr);
  S_Solid2(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::ReSendSolid3(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSld3& e = EntSld3[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendSolidColour, {lgrp, lay, col, -1, -1, -1, -1, scol}, nullptr, e.Color);
  S_Attr(e.att.Attr);
  S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}

void TJGdata::ReSendSolid4(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSld4& e = EntSld4[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendSolidColour, {lgrp, lay, col, -1, -1, -1, -1, scol}, nullptr, e.Color);
  S_Attr(e.att.Attr);
  S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}

void TJGdata::ReSendSolidC(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSldC& e = EntSldC[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendSolidColour, {lgrp, lay, col, -1, -1, -1, -1, scol}, nullptr, e.Color);
  S_Attr(e.att.Attr);
  S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::ReSendSolidD(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol, int32_t wid) {
  const TJwwEntSldC& e = EntSldE[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendSolidColour | kSendWidth, {lgrp, lay, col, -1, wid, -1, -1, scol}, nullptr,
                 e.Color);
  S_Attr(e.att.Attr);
  S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::ReSendSolidO(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSldD& e = EntSldO[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendSolidColour, {lgrp, lay, col, -1, -1, -1, -1, scol}, nullptr, e.Color);
  S_Attr(e.att.Attr);
  S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

void TJGdata::ReSendSolidG(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSldD& e = EntSldG[static_cast<size_t>(no)];
  SendAttributes(e.att, e.att, kSendSolidColour, {lgrp, lay, col, -1, -1, -1, -1, scol}, nullptr, e.Color);
  S_Attr(e.att.Attr);
  S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

// ---- The whole store ----

void TJGdata::ReSendEntity(const TJwwEntNo& e, const ReSendOverrides& o) {
  switch (e.yn) {
    case kKindLine: ReSendLine(e.no, o.lgrp, o.lay, o.col, o.ltp, o.wid); return;
    case kKindCircle: ReSendCircle(e.no, o.lgrp, o.lay, o.col, o.ltp, o.wid); return;
    case kKindArc: ReSendArc(e.no, o.lgrp, o.lay, o.col, o.ltp, o.wid); return;
    case kKindText: ReSendText(e.no, o.lgrp, o.lay, o.tcol, o.mbs); return;
    case kKindPoint: ReSendTen(e.no, o.lgrp, o.lay, o.col, o.wid); return;
    case kKindMark: ReSendMark(e.no, o.lgrp, o.lay, o.col, o.wid); return;
    case kKindDim: ReSendDim(e.no, o.lgrp, o.lay, o.col, o.ltp, o.wid, o.tcol, o.mbs); return;
    case kKindSolid2: ReSendSolid2(e.no, o.lgrp, o.lay, o.col, o.scol, o.wid); return;
    case kKindSolid3: ReSendSolid3(e.no, o.lgrp, o.lay, o.col, o.scol); return;
    case kKindSolid4: ReSendSolid4(e.no, o.lgrp, o.lay, o.col, o.scol); return;
    case kKindSolidC: ReSendSolidC(e.no, o.lgrp, o.lay, o.col, o.scol); return;
    case kKindSolidE: ReSendSolidD(e.no, o.lgrp, o.lay, o.col, o.scol, o.wid); return;
    case kKindSolidO: ReSendSolidO(e.no, o.lgrp, o.lay, o.col, o.scol); return;
    case kKindSolidG: ReSendSolidG(e.no, o.lgrp, o.lay, o.col, o.scol); return;
    default: return;  // block insertions and unknown kinds are never sent
  }
}

void TJGdata::FinishReSend(bool cancelled) {
  if (cancelled) StopJwwGaibu();
  w_Cancelled = cancelled;
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                       int32_t a8) {
  const ReSendOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) NewLine().Ascii("bz").End();
  bool cancelled = false;
  for (int32_t i = 0; i < EntN; ++i) {
    if (EscapeAt(i)) {
      cancelled = true;
      break;
    }
    ReSendEntity(EntNo[static_cast<size_t>(i)], o);
  }
  FinishReSend(cancelled);
}

void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                        int32_t a8) {
  const ReSendOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) NewLine().Ascii("bz").End();
  int32_t highest = 0;
  bool cancelled = false;

  // The lines held back for their polylines: at most every line, and room
  // for them taken at once, so the list never moves as it grows.
  HeldLines held;
  held.Reserve(static_cast<size_t>(std::max<int32_t>(EntLineN, 0)));
  for (int32_t i = 0; i < EntN; ++i) {
    if (EscapeAt(i)) {
      cancelled = true;
      break;
    }
    const TJwwEntNo& e = EntNo[static_cast<size_t>(i)];
    const int32_t crv = e.yn == kKindLine ? EntLine[static_cast<size_t>(e.no)].CrvNo : 0;
    if (e.yn != kKindLine) {
      ReSendEntity(e, o);
    } else if (crv <= 0) {
      ReSendLine(e.no, a1, a2, a3, a4, a5);
    } else {
      highest = std::max(highest, crv);
      held.Push(HeldLine{e.no, crv});
    }
  }
  if (!cancelled && highest > 0) cancelled = !ReSendCurves(held, highest, o);
  FinishReSend(cancelled);
}

bool TJGdata::ReSendCurves(const HeldLines& held, int32_t highest, const ReSendOverrides& o) {
  // The reader numbers the curves in the order of the file, so the held lines
  // are mostly in curve order already; only otherwise are they regrouped.
  const bool inOrder = std::is_sorted(held.data(), held.data() + held.size(),
                                      [](const HeldLine& a, const HeldLine& b) { return a.crv < b.crv; });
  HeldLines grouped;
  if (!inOrder) GroupByCurve(held, highest, grouped);
  const HeldLines& lines = inOrder ? held : grouped;
  const HeldLine* const byCurve = lines.data();

  // Every curve number up to the highest is visited, present or not, so
  // the key is polled exactly once per number.
  size_t k = 0;
  for (int64_t j = 1; j <= highest; ++j) {
    if (EscapeDown()) return false;
    // A curve's lines form one group, however far apart they lie in the
    // drawing order.
    bool first = true;
    while (k < lines.size() && byCurve[k].crv == j) {
      const size_t next = k + 1;
      const bool last = next == lines.size() || byCurve[next].crv != j;
      // The records lie far behind the first pass by now.
      if (k + 8 < lines.size()) __builtin_prefetch(&EntLine[static_cast<size_t>(byCurve[k + 8].no)]);
      ReSendCurveLine(byCurve[k].no, first, last, o);
      first = false;
      k = next;
    }
  }
  return true;
}
