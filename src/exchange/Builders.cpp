// Building entities in memory: setters choose the attributes of the entities to
// come, adders append one record each to the store and its drawing order.
// Adders send nothing; degenerate geometry is refused silently.
#include <cmath>
#include <utility>

#include "exchange/EntityRules.h"
#include "exchange/JwwGaibu.h"

using Tol = exchange::BuilderTolerance;
using exchange::TextKind;

// ---- Attribute setters ----

void TJGdata::A_LGrp(int32_t lgrp) { w_LGrp = lgrp; }

// Unlike S_LGrp, choosing a group here touches neither the remembered layer nor a force flag, so
// the group and the layer may be set in either order.
void TJGdata::A_Lay(int32_t lay) { w_Lay = lay; }

// With mode 1 the number goes through GetColNo before anything is stored, so w_Col and aCol are
// both taken from the mapped number. aCol is shared with A_Mjs and A_PCol: it follows whichever of
// the three setters ran last.
void TJGdata::A_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColNo(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = GetLtpNo(ltp);
  w_Ltp = ltp;
}

// The width passes the same rule as in S_Wid, but WidF is not asked here: a width is kept even
// when the host sent no width record.
void TJGdata::A_Wid(int32_t wid) { w_Wid = exchange::WidthRule(wid, CurWid); }

// Only the caller's colour is mapped, and before the rule sees it, since the host's current free
// size passed beside it is already in its numbering. Size and colour are stored whatever kind
// comes out, but FillBuiltText reads them only for a kind outside 1 to 10.
void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mode == 1) col = GetColNo(col);
  const TextKind k = exchange::TextKindRule({mjs, mw, mh, md, col}, {CurMjs, CurMjsW, CurMjsH, CurMjsD, CurMjsC});
  w_MjsW = k.mw;
  w_MjsH = k.mh;
  w_MjsD = k.md;
  w_MjsC = k.col;
  w_Mjs = k.mjs;
  aCol = GetColorDisp(k.col);
}

void TJGdata::A_Mbs(int32_t mbs) { w_Mbs = exchange::MbsRule(mbs); }

void TJGdata::A_Font(const String& fnt) { w_Font = exchange::FontRule(fnt, CurFont); }

// The point colour has a field of its own, which A_Ten and A_Mark read; w_Col, set by A_Col, stays
// as it was.
void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColNo(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

// Unlike S_SCol, this leaves w_Col alone: a built solid carries its fill in its Color field, apart
// from the line colour.
void TJGdata::A_SCol(int32_t col) { w_SlCol = aSCol = exchange::SolidColourRule(col); }

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) { w_SlCol = aSCol = exchange::SolidColourOf(r, g, b); }

// Bits above 16 are dropped, and 8 is kept only when 16 is absent, the same choice S_Attr makes
// between z4 and z5. So 9 stays 9, 24 becomes 16 and 31 becomes 23. Zero is stored too, which
// clears the flags for the entities to come.
void TJGdata::A_Attr(int32_t att) {
  // The host knows flag 4 only without flag 5.
  int32_t v = att & (1 | 2 | 4 | 16);
  if ((att & 8) && !(att & 16)) v |= 8;
  w_Attr = v;
}

// ---- Adders, stamped with the building attributes ----

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  // The test stands before SetEntNo so that a refused line leaves neither a record nor a place in
  // the drawing order. The other adders that refuse input keep the same order.
  if (Tol::SamePoint(ax1, ay1, ax2, ay2)) return;
  // SetEntNo is given the counter as it stands before GrowAppend takes it; keep the two calls in
  // this order.
  SetEntNo(kKindLine, EntLineN);
  TJwwEntLine& e = GrowAppend(EntLine, EntLineN);
  SetEntAttr(e.att);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  SetEntNo(kKindPoint, EntPntN);
  TJwwEntPnt& e = GrowAppend(EntPnt, EntPntN);
  SetEntAttr(e.att);
  // Set after SetEntAttr, so that the point colour is the one that stays in the record.
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
}

// Nothing here refuses a mark: MarkRule works on the size and code first, and each call then adds
// a record.
void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  exchange::MarkRule<Tol>(abai, acod);
  SetEntNo(kKindMark, EntMarkN);
  TJwwEntMark& e = GrowAppend(EntMark, EntMarkN);
  SetEntAttr(e.att);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  e.bai = abai;
  e.ang = aang;
  e.cod = acod;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (!Tol::RadiusGiven(ar)) return;
  SetEntNo(kKindCircle, EntCircN);
  TJwwEntCircle& e = GrowAppend(EntCirc, EntCircN);
  SetEntAttr(e.att);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

// Both angles are stored as given, neither ordered nor brought into one turn. Only the radius can
// refuse an arc.
void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka) {
  if (!Tol::RadiusGiven(ar)) return;
  // A built arc without a shape value takes 1; the arc command refuses one.
  if (Tol::IsZero(ah)) ah = 1.0;
  SetEntNo(kKindArc, EntArcN);
  TJwwEntArc& e = GrowAppend(EntArc, EntArcN);
  SetEntAttr(e.att);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = ah;
  e.ka = aka;
}

// Fills everything of a text but its general attributes. Call it after SetEntAttr on the same
// record, because it then puts the text's own colour into att.Col. Kind 3 takes size and colour
// from Mojisyu[3], as the table is indexed by the kind itself; kind 0 takes the free size left by
// A_Mjs.
void TJGdata::FillBuiltText(TJwwEntText& t, int32_t no, double x1, double y1, double x2, double y2, String st) {
  t.no = no;
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  if (t.cn >= 1 && t.cn <= 10) {
    // A stock text kind brings its own size and colour.
    const TJwwMoji& m = Mojisyu[static_cast<size_t>(t.cn)];
    t.mw = m.mw;
    t.mh = m.mh;
    t.md = m.md;
    t.att.Col = m.mc;
  } else {
    t.mw = w_MjsW;
    t.mh = w_MjsH;
    t.md = w_MjsD;
    t.att.Col = w_MjsC;
  }
  t.x1 = x1;
  t.y1 = y1;
  t.x2 = x2;
  t.y2 = y2;
  t.fo = w_Font;
  t.st = std::move(st);
}

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2, const String& am) {
  // A number outside 0 to 9 does not refuse the text: 12, for example, is stored as 0.
  if (ano < 0 || ano > 9) ano = 0;
  if (!Tol::DirectionGiven(ax2, ay2) || !exchange::TextVisible(am)) return;
  // am may be a text of this very store, which growing the array moves.
  String st = am;
  SetEntNo(kKindText, EntTextN);
  TJwwEntText& e = GrowAppend(EntText, EntTextN);
  SetEntAttr(e.att);
  FillBuiltText(e, ano, ax1, ay1, ax2, ay2, std::move(st));
}

// One record holds a line and a text, each with its own attribute beside that of the whole, so
// three are stamped. The line needs two distinct ends and the text a direction.
void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
                    const String& m) {
  if (Tol::SamePoint(lx1, ly1, lx2, ly2) || !Tol::DirectionGiven(tx2, ty2)) return;
  // Worked out into a string of its own before the array grows, so m may be a text of this very
  // store.
  String st = exchange::DimensionText(m, lx1, ly1, lx2, ly2);
  SetEntNo(kKindDim, EntDimN);
  TJwwEntDim& e = GrowAppend(EntDim, EntDimN);
  SetEntAttr(e.att);
  SetEntAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  SetEntAttr(e.txt.att);
  // The text of a built dimension gets the number 2, and its attribute is stamped just before
  // because this call replaces the colour in it.
  FillBuiltText(e.txt, 2, tx1, ty1, tx2, ty2, std::move(st));
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (Tol::SamePoint(ax1, ay1, ax2, ay2)) return;
  SetEntNo(kKindSolid2, EntSld2N);
  TJwwEntSld2& e = GrowAppend(EntSld2, EntSld2N);
  SetEntAttr(e.att);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (!exchange::ThreeCorners<Tol>(ax1, ay1, ax2, ay2, ax3, ay3)) return;
  SetEntNo(kKindSolid3, EntSld3N);
  TJwwEntSld3& e = GrowAppend(EntSld3, EntSld3N);
  SetEntAttr(e.att);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                       double ay4) {
  const double x[4] = {ax1, ax2, ax3, ax4}, y[4] = {ay1, ay2, ay3, ay4};
  const exchange::FourPointReduction r = exchange::ReduceFourPoints<Tol>(x, y);
  // The reduction gives indices into x and y: with a, b, c of 0, 1, 3 the first, second and fourth
  // points go on. A_Solid3 applies its own test, so even three corners may add nothing.
  if (r.corners == 3) A_Solid3(x[r.a], y[r.a], x[r.b], y[r.b], x[r.c], y[r.c]);
  // Leaves after the three-point case as well as for fewer corners; only a true four-point solid
  // gets a record here, with its points in the caller's order.
  if (r.corners != 4) return;
  SetEntNo(kKindSolid4, EntSld4N);
  TJwwEntSld4& e = GrowAppend(EntSld4, EntSld4N);
  SetEntAttr(e.att);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  e.x4 = ax4;
  e.y4 = ay4;
}

namespace {

// Serves both round record types, whose shared fields have the same names; the caller adds fl or
// ri. The shape and tilt values come before the angles here, while A_Arc takes the angles first.
// All are doubles, so a swapped pair would still compile.
template <typename Rec>
void FillRound(Rec& e, double ax, double ay, double ar, double ah, double aka, double asa, double ada) {
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
}


}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       int32_t acod) {
  if (!exchange::RoundShape<Tol>(ar, ah) || !exchange::SolidCodeOfKind12(acod)) return;
  SetEntNo(kKindSolidC, EntSldCN);
  TJwwEntSldC& e = GrowAppend(EntSldC, EntSldCN);
  SetEntAttr(e.att);
  e.Color = w_SlCol;
  FillRound(e, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

// Stores the same record type as A_SolidC, but under kKindSolidE, in EntSldE with its own counter,
// and with the codes of kind 13.
void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       int32_t acod) {
  if (!exchange::RoundShape<Tol>(ar, ah) || !exchange::SolidCodeOfKind13(acod)) return;
  SetEntNo(kKindSolidE, EntSldEN);
  TJwwEntSldC& e = GrowAppend(EntSldE, EntSldEN);
  SetEntAttr(e.att);
  e.Color = w_SlCol;
  FillRound(e, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari) {
  if (!exchange::RingShape<Tol>(ar, ah, ari)) return;
  SetEntNo(kKindSolidO, EntSldON);
  TJwwEntSldD& e = GrowAppend(EntSldO, EntSldON);
  SetEntAttr(e.att);
  e.Color = w_SlCol;
  FillRound(e, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

// Takes the same shapes and record type as A_SolidO; the kind, the array and the counter are what
// tell the two apart.
void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari) {
  if (!exchange::RingShape<Tol>(ar, ah, ari)) return;
  SetEntNo(kKindSolidG, EntSldGN);
  TJwwEntSldD& e = GrowAppend(EntSldG, EntSldGN);
  SetEntAttr(e.att);
  e.Color = w_SlCol;
  FillRound(e, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

// ---- Adders with an explicit attribute ----
//
// The attribute is copied first: it may belong to a record of this store,
// which the plain form can move when the array grows. It is stamped only when
// the plain form added a record.

namespace {

// The count comes by reference so that it shows what add() did. If it goes from 4 to 5, the new
// record is arr[4] and its whole attribute is replaced, colour included; if it stays 4, nothing is
// touched.
template <typename Rec, typename Add>
void AddStamped(const TJwwEntAttr& at, std::vector<Rec>& arr, const int32_t& count, Add add) {
  TJwwEntAttr copy = at;
  int32_t before = count;
  add();
  if (count > before) arr[static_cast<size_t>(count) - 1].att = copy;
}

}  // namespace

// Inside the lambda the first argument is a double, so the call picks the plain form, not this one
// again.
void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  AddStamped(at, EntLine, EntLineN, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

// The colour in the given attribute replaces the point colour the plain form took from w_PtCol.
void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
  AddStamped(at, EntPnt, EntPntN, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int32_t acod) {
  AddStamped(at, EntMark, EntMarkN, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
  AddStamped(at, EntCirc, EntCircN, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  AddStamped(at, EntArc, EntArcN, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

// The lambda holds am by reference, which is enough: the plain form copies it before the array
// grows.
void TJGdata::A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const String& am) {
  AddStamped(at, EntText, EntTextN, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

// AddStamped reaches only the record's own attribute, so the same steps are written out here to
// stamp the line and the text too.
void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const String& m) {
  TJwwEntAttr copy = at;
  int32_t before = EntDimN;
  A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
  if (EntDimN == before) return;
  TJwwEntDim& e = EntDim[static_cast<size_t>(EntDimN) - 1];
  e.att = copy;
  e.lin.att = copy;
  e.txt.att = copy;
  // A stock text kind keeps the host's colour for it.
  if (e.txt.cn >= 1 && e.txt.cn <= 10) e.txt.att.Col = Mojisyu[static_cast<size_t>(e.txt.cn)].mc;
}

// Only the attribute is replaced: the fill in Color still comes from the last A_SCol or A_SColRGB,
// as for the other solids below.
void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  AddStamped(at, EntSld2, EntSld2N, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3) {
  AddStamped(at, EntSld3, EntSld3N, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3, double ax4, double ay4) {
  TJwwEntAttr copy = at;
  // Both counters are noted because the plain form may add to either array. At most one of them
  // grows, and when the points are refused neither does.
  int32_t before4 = EntSld4N;
  int32_t before3 = EntSld3N;
  A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
  // The points may have reduced to a three-point solid: that one is stamped.
  if (EntSld4N > before4)
    EntSld4[static_cast<size_t>(EntSld4N) - 1].att = copy;
  else if (EntSld3N > before3)
    EntSld3[static_cast<size_t>(EntSld3N) - 1].att = copy;
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  AddStamped(at, EntSldC, EntSldCN, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

// The array and counter must be the ones A_SolidD appends to. The record type is the same as for
// A_SolidC, so naming EntSldC here would compile and stamp nothing.
void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  AddStamped(at, EntSldE, EntSldEN, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  AddStamped(at, EntSldO, EntSldON, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  AddStamped(at, EntSldG, EntSldGN, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
