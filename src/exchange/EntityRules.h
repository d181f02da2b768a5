// The rules an entity obeys whether it is sent to the host (the S_ commands)
// or built in the store (the A_ adders): one place for each. Where the two
// compare against their tolerance differently, the rule takes the tolerance
// (Tolerance.h) as a parameter.
#pragma once

#include <cstdint>

#include "exchange/Tolerance.h"
#include "util/Text.h"

namespace exchange {

// Line width: -1 is the host's current width; then anything below 0 or
// above 30000 is 0.
inline int32_t WidthRule(int32_t wid, int32_t currentWid) {
  const int32_t value = wid == -1 ? currentWid : wid;
  return value < 0 || value > 30000 ? 0 : value;
}

// A text's "cc" value: 0 to 8, anything else is 0.
inline int32_t MbsRule(int32_t mbs) { return mbs < 0 || mbs > 8 ? 0 : mbs; }

// A solid colour: a 24-bit value, anything else is 0.
inline int32_t SolidColourRule(int32_t col) { return col < 0 || col > 16777215 ? 0 : col; }

// A solid colour from its parts, each 0 to 255, anything else 0.
inline int32_t SolidColourOf(int32_t r, int32_t g, int32_t b) {
  auto part = [](int32_t c) { return c < 0 || c > 255 ? 0 : c; };
  return part(r) + 256 * part(g) + 65536 * part(b);
}

// A font: empty or "<>" means the host's current font.
inline const String& FontRule(const String& fnt, const String& currentFont) {
  return fnt.empty() || fnt == u"<>" ? currentFont : fnt;
}

// A text kind with its free size and colour (kind 0), or a stock kind 1 to 10.
struct TextKind {
  int32_t mjs;
  double mw, mh, md;
  int32_t col;
};

// A kind outside 0 to 10 is the host's current kind, and when that is the
// free size, the host's own free size and colour come with it.
inline TextKind TextKindRule(TextKind k, const TextKind& current) {
  if (k.mjs >= 0 && k.mjs <= 10) return k;
  if (current.mjs != 0) return TextKind{current.mjs, k.mw, k.mh, k.md, k.col};
  return current;
}

// A text shows when something is left of it without spaces, ideographic
// spaces and control characters.
inline bool TextVisible(const String& m) {
  for (char16_t c : m)
    if (c != u' ' && c != u'\u3000' && c >= 0x20) return true;
  return false;
}

// A mark: a code outside -7 to 11 is -3, a zero scale factor is 1.
template <typename Tol>
void MarkRule(double& bai, int32_t& cod) {
  if (cod < -7 || cod > 11) cod = -3;
  if (Tol::IsZero(bai)) bai = 1.0;
}

// The codes of the circular solids: kind 12 takes 0, 5, 100 and -1; kind 13
// takes 0 and 100.
inline bool SolidCodeOfKind12(int32_t cod) { return cod == 0 || cod == 5 || cod == 100 || cod == -1; }
inline bool SolidCodeOfKind13(int32_t cod) { return cod == 0 || cod == 100; }

// An arc or circular solid needs its radius and its shape value.
template <typename Tol>
bool RoundShape(double r, double h) {
  return Tol::RadiusGiven(r) && Tol::ValueGiven(h);
}

// A ring (kinds 14 and 15) needs both radii, the second inside the first,
// and its shape value.
template <typename Tol>
bool RingShape(double r, double h, double ri) {
  return Tol::RadiusGiven(r) && Tol::RadiusGiven(ri) && Tol::InnerRadiusInside(ri, r) && Tol::ValueGiven(h);
}

// A three-point solid needs three different corners.
template <typename Tol>
bool ThreeCorners(double x1, double y1, double x2, double y2, double x3, double y3) {
  return !Tol::SamePoint(x1, y1, x2, y2) && !Tol::SamePoint(x1, y1, x3, y3) && !Tol::SamePoint(x2, y2, x3, y3);
}

// What a four-point solid with corners P1 to P4 becomes: nothing, the
// three-point solid of corners a, b, c (indexes 0 to 3, in this order), or
// itself. The order of the tests decides which corners survive; opposite
// corners that meet leave no area at all.
struct FourPointReduction {
  int corners;  // 0, 3 or 4
  int a, b, c;
};

template <typename Tol>
FourPointReduction ReduceFourPoints(const double (&x)[4], const double (&y)[4]) {
  auto same = [&](int i, int j) { return Tol::SamePoint(x[i], y[i], x[j], y[j]); };
  if (same(0, 1)) return {3, 0, 2, 3};
  if (same(0, 2)) return {0, 0, 0, 0};
  if (same(0, 3)) return {3, 0, 1, 2};
  if (same(1, 2)) return {3, 0, 1, 3};
  if (same(1, 3)) return {0, 0, 0, 0};
  if (same(2, 3)) return {3, 0, 1, 2};
  return {4, 0, 1, 2};
}

// The text of a dimension: its own when visible, else the length of its line
// to the nearest multiple of 1e-10, halves upward, so float noise in the
// coordinates does not show.
String DimensionText(const String& m, double lx1, double ly1, double lx2, double ly2);

}  // namespace exchange
