/*
 * Chooses a dimension's label: given text or measured length.
 */
#include "exchange/EntityRules.h"
#include "util/Numbers.h"
#include "util/PlaneGeo.h"

#include <cmath>

namespace exchange {

String DimensionText(const String& m, double lx1, double ly1, double lx2, double ly2) {
  if (TextVisible(m)) return m;
  const double d = PointDist(lx1, ly1, lx2, ly2);
  // Adding half before truncating rounds: 2.00000000004 becomes 20000000000 steps, giving 2.
  const long double steps = std::trunc(static_cast<long double>(d) / 1e-10L + 0.5L);
  return RealToText(static_cast<double>(steps * 1e-10L));
}

}  // namespace exchange
