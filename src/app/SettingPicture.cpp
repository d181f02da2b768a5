#include "app/SettingPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/LineStyle.h"
#include "util/Numbers.h"
#include "util/PlaneGeo.h"

namespace {

using widgets::Color;
using widgets::Point;
using widgets::Rgb;
using widgets::Shape;
using widgets::ShapeKind;

// ---- The picture's plan, in pixels ----
constexpr double kSideEdge = 8;      // free left and right of the drawing
constexpr double kBandEdge = 10;     // free above and below the lines: half a label's height and more
constexpr double kLabelColumn = 96;  // the values, right of the arrow; wider for long values
constexpr double kLabelGap = 8;      // between the arrow's tip and the values
constexpr double kLabelPitch = 15;   // labels closer than this would overlap
constexpr double kArrowLength = 9;
constexpr double kArrowHalfWidth = 4;
constexpr double kLeastRunOn = 3;  // a run-on, however short, shows

constexpr Color kReferenceColour = Rgb(128, 128, 128);
constexpr Color kPointColour = Rgb(0, 102, 204);
constexpr Color kLabelColour = Rgb(0, 0, 0);
constexpr Color kPlain = Rgb(0, 0, 0);
// A solid in the host's current colour: plainly, yet light enough that the
// lines over it still show.
constexpr Color kPlainFill = Rgb(176, 176, 176);

// The colour list's positions that stand for a colour of their own: the
// host's pens and the SXF colours SXF defines.
bool ListDefinesColour(int32_t position) { return position >= 1 && position <= 25; }

// The reference line is a centre line, as it usually is in a plan.
const std::vector<double>& CentreLineDashes() {
  static const std::vector<double> dashes{12, 3, 2, 3};
  return dashes;
}

Shape LineShape(Point from, Point to, Color color, std::vector<double> dashes) {
  return {ShapeKind::Line, {from, to}, color, std::move(dashes), {}};
}

// Where the three levels (the reference line and the two distances) stand,
// in pixels up from the bottom of a band `band` pixels high that stands for
// `span` (at least their own): to one scale, in the middle of the band,
// then spread where different values came closer than kLeastLineGap. Equal
// values stand together. `scale` receives the pixels per unit of distance.
std::array<double, 3> LevelHeights(const std::array<double, 3>& value, double band, double span, double& scale) {
  std::array<size_t, 3> order{0, 1, 2};
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return value[a] < value[b]; });
  const double lowest = value[order[0]];
  const double highest = value[order[2]];
  std::array<double, 3> height{};
  if (SameReal(lowest, highest)) {
    scale = 1;
    height.fill(band / 2);
    return height;
  }
  span = std::max(span, highest - lowest);
  scale = band / span;
  const double below = (span - (highest - lowest)) / 2 * scale;
  for (size_t i = 0; i < 3; ++i) height[i] = below + (value[i] - lowest) * scale;
  auto spread = [&](size_t lower, size_t upper, bool moveUpper) {
    if (SameReal(value[lower], value[upper])) {
      if (moveUpper)
        height[upper] = height[lower];
      else
        height[lower] = height[upper];
    } else if (height[upper] - height[lower] < kLeastLineGap) {
      if (moveUpper)
        height[upper] = height[lower] + kLeastLineGap;
      else
        height[lower] = height[upper] - kLeastLineGap;
    }
  };
  spread(order[0], order[1], true);
  spread(order[1], order[2], true);
  // Pushed out of the band at the top: back down from there.
  if (height[order[2]] > band) {
    height[order[2]] = band;
    spread(order[1], order[2], false);
    spread(order[0], order[1], false);
  }
  return height;
}

// About how wide `text` stands in the dialog's font (13 pixels high): a
// little more than it takes, so that a label it makes room for fits.
double TextWidth(const String& text) {
  double width = 0;
  for (char16_t c : text) width += c >= 0x2E80 ? 13 : 8;  // ideographs and full-width forms, others
  return width;
}

// Two labels' middles, kept a label's height apart and inside the picture.
void SeparateLabels(double& upper, double& lower, double pictureHeight) {
  if (lower - upper < kLabelPitch) {
    const double middle = (upper + lower) / 2;
    upper = middle - kLabelPitch / 2;
    lower = middle + kLabelPitch / 2;
  }
  const double least = kLabelPitch / 2;
  const double most = pictureHeight - kLabelPitch / 2;
  if (upper < least) {
    lower += least - upper;
    upper = least;
  }
  if (lower > most) {
    upper -= lower - most;
    lower = most;
  }
}

}  // namespace

double PictureSpan(const TLineTable& s, PictureUnknowns unknown) {
  const double d1 = unknown.first ? 0 : s.dist1;
  const double d2 = unknown.second ? 0 : s.dist2;
  return std::max({0.0, d1, d2}) - std::min({0.0, d1, d2});
}

std::vector<PictureShape> SettingPicture(const TLineTable& s, double width, double height, double span,
                                         PictureUnknowns unknown) {
  std::vector<PictureShape> picture;
  auto add = [&](PicturePart part, Shape shape) { picture.push_back({part, std::move(shape)}); };

  // Across the line: the levels of the reference line and the two lines. A
  // distance not known stands on the reference line, drawn as no line.
  const bool known1 = !unknown.first, known2 = !unknown.second;
  const bool oneLine = known1 && known2 && DrawsOneLine(s.dist1, s.dist2);
  const std::array<double, 3> values{0, known1 ? s.dist1 : 0, oneLine ? s.dist1 : known2 ? s.dist2 : 0};
  double scale = 1;
  const std::array<double, 3> up = LevelHeights(values, height - 2 * kBandEdge, span, scale);
  auto y = [&](size_t level) { return height - kBandEdge - up[level]; };
  const double y0 = y(0), y1 = y(1), y2 = y(2);

  // The values, in a column right of the arrow as wide as they need; a box
  // that holds no number shows as one, not as a value it does not hold.
  const String notANumber = u"（数値でない）";
  const String value1 = (oneLine ? u"間隔１・２ " : u"間隔１ ") + (known1 ? RealToText(s.dist1) : notANumber);
  const String value2 = u"間隔２ " + (known2 ? RealToText(s.dist2) : notANumber);
  const double widest = std::max(TextWidth(value1), oneLine ? 0 : TextWidth(value2));
  const double labelColumn = std::max(kLabelColumn, std::min(kLabelGap + widest, width / 2));
  const double tip = width - kSideEdge - labelColumn;

  // Along the line: the picked points, and the run-on beyond them.
  const double pickedStart = kSideEdge + kRunOnRoom + 4;
  const double pickedEnd = tip - kArrowLength - kRunOnRoom - 4;
  double runOn = 0;
  if (s.tome && !unknown.runOn && s.dist3 != 0) {
    runOn = std::clamp(s.dist3 * scale, -kRunOnRoom, kRunOnRoom);
    if (std::fabs(runOn) < kLeastRunOn) runOn = std::copysign(kLeastRunOn, s.dist3);
  }
  const double a = pickedStart - runOn;
  const double b = pickedEnd + runOn;

  const Color lineColour = PictureColour(s.col);
  const std::vector<double> dashes = PictureDashes(s.ltp);

  if (!oneLine && known1 && known2 && s.sldf) {
    const Color fill = s.sldn ? (s.sldd & 0xFFFFFF) : ListDefinesColour(s.sldc) ? PictureColour(s.sldc) : kPlainFill;
    add(PicturePart::Fill, {ShapeKind::Polygon, {{a, y1}, {b, y1}, {b, y2}, {a, y2}}, fill, {}, {}});
  }
  add(PicturePart::ReferenceLine, LineShape({kSideEdge, y0}, {tip, y0}, kReferenceColour, CentreLineDashes()));
  add(PicturePart::Arrow,
      {ShapeKind::Polygon,
       {{tip, y0}, {tip - kArrowLength, y0 - kArrowHalfWidth}, {tip - kArrowLength, y0 + kArrowHalfWidth}},
       kReferenceColour,
       {},
       {}});
  add(PicturePart::PickedPoint, {ShapeKind::Dot, {{pickedStart, y0}}, kPointColour, {}, {}});
  add(PicturePart::PickedPoint, {ShapeKind::Dot, {{pickedEnd, y0}}, kPointColour, {}, {}});

  if (known1) add(PicturePart::FirstLine, LineShape({a, y1}, {b, y1}, lineColour, dashes));
  const double labelLeft = tip + kLabelGap;
  if (oneLine) {
    add(PicturePart::FirstValue, {ShapeKind::TextLine, {{labelLeft, y1}}, kLabelColour, {}, value1});
    return picture;
  }
  if (known2) add(PicturePart::SecondLine, LineShape({a, y2}, {b, y2}, lineColour, dashes));
  if (s.tome && known1 && known2) {
    add(PicturePart::StopLine, LineShape({a, y1}, {a, y2}, lineColour, dashes));
    add(PicturePart::StopLine, LineShape({b, y1}, {b, y2}, lineColour, dashes));
  }
  double label1 = y1, label2 = y2;
  SeparateLabels(y1 < y2 ? label1 : label2, y1 < y2 ? label2 : label1, height);
  add(PicturePart::FirstValue, {ShapeKind::TextLine, {{labelLeft, label1}}, kLabelColour, {}, value1});
  add(PicturePart::SecondValue, {ShapeKind::TextLine, {{labelLeft, label2}}, kLabelColour, {}, value2});
  return picture;
}

std::vector<widgets::Shape> PictureShapes(const std::vector<PictureShape>& picture) {
  std::vector<widgets::Shape> shapes;
  shapes.reserve(picture.size());
  for (const PictureShape& p : picture) shapes.push_back(p.shape);
  return shapes;
}

String DistanceKindNote(const TLineTable& setting) {
  return setting.zusu ? u"図寸：間隔と留線出に縮尺を掛けて作図されます"
                      : u"実寸：間隔と留線出のままの長さで作図されます";
}

Color PictureColour(int32_t position) {
  // Pens 1 to 8 and the auxiliary pen: apart at a glance.
  static constexpr Color kPens[] = {Rgb(0, 160, 160), Rgb(0, 0, 0),     Rgb(0, 150, 0),
                                    Rgb(200, 150, 0), Rgb(210, 0, 210), Rgb(0, 0, 230),
                                    Rgb(0, 90, 120),  Rgb(220, 0, 0),   Rgb(240, 120, 170)};
  // The SXF colours as SXF defines them, in the list's order from position 10.
  static constexpr Color kSxf[] = {Rgb(0, 0, 0),     Rgb(255, 0, 0),    Rgb(0, 255, 0),     Rgb(0, 0, 255),
                                   Rgb(255, 255, 0), Rgb(255, 0, 255),  Rgb(0, 255, 255),   Rgb(255, 255, 255),
                                   Rgb(192, 0, 128), Rgb(192, 128, 64), Rgb(255, 128, 0),   Rgb(128, 192, 128),
                                   Rgb(0, 128, 255), Rgb(128, 64, 255), Rgb(192, 192, 192), Rgb(128, 128, 128)};
  if (!ListDefinesColour(position)) return kPlain;
  return position <= 9 ? kPens[position - 1] : kSxf[position - 10];
}

std::vector<double> PictureDashes(int32_t position) {
  // Dash, gap, dot, gap: a chain line; more dots, more of them.
  auto chain = [](double dash, int dots) {
    std::vector<double> d{dash, 3};
    for (int i = 0; i < dots; ++i) d.insert(d.end(), {1.5, 3});
    return d;
  };
  // Short chains: a dash with one or two short dashes and dots between.
  auto shortChain = [](int dots, int shortDashes) {
    std::vector<double> d{8, 2};
    for (int i = 0; i < shortDashes; ++i) d.insert(d.end(), {3, 2});
    for (int i = 0; i < dots; ++i) d.insert(d.end(), {1, 2});
    return d;
  };
  auto doubled = [](std::vector<double> d) {
    for (double& v : d) v *= 2;
    return d;
  };
  switch (position) {
    case 2: return {6, 3};        // 点線1
    case 3: return {3, 3};        // 点線2
    case 4: return {1, 2};        // 点線3
    case 5: return chain(10, 1);  // 一点鎖線1
    case 6: return chain(16, 1);  // 一点鎖線2
    case 7: return chain(10, 2);  // 二点鎖線1
    case 8: return chain(16, 2);  // 二点鎖線2
    case 9:
      return {2, 3};  // 補助線種
    // 10 to 14, ランダム線: a wavering line, drawn plainly.
    case 15: return doubled({6, 3});
    case 16: return doubled({3, 3});
    case 17: return doubled({1, 2});
    case 18: return doubled(chain(10, 1));
    case 20: return {6, 3};            // SXF/破線
    case 21: return {6, 6};            // 跳び破線
    case 22: return chain(20, 1);      // 一点長鎖線
    case 23: return chain(20, 2);      // 二点長鎖線
    case 24: return chain(20, 3);      // 三点長鎖線
    case 25: return {1, 2};            // 点線
    case 26: return chain(12, 1);      // 一点鎖線
    case 27: return chain(12, 2);      // 二点鎖線
    case 28: return shortChain(1, 0);  // 一点短鎖線
    case 29: return shortChain(1, 1);  // 一点二短鎖線
    case 30: return shortChain(2, 0);  // 二点短鎖線
    case 31: return shortChain(2, 1);  // 二点二短鎖線
    case 32: return shortChain(3, 0);  // 三点短鎖線
    case 33: return shortChain(3, 1);  // 三点二短鎖線
    default: return {};                // the current type, 実線, reserved and user-defined types
  }
}
