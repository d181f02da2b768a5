// Entity commands: the lines that make the host create one entity each. They
// carry geometry only and take whatever attributes were sent last. Degenerate
// geometry writes nothing and is not reported.
#include <cmath>
#include <initializer_list>

#include "exchange/JwwGaibu.h"
#include "exchange/Tolerance.h"

using exchange::kEps;
using exchange::SamePoint;

namespace {

// Numbers separated by single spaces.
String Reals(std::initializer_list<double> values) {
  String out;
  for (double v : values) {
    if (!out.empty()) out += u' ';
    out += RealToText(v);
  }
  return out;
}

bool Above(double v) { return std::fabs(static_cast<long double>(v)) > kEps; }

bool RadiusGiven(double r) { return static_cast<long double>(r) > kEps; }

const char16_t* TextKeyword(int32_t no) {
  static const char16_t* const kKeywords[] = {u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};
  return (no >= 1 && no <= 9) ? kKeywords[no] : kKeywords[0];
}

// The text closes its line, unquoted; a line break inside it would end the
// command early and send the rest to the host as a command of its own.
String TextTail(const String& m) { return u" \"" + OneLine(m); }

// The length of a dimension line as its text: d to the nearest multiple of
// 1e-10, halves upward, so float noise in the coordinates does not show.
String LengthText(double lx1, double ly1, double lx2, double ly2) {
  double d = PointDist(lx1, ly1, lx2, ly2);
  long double steps = std::trunc(static_cast<long double>(d) / 1e-10L + 0.5L);
  double rounded = static_cast<double>(steps * 1e-10L);
  return RealToText(rounded);
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (SamePoint(x1, y1, x2, y2)) return;
  SendMem(Reals({x1, y1, x2, y2}));
}

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLine() {
  int32_t n = t_PLineN;
  if (n <= 0) return;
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

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  t_PLine.resize(static_cast<size_t>(t_PLineN) + 1);
  t_PLine[static_cast<size_t>(t_PLineN)] = TJwwPLine{px1, py1, px2, py2};
  ++t_PLineN;
}

void TJGdata::S_Ten(double x, double y) { SendMem(u"pt " + Reals({x, y})); }

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  if (cod < -7 || cod > 11) cod = -3;
  if (exchange::IsZeroish(bai)) bai = 1;
  SendMem(u"pt " + Reals({x, y, bai, ang}) + u" " + IntToText(cod));
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!RadiusGiven(r)) return;
  SendMem(u"ci " + Reals({x, y, r}));
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (!RadiusGiven(r) || !Above(h)) return;
  SendMem(u"ci " + Reals({x, y, r, sa, ea, h, ka}));
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2, const String& m) {
  if (!Above(x2) && !Above(y2)) return;
  if (TextStrip(m).empty()) return;
  SendMem(String(TextKeyword(no)) + u" " + Reals({x1, y1, x2, y2}) + TextTail(m));
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
                    const String& m) {
  if (SamePoint(lx1, ly1, lx2, ly2)) return;
  if (!Above(tx2) && !Above(ty2)) return;
  String text = TextStrip(m).empty() ? LengthText(lx1, ly1, lx2, ly2) : m;
  SendMem(u"msg");
  SendMem(Reals({lx1, ly1, lx2, ly2}));
  SendMem(u"cs " + Reals({tx1, ty1, tx2, ty2}) + TextTail(text));
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (SamePoint(x1, y1, x2, y2)) return;
  SendMem(u"sl " + Reals({x1, y1, x2, y2}));
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (SamePoint(x1, y1, x2, y2) || SamePoint(x1, y1, x3, y3) || SamePoint(x2, y2, x3, y3)) return;
  SendMem(u"sl " + Reals({x1, y1, x2, y2, x3, y3}));
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  // The order of the tests decides which corners survive; opposite corners
  // that meet leave no area at all.
  if (SamePoint(x1, y1, x2, y2)) return S_Solid3(x1, y1, x3, y3, x4, y4);
  if (SamePoint(x1, y1, x3, y3)) return;
  if (SamePoint(x1, y1, x4, y4)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  if (SamePoint(x2, y2, x3, y3)) return S_Solid3(x1, y1, x2, y2, x4, y4);
  if (SamePoint(x2, y2, x4, y4)) return;
  if (SamePoint(x3, y3, x4, y4)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  SendMem(u"sl " + Reals({x1, y1, x2, y2, x3, y3, x4, y4}));
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod) {
  if (!RadiusGiven(r) || !Above(h)) return;
  if (cod != 0 && cod != 5 && cod != 100 && cod != -1) return;
  SendMem(u"sc " + Reals({x, y, r, h, ka, sa, da}) + u" " + IntToText(cod));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod) {
  if (!RadiusGiven(r) || !Above(h)) return;
  if (cod != 0 && cod != 100) return;
  SendMem(u"se " + Reals({x, y, r, h, ka, sa, da}) + u" " + IntToText(cod));
}

namespace {

// The second radius must be given and lie clearly inside the first.
bool TwoRadiiShape(double r, double h, double ri) {
  return RadiusGiven(r) && RadiusGiven(ri) && static_cast<long double>(ri) < static_cast<long double>(r) - kEps &&
         Above(h);
}

}  // namespace

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (!TwoRadiiShape(r, h, ri)) return;
  SendMem(u"so " + Reals({x, y, r, h, ka, sa, da, ri}));
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (!TwoRadiiShape(r, h, ri)) return;
  SendMem(u"sg " + Reals({x, y, r, h, ka, sa, da, ri}));
}
