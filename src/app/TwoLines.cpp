#include "app/TwoLines.h"

#include "app/LineStyle.h"
#include "util/PlaneGeo.h"

void DrawTwoLines(TJGdata& store, const TLineTable& setting, TJwwEntLine& line, ReferenceLine from) {
  const auto [d1, d2, d3] = DrawingDistances(setting, store);
  SendLineAttributes(store, setting);

  const bool picked = from == ReferenceLine::Picked;
  if (picked) {
    line.x1 = 0;
    line.y1 = 0;
    line.x2 = 1;
    line.y2 = 0;
    if (store.EntLineN > 0) {
      const TJwwEntLine& first = store.EntLine[0];
      line.x1 = first.x1;
      line.y1 = first.y1;
      line.x2 = first.x2;
      line.y2 = first.y2;
    }
  }

  double px = store.IPoints[2].x, py = store.IPoints[2].y;
  double qx = store.IPoints[3].x, qy = store.IPoints[3].y;

  // A line runs left to right, so positive distances lie above it. An
  // exactly vertical line has no left and right: a first run takes it
  // upward, whichever way it was drawn, so positive distances lie to its
  // left as along a vertical centre line of "3", and remembers it upward.
  // Drawing along a remembered vertical line keeps its direction, so the
  // band stays on the side the first run drew it, also for a line that an
  // earlier version remembered downward.
  const bool vertical = line.x1 == line.x2;
  if (vertical && picked && line.y1 > line.y2) SwapReal(line.y1, line.y2);
  double theta = VecAngleDeg(line.x2 - line.x1, line.y2 - line.y1);
  if (!vertical && theta > 90.0 && theta <= 270.0) {
    theta -= 180.0;
    SwapReal(line.x1, line.x2);
    SwapReal(line.y1, line.y2);
  }
  const double x1 = line.x1, y1 = line.y1;

  double ax, ay, bx, by;
  RotatePoint(px, py, x1, y1, -theta, ax, ay);
  RotatePoint(qx, qy, x1, y1, -theta, bx, by);
  double a = ax, b = bx;
  if (a > b) SwapReal(a, b);
  if (setting.tome) {
    a -= d3;
    b += d3;
  }

  double a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
  RotatePoint(a, y1 + d1, x1, y1, theta, a1x, a1y);
  RotatePoint(b, y1 + d1, x1, y1, theta, a2x, a2y);
  RotatePoint(a, y1 + d2, x1, y1, theta, b1x, b1y);
  RotatePoint(b, y1 + d2, x1, y1, theta, b2x, b2y);

  store.S_Line(a1x, a1y, a2x, a2y);
  if (DrawsOneLine(d1, d2)) return;
  store.S_Line(b1x, b1y, b2x, b2y);
  if (setting.tome) {
    store.S_Line(a1x, a1y, b1x, b1y);
    store.S_Line(a2x, a2y, b2x, b2y);
  }
  if (setting.sldf) {
    SendSolidColour(store, setting);
    store.S_Solid4(a1x, a1y, a2x, a2y, b2x, b2y, b1x, b1y);
  }
}
