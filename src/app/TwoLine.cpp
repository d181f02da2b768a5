// The two-line construction: two lines parallel to the reference line at the
// current setting's distances, spanning the stretch between points 2 and 3,
// with optional stop lines and a filled band.
#include <cmath>

#include "app/Unit1.h"
#include "util/PlaneGeo.h"

TForm1::Distances TForm1::CurrentDistances() const {
  const TLineTable& e = LinTbl[LinN];
  Distances d{e.dist1, e.dist2, e.dist3};
  if (e.zusu) {
    // Paper sizes: scaled by the current layer group's scale.
    double s = 1.0;
    if (JG->CurLGrp >= 0 && JG->CurLGrp < 16) s = JG->LGrpScale[static_cast<size_t>(JG->CurLGrp)];
    d.d1 *= s;
    d.d2 *= s;
    d.d3 *= s;
  }
  return d;
}

void TForm1::SendLineAttributes() {
  const TLineTable& e = LinTbl[LinN];
  JG->S_Col(e.col, 1);
  JG->S_Ltp(e.ltp, 1);
  JG->S_Wid(e.wid);
}

void TForm1::SendSolidColour() {
  const TLineTable& e = LinTbl[LinN];
  if (e.sldn)
    JG->S_SCol(e.sldd);
  else
    JG->S_Col(e.sldc, 1);
}

void TForm1::TwoLineProc(int32_t mode) {
  const TLineTable& e = LinTbl[LinN];
  const auto [d1, d2, d3] = CurrentDistances();
  SendLineAttributes();

  if (mode == 1) {
    LineData.x1 = 0;
    LineData.y1 = 0;
    LineData.x2 = 1;
    LineData.y2 = 0;
    if (JG->EntLineN > 0) {
      const TJwwEntLine& first = JG->EntLine[0];
      LineData.x1 = first.x1;
      LineData.y1 = first.y1;
      LineData.x2 = first.x2;
      LineData.y2 = first.y2;
    }
  }

  double px = JG->IPoints[2].x, py = JG->IPoints[2].y;
  double qx = JG->IPoints[3].x, qy = JG->IPoints[3].y;

  // A line runs left to right, so positive distances lie above it. An
  // exactly vertical line has no left and right: a first run takes it
  // upward, whichever way it was drawn, so positive distances lie to its
  // left as along a vertical centre line of "3", and remembers it upward.
  // Drawing along a remembered vertical line keeps its direction, so the
  // band stays on the side the first run drew it, also for a line that an
  // earlier version remembered downward.
  const bool vertical = LineData.x1 == LineData.x2;
  if (vertical && mode == 1 && LineData.y1 > LineData.y2) SwapReal(LineData.y1, LineData.y2);
  double theta = VecAngleDeg(LineData.x2 - LineData.x1, LineData.y2 - LineData.y1);
  if (!vertical && theta > 90.0 && theta <= 270.0) {
    theta -= 180.0;
    SwapReal(LineData.x1, LineData.x2);
    SwapReal(LineData.y1, LineData.y2);
  }
  const double x1 = LineData.x1, y1 = LineData.y1;

  double ax, ay, bx, by;
  RotatePoint(px, py, x1, y1, -theta, ax, ay);
  RotatePoint(qx, qy, x1, y1, -theta, bx, by);
  double a = ax, b = bx;
  if (a > b) SwapReal(a, b);
  if (e.tome) {
    a -= d3;
    b += d3;
  }

  double a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
  RotatePoint(a, y1 + d1, x1, y1, theta, a1x, a1y);
  RotatePoint(b, y1 + d1, x1, y1, theta, a2x, a2y);
  RotatePoint(a, y1 + d2, x1, y1, theta, b1x, b1y);
  RotatePoint(b, y1 + d2, x1, y1, theta, b2x, b2y);

  JG->S_Line(a1x, a1y, a2x, a2y);
  if (SameReal(d1, d2)) return;
  JG->S_Line(b1x, b1y, b2x, b2y);
  if (e.tome) {
    JG->S_Line(a1x, a1y, b1x, b1y);
    JG->S_Line(a2x, a2y, b2x, b2y);
  }
  if (e.sldf) {
    SendSolidColour();
    JG->S_Solid4(a1x, a1y, a2x, a2y, b2x, b2y, b1x, b1y);
  }
}
