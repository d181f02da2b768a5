// Entity commands: the lines that make the host create one entity each. They
// carry geometry only and take whatever attributes were sent last. Degenerate
// geometry writes nothing and is not reported.
#include <string_view>

#include "exchange/EntityRules.h"
#include "exchange/JwwGaibu.h"

using Tol = exchange::CommandTolerance;

namespace {

// A code outside 1 to 9, 0 included, falls back to "ch"; 9 gives "c2".
std::string_view TextKeyword(int32_t no) {
  static constexpr std::string_view kKeywords[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"};
  return (no >= 1 && no <= 9) ? kKeywords[no] : kKeywords[0];
}

}  // namespace

// The first number goes through Real, since Reals would open the line with a space.
void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (Tol::SamePoint(x1, y1, x2, y2)) return;
  // The one command without a keyword: its four numbers alone.
  NewLine().Real(x1).Reals({y1, x2, y2}).End();
}

void TJGdata::S_PLineStart() { NewLine().Ascii("pl").End(); }

void TJGdata::S_PLineEnd() { NewLine().Ascii("#").End(); }

// Sends the segments gathered by S_PLineSet but keeps them; without S_PLineReset before the next
// polyline they would be sent again with it.
void TJGdata::S_PLine() {
  const int32_t n = t_PLineN;
  if (n <= 0) return;
  // A single segment goes out as a plain line, without the "pl" and "#" that bracket a group.
  if (n == 1) {
    const TJwwPLine& p = t_PLine[0];
    S_Line(p.x1, p.y1, p.x2, p.y2);
    return;
  }
  S_PLineStart();
  for (int32_t i = 0; i < n; ++i) {
    const TJwwPLine& p = t_PLine[static_cast<size_t>(i)];
    S_Line(p.x1, p.y1, p.x2, p.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
}

// t_PLineN, not the vector's length, picks the slot: with a count of 2 the vector is cut or grown
// to 3 and index 2 is filled.
void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  t_PLine.resize(static_cast<size_t>(t_PLineN) + 1);
  t_PLine[static_cast<size_t>(t_PLineN)] = TJwwPLine{px1, py1, px2, py2};
  ++t_PLineN;
}

void TJGdata::S_Ten(double x, double y) { NewLine().Ascii("pt").Reals({x, y}).End(); }

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  // MarkRule corrects the two by-value parameters in place: code 12 becomes -3 and scale 0 becomes
  // 1, so a mark is adjusted rather than dropped.
  exchange::MarkRule<Tol>(bai, cod);
  NewLine().Ascii("pt").Reals({x, y, bai, ang}).Ascii(" ").Int(cod).End();
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!Tol::RadiusGiven(r)) return;
  NewLine().Ascii("ci").Reals({x, y, r}).End();
}

// The shape value `h` is checked along with the radius; here the angles come before h and ka,
// while the circular solids put them after.
void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (!exchange::RoundShape<Tol>(r, h)) return;
  NewLine().Ascii("ci").Reals({x, y, r, sa, ea, h, ka}).End();
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2, const String& m) {
  // x2, y2 is tested as a direction, not as a second point, so it is not compared with x1, y1.
  if (!Tol::DirectionGiven(x2, y2) || !exchange::TextVisible(m)) return;
  // The text closes its line, unquoted; a line break inside it would end the
  // command early and send the rest to the host as a command of its own.
  NewLine().Ascii(TextKeyword(no)).Reals({x1, y1, x2, y2}).Ascii(" \"").Unicode(m, true).End();
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
                    const String& m) {
  // Both tests come before the first write, because the three lines below form one dimension and
  // must not be sent in part.
  if (Tol::SamePoint(lx1, ly1, lx2, ly2) || !Tol::DirectionGiven(tx2, ty2)) return;
  // A blank `m` is replaced by the measured length, so unlike S_Text a blank text does not
  // suppress the command.
  const String text = exchange::DimensionText(m, lx1, ly1, lx2, ly2);
  NewLine().Ascii("msg").End();
  // Written directly rather than through S_Line, as the end points have already been compared
  // above.
  NewLine().Real(lx1).Reals({ly1, lx2, ly2}).End();
  NewLine().Ascii("cs").Reals({tx1, ty1, tx2, ty2}).Ascii(" \"").Unicode(text, true).End();
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (Tol::SamePoint(x1, y1, x2, y2)) return;
  NewLine().Ascii("sl").Reals({x1, y1, x2, y2}).End();
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!exchange::ThreeCorners<Tol>(x1, y1, x2, y2, x3, y3)) return;
  NewLine().Ascii("sl").Reals({x1, y1, x2, y2, x3, y3}).End();
}

// Corners that coincide reduce the solid. If P1 meets P2, the result is corners 0, 2, 3, sent as
// P1, P3, P4; if P1 meets P3, corners is 0 and neither branch writes.
void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  const double x[4] = {x1, x2, x3, x4}, y[4] = {y1, y2, y3, y4};
  const exchange::FourPointReduction r = exchange::ReduceFourPoints<Tol>(x, y);
  // S_Solid3 compares the remaining corners again, which catches a second coincidence: with P1 =
  // P2 and P3 = P4, nothing is sent.
  if (r.corners == 3) S_Solid3(x[r.a], y[r.a], x[r.b], y[r.b], x[r.c], y[r.c]);
  if (r.corners == 4) NewLine().Ascii("sl").Reals({x1, y1, x2, y2, x3, y3, x4, y4}).End();
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod) {
  // An unlisted code drops the whole solid, whereas S_Mark replaces one; 5 and -1 pass here but
  // not in S_SolidD.
  if (!exchange::RoundShape<Tol>(r, h) || !exchange::SolidCodeOfKind12(cod)) return;
  NewLine().Ascii("sc").Reals({x, y, r, h, ka, sa, da}).Ascii(" ").Int(cod).End();
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod) {
  if (!exchange::RoundShape<Tol>(r, h) || !exchange::SolidCodeOfKind13(cod)) return;
  NewLine().Ascii("se").Reals({x, y, r, h, ka, sa, da}).Ascii(" ").Int(cod).End();
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  // The ring test also requires `ri` to lie inside `r`, so swapped radii write nothing.
  if (!exchange::RingShape<Tol>(r, h, ri)) return;
  NewLine().Ascii("so").Reals({x, y, r, h, ka, sa, da, ri}).End();
}

// Same test and argument order as S_SolidO; the keyword alone differs.
void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (!exchange::RingShape<Tol>(r, h, ri)) return;
  NewLine().Ascii("sg").Reals({x, y, r, h, ka, sa, da, ri}).End();
}
