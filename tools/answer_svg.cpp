// Draws an exchange file, such as a headless run's answer, as an SVG picture:
// lines, arcs and circles with their colours and line types, and the filled
// solids beneath them. Reads the file with the exchange library itself.
//   answer_svg JWC_TEMP.TXT picture.svg [width in pixels]
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>

#include "exchange/JwwGaibu.h"

namespace {

// Turns the entities of an exchange file into SVG text. main loads the file, Bounds measures its
// lines, circles and arcs, and the padded box and a scale go into a Canvas, which must be complete
// before drawing because coordinates are converted through it. Solids writes before Curves, since
// SVG paints later elements over earlier ones and the linework has to stay visible on the fills.
constexpr double kDeg = std::numbers::pi / 180;

// Starts inverted, so the first Add sets both corners; a box that received nothing keeps x1 below
// x0, which main uses as its test for empty.
struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void Add(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  // Two opposite corners of the enclosing square suffice. Arcs are added this way too, so the box
  // can reach beyond the part actually drawn.
  void AddCircle(double cx, double cy, double r) { Add(cx - r, cy - r), Add(cx + r, cy + r); }
};

// Pen colours by the host's colour number: one distinct colour each.
std::string Pen(int32_t col) {
  static const char* kPens[] = {"#000000", "#0099aa", "#000000", "#008800", "#aa8800",
                                "#cc00cc", "#0000cc", "#777777", "#cc0000", "#555555"};
  return col >= 0 && col < 10 ? kPens[col] : "#000000";
}

// Red sits in the lowest byte, so 255 gives #ff0000. The buffer holds exactly the hash, six digits
// and the terminator.
std::string Rgb(int32_t packed) {
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", packed & 255, (packed >> 8) & 255, (packed >> 16) & 255);
  return out;
}

// Colour number 10 means the solid carries its own packed colour; for other numbers that value is
// ignored.
std::string Fill(const TJwwEntAttr& att, int32_t color) { return att.Col == 10 ? Rgb(color) : Pen(att.Col); }

std::string Stroke(const TJwwEntAttr& att) {
  std::string s = "stroke=\"" + Pen(att.Col) + "\"";
  if (att.Ltp >= 2) s += " stroke-dasharray=\"8 4\"";
  return s;
}

// A y-up drawing in a y-down picture: every point is mirrored here.
struct Canvas {
  Box box;
  double scale = 1;
  double X(double x) const { return (x - box.x0) * scale; }
  // Measured down from the top edge: with y1 = 100 and scale 2, y = 90 lands at 20.
  double Y(double y) const { return (box.y1 - y) * scale; }
  std::string P(double x, double y) const {
    std::ostringstream o;
    o << X(x) << "," << Y(y);
    return o.str();
  }
  // Counter-clockwise in the drawing is clockwise in the picture.
  std::string ArcTo(double cx, double cy, double r, double toDeg, double sweepDeg) const {
    // Continues a path already standing at the arc's start, so only the end point is computed. A
    // sweep of 270 sets the large-arc flag, one of 90 does not.
    std::ostringstream o;
    o << " A" << r * scale << "," << r * scale << " 0 " << (sweepDeg > 180 ? 1 : 0) << " 0 "
      << P(cx + r * std::cos(toDeg * kDeg), cy + r * std::sin(toDeg * kDeg));
    return o.str();
  }
};

Box Bounds(const TJGdata& g) {
  Box b;
  for (int32_t i = 0; i < g.EntLineN; ++i)
    b.Add(g.EntLine[i].x1, g.EntLine[i].y1), b.Add(g.EntLine[i].x2, g.EntLine[i].y2);
  for (int32_t i = 0; i < g.EntCircN; ++i) b.AddCircle(g.EntCirc[i].cx, g.EntCirc[i].cy, g.EntCirc[i].cr);
  for (int32_t i = 0; i < g.EntArcN; ++i) b.AddCircle(g.EntArc[i].cx, g.EntArc[i].cy, g.EntArc[i].cr);
  return b;
}

// Solids are painted by kind, not in file order: four-cornered, three-cornered, then ring pieces,
// later ones covering earlier.
void Solids(const TJGdata& g, const Canvas& c, std::ostream& out) {
  for (int32_t i = 0; i < g.EntSld4N; ++i) {
    const TJwwEntSld4& s = g.EntSld4[i];
    out << "<polygon fill=\"" << Fill(s.att, s.Color) << "\" points=\"" << c.P(s.x1, s.y1) << " " << c.P(s.x2, s.y2)
        << " " << c.P(s.x3, s.y3) << " " << c.P(s.x4, s.y4) << "\"/>\n";
  }
  for (int32_t i = 0; i < g.EntSld3N; ++i) {
    const TJwwEntSld3& s = g.EntSld3[i];
    out << "<polygon fill=\"" << Fill(s.att, s.Color) << "\" points=\"" << c.P(s.x1, s.y1) << " " << c.P(s.x2, s.y2)
        << " " << c.P(s.x3, s.y3) << "\"/>\n";
  }
  for (int32_t i = 0; i < g.EntSldON; ++i) {
    // Centre, outer radius, start and counter-clockwise sweep, inner radius.
    const TJwwEntSldD& s = g.EntSldO[i];
    // da is a sweep, not an end angle: sa = 30 and da = 90 run to 120. The outline follows the
    // outer arc to b, steps inward, returns to a, and Z closes the last edge.
    const double a = s.sa, b = s.sa + s.da;
    out << "<path fill=\"" << Fill(s.att, s.Color) << "\" d=\"M"
        << c.P(s.cx + s.cr * std::cos(a * kDeg), s.cy + s.cr * std::sin(a * kDeg)) << c.ArcTo(s.cx, s.cy, s.cr, b, s.da)
        << " L" << c.P(s.cx + s.ri * std::cos(b * kDeg), s.cy + s.ri * std::sin(b * kDeg));
    // Back along the inner arc, clockwise in the drawing.
    out << " A" << s.ri * c.scale << "," << s.ri * c.scale << " 0 " << (s.da > 180 ? 1 : 0) << " 1 "
        << c.P(s.cx + s.ri * std::cos(a * kDeg), s.cy + s.ri * std::sin(a * kDeg)) << " Z\"/>\n";
  }
}

void Curves(const TJGdata& g, const Canvas& c, std::ostream& out) {
  for (int32_t i = 0; i < g.EntLineN; ++i) {
    const TJwwEntLine& l = g.EntLine[i];
    out << "<line " << Stroke(l.att) << " x1=\"" << c.X(l.x1) << "\" y1=\"" << c.Y(l.y1) << "\" x2=\"" << c.X(l.x2)
        << "\" y2=\"" << c.Y(l.y2) << "\"/>\n";
  }
  for (int32_t i = 0; i < g.EntCircN; ++i) {
    const TJwwEntCircle& k = g.EntCirc[i];
    out << "<circle " << Stroke(k.att) << " fill=\"none\" cx=\"" << c.X(k.cx) << "\" cy=\"" << c.Y(k.cy) << "\" r=\""
        << k.cr * c.scale << "\"/>\n";
  }
  for (int32_t i = 0; i < g.EntArcN; ++i) {
    const TJwwEntArc& a = g.EntArc[i];
    if (std::fabs(a.he - 1) > 1e-10) continue;  // elliptical arcs are left out
    // Brings the sweep into the positive range when the arc crosses zero: 350 to 10 gives -340,
    // then 20.
    double sweep = std::fmod(a.ea - a.sa, 360.0);
    if (sweep <= 0) sweep += 360;
    // The tilt ka turns both ends equally, so it does not affect the sweep. An end above 360 is
    // harmless, as it only feeds sine and cosine.
    const double from = a.sa + a.ka, to = from + sweep;
    out << "<path " << Stroke(a.att) << " fill=\"none\" d=\"M"
        << c.P(a.cx + a.cr * std::cos(from * kDeg), a.cy + a.cr * std::sin(from * kDeg))
        << c.ArcTo(a.cx, a.cy, a.cr, to, sweep) << "\"/>\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: answer_svg EXCHANGE_FILE PICTURE.svg [WIDTH]\n";
    return 2;
  }
  TJGdata g;
  if (!g.OpenTempFile(Utf8ToText(argv[1]))) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  Canvas c;
  c.box = Bounds(g);
  // Must precede the margin, which would be meaningless for an untouched box.
  if (c.box.x1 < c.box.x0) {
    std::cerr << "nothing to draw in " << argv[1] << "\n";
    return 1;
  }
  // Using the longer side gives even a flat drawing some height: 100 by 0 becomes 108 by 8.
  const double margin = 0.04 * std::max(c.box.x1 - c.box.x0, c.box.y1 - c.box.y0);
  c.box.x0 -= margin, c.box.y0 -= margin, c.box.x1 += margin, c.box.y1 += margin;
  const double width = argc > 3 ? std::atof(argv[3]) : 800;
  // One scale for both axes keeps circles round; the picture's height follows from the box.
  c.scale = width / (c.box.x1 - c.box.x0);
  std::ofstream out(argv[2]);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
      << (c.box.y1 - c.box.y0) * c.scale << "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  Solids(g, c, out);
  out << "<g stroke-width=\"1.2\" stroke-linecap=\"round\">\n";
  Curves(g, c, out);
  out << "</g>\n</svg>\n";
  // A failed open or write leaves the stream in an error state, so this single test covers the
  // earlier output too.
  return out ? 0 : 1;
}
