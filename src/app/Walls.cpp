#include "app/Walls.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "app/LineStyle.h"
#include "app/walls/Plan.h"
#include "exchange/Tolerance.h"
#include "util/PlaneGeo.h"

namespace {

double Degrees(double radians) { return radians * (180 / std::numbers::pi); }
double Radians(double degrees) { return degrees * (std::numbers::pi / 180); }

// An arc's angles run counter-clockwise from its start to its end, both
// counted from its tilt; equal angles go all the way round.
double SweepDegrees(double sa, double ea) {
  double sweep = std::fmod(ea - sa, 360.0);
  if (sweep <= 0) sweep += 360;
  return sweep;
}

bool IsCircular(const TJwwEntArc& a) { return SameReal(a.he, 1.0); }

// Every line (polyline members too), circular arc and circle, in drawing order.
std::vector<walls::CentreLine> CentreLines(const TJGdata& g) {
  using Kind = walls::CentreLine::Kind;
  std::vector<walls::CentreLine> lines;
  for (int32_t i = 0; i < g.EntN; ++i) {
    const TJwwEntNo& at = g.EntNo[static_cast<size_t>(i)];
    walls::CentreLine c;
    c.order = i;
    if (at.yn == kKindLine) {
      const TJwwEntLine& l = g.EntLine[static_cast<size_t>(at.no)];
      c.kind = Kind::Line;
      c.a = {l.x1, l.y1};
      c.b = {l.x2, l.y2};
    } else if (at.yn == kKindCircle) {
      const TJwwEntCircle& k = g.EntCirc[static_cast<size_t>(at.no)];
      c.kind = Kind::Circle;
      c.c = {k.cx, k.cy};
      c.r = k.cr;
    } else if (at.yn == kKindArc && IsCircular(g.EntArc[static_cast<size_t>(at.no)])) {
      const TJwwEntArc& a = g.EntArc[static_cast<size_t>(at.no)];
      c.kind = Kind::Arc;
      c.c = {a.cx, a.cy};
      c.r = a.cr;
      c.start = Radians(a.sa + a.ka);
      c.sweep = Radians(SweepDegrees(a.sa, a.ea));
    } else {
      continue;
    }
    lines.push_back(c);
  }
  return lines;
}

void SendWall(TJGdata& g, const walls::WallCurve& c) {
  switch (c.kind) {
    case walls::WallCurve::Kind::Segment:
      g.S_Line(c.a.x, c.a.y, c.b.x, c.b.y);
      return;
    case walls::WallCurve::Kind::Circle:
      g.S_Circle(c.c.x, c.c.y, c.r);
      return;
    case walls::WallCurve::Kind::Arc:
      g.S_Arc(c.c.x, c.c.y, c.r, Degrees(walls::Wrap(c.start)), Degrees(walls::Wrap(c.end)), 1, 0);
      return;
  }
}

// The host's ring solid: centre, outer radius, flatness 1, tilt 0, the start
// angle and counter-clockwise sweep in degrees, and the inner radius.
void SendRingSolid(TJGdata& g, const walls::Fill& f) {
  g.S_SolidO(f.c.x, f.c.y, f.outer, 1, 0, Degrees(walls::Wrap(f.start)), Degrees(f.sweep), f.inner);
}

void SendFill(TJGdata& g, const walls::Fill& f) {
  const auto& p = f.corners;
  if (f.kind == walls::Fill::Kind::Ring)
    SendRingSolid(g, f);
  else if (p.size() == 3)
    g.S_Solid3(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
  else if (p.size() == 4)
    g.S_Solid4(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
}

}  // namespace

bool DrawWalls(TJGdata& store, const TLineTable& setting) {
  const std::vector<walls::CentreLine> centreLines = CentreLines(store);
  if (centreLines.empty()) return false;
  const auto [d1, d2, d3] = DrawingDistances(setting, store);
  const walls::WallPlan plan = walls::PlanWalls(centreLines, {d1, d2, d3, setting.tome, setting.sldf},
                                                exchange::CommandTolerance::LargestRefusedRadius());

  SendLineAttributes(store, setting);
  for (const walls::WallCurve& c : plan.walls) SendWall(store, c);
  for (const walls::EndLine& l : plan.ends) store.S_Line(l.a.x, l.a.y, l.b.x, l.b.y);
  // As along one line: equal distances draw a single line and no band.
  if (!setting.sldf || DrawsOneLine(d1, d2)) return true;
  SendSolidColour(store, setting);
  for (const walls::Fill& f : plan.fills) SendFill(store, f);
  return true;
}
