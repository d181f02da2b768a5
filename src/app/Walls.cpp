#include "app/Walls.h"

#include <algorithm>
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

// A centre line and the attributes of the entity it was drawn as.
struct DrawnCentreLine {
  walls::CentreLine line;
  TJwwEntAttr att;
};

// Every line (polyline members too), circular arc and circle, in drawing order.
std::vector<DrawnCentreLine> CentreLines(const TJGdata& g) {
  using Kind = walls::CentreLine::Kind;
  std::vector<DrawnCentreLine> lines;
  for (int32_t i = 0; i < g.EntN; ++i) {
    const TJwwEntNo& at = g.EntNo[static_cast<size_t>(i)];
    DrawnCentreLine d;
    walls::CentreLine& c = d.line;
    c.order = i;
    if (at.yn == kKindLine) {
      const TJwwEntLine& l = g.EntLine[static_cast<size_t>(at.no)];
      c.kind = Kind::Line;
      c.a = {l.x1, l.y1};
      c.b = {l.x2, l.y2};
      d.att = l.att;
    } else if (at.yn == kKindCircle) {
      const TJwwEntCircle& k = g.EntCirc[static_cast<size_t>(at.no)];
      c.kind = Kind::Circle;
      c.c = {k.cx, k.cy};
      c.r = k.cr;
      d.att = k.att;
    } else if (at.yn == kKindArc && IsCircular(g.EntArc[static_cast<size_t>(at.no)])) {
      const TJwwEntArc& a = g.EntArc[static_cast<size_t>(at.no)];
      c.kind = Kind::Arc;
      c.c = {a.cx, a.cy};
      c.r = a.cr;
      c.start = Radians(a.sa + a.ka);
      c.sweep = Radians(SweepDegrees(a.sa, a.ea));
      d.att = a.att;
    } else {
      continue;
    }
    lines.push_back(d);
  }
  return lines;
}

// The centre lines the table does not skip, each naming its kind of wall;
// the kinds are the setting numbers, in the order of each one's first line.
struct KindedLines {
  std::vector<walls::CentreLine> lines;
  std::vector<int32_t> settingOfKind;
};

KindedLines KindEach(const std::vector<DrawnCentreLine>& drawn, int32_t current, const WallKindTable& table) {
  using Target = WallKindTable::Target;
  KindedLines out;
  for (const DrawnCentreLine& d : drawn) {
    const Target t = table.TargetOf(d.att.Col, d.att.Ltp, d.att.Lay);
    if (t.kind == Target::Kind::Skip) continue;
    const int32_t number = t.kind == Target::Kind::Setting ? t.setting : current;
    auto& kinds = out.settingOfKind;
    const auto found = std::find(kinds.begin(), kinds.end(), number);
    walls::CentreLine c = d.line;
    c.setting = static_cast<int32_t>(found - kinds.begin());
    if (found == kinds.end()) kinds.push_back(number);
    out.lines.push_back(c);
  }
  return out;
}

// The attributes that tell an entity's kind of wall: a dimension's colour and
// line type are those of its line.
struct KeyAttributes {
  int32_t colour = 0, lineType = 0, layer = 0;
};

KeyAttributes KeyAttributesOf(const TJGdata& g, const TJwwEntNo& at) {
  const size_t no = static_cast<size_t>(at.no);
  auto of = [](const TJwwEntAttr& a) { return KeyAttributes{a.Col, a.Ltp, a.Lay}; };
  switch (at.yn) {
    case kKindLine: return of(g.EntLine[no].att);
    case kKindCircle: return of(g.EntCirc[no].att);
    case kKindArc: return of(g.EntArc[no].att);
    case kKindText: return of(g.EntText[no].att);
    case kKindPoint: return of(g.EntPnt[no].att);
    case kKindMark: return of(g.EntMark[no].att);
    case kKindDim: {
      const TJwwEntDim& d = g.EntDim[no];
      return {d.lin.att.Col, d.lin.att.Ltp, d.att.Lay};
    }
    case kKindBlock: return of(g.EntBlk[no].att);
    case kKindSolid2: return of(g.EntSld2[no].att);
    case kKindSolid3: return of(g.EntSld3[no].att);
    case kKindSolid4: return of(g.EntSld4[no].att);
    case kKindSolidC: return of(g.EntSldC[no].att);
    case kKindSolidE: return of(g.EntSldE[no].att);
    case kKindSolidO: return of(g.EntSldO[no].att);
    case kKindSolidG: return of(g.EntSldG[no].att);
    default: return {};
  }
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

int32_t EraseEarlierWalls(TJGdata& store, const WallKindTable& table) {
  if (!table.Erases()) return 0;
  using Kind = WallKindTable::Target::Kind;
  // The drawing order keeps what is left in the order it had.
  int32_t kept = 0;
  for (int32_t i = 0; i < store.EntN; ++i) {
    const TJwwEntNo at = store.EntNo[static_cast<size_t>(i)];
    const KeyAttributes k = KeyAttributesOf(store, at);
    if (table.TargetOf(k.colour, k.lineType, k.layer).kind == Kind::Erase) continue;
    store.EntNo[static_cast<size_t>(kept++)] = at;
  }
  const int32_t erased = store.EntN - kept;
  store.EntN = kept;
  return erased;
}

WallsDrawn DrawWalls(TJGdata& store, const LineSettings& settings, const WallKindTable& table) {
  const std::vector<DrawnCentreLine> drawn = CentreLines(store);
  if (drawn.empty()) return WallsDrawn::NoCentreLine;
  const KindedLines kinded = KindEach(drawn, settings.current, table);
  if (kinded.lines.empty()) return WallsDrawn::EverySkipped;

  std::vector<walls::WallSetting> kinds;
  std::vector<bool> fills;
  for (int32_t number : kinded.settingOfKind) {
    const TLineTable& setting = settings.Entry(number);
    const auto [d1, d2, d3] = DrawingDistances(setting, store);
    kinds.push_back({d1, d2, d3, setting.tome, setting.sldf});
    // As along one line: equal distances draw a single line and no band.
    fills.push_back(setting.sldf && !DrawsOneLine(d1, d2));
  }
  const walls::WallPlan plan =
      walls::PlanWalls(kinded.lines, kinds, exchange::CommandTolerance::LargestRefusedRadius());

  // Kind by kind, in the order of each kind's first line: everything drawn
  // with its attributes follows them.
  auto kindOf = [&](int32_t source) { return kinded.lines[static_cast<size_t>(source)].setting; };
  // A kind all of whose lines lie under a wider kind's walls draws nothing,
  // and sends no attributes either.
  auto drawsAnything = [&](int32_t kind) {
    auto ofKind = [&](const auto& item) { return kindOf(item.source) == kind; };
    return std::any_of(plan.walls.begin(), plan.walls.end(), ofKind) ||
           std::any_of(plan.ends.begin(), plan.ends.end(), ofKind) ||
           std::any_of(plan.fills.begin(), plan.fills.end(), ofKind);
  };
  for (size_t k = 0; k < kinds.size(); ++k) {
    const int32_t kind = static_cast<int32_t>(k);
    if (kinds.size() > 1 && !drawsAnything(kind)) continue;
    const TLineTable& setting = settings.Entry(kinded.settingOfKind[k]);
    SendLineAttributes(store, setting);
    for (const walls::WallCurve& c : plan.walls)
      if (kindOf(c.source) == kind) SendWall(store, c);
    for (const walls::EndLine& l : plan.ends)
      if (kindOf(l.source) == kind) store.S_Line(l.a.x, l.a.y, l.b.x, l.b.y);
    if (!fills[k]) continue;
    SendSolidColour(store, setting);
    for (const walls::Fill& f : plan.fills)
      if (kindOf(f.source) == kind) SendFill(store, f);
  }
  return WallsDrawn::Drawn;
}
