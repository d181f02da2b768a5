// The picture of a line setting: what it shows for the setting's sides,
// distances, run-on, stop lines and fill, and that it always fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SettingPicture.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace {

constexpr double kWidth = 372;
constexpr double kHeight = 80;

using widgets::Shape;

std::string U8(const String& s) { return TextToUtf8(s); }

std::vector<Shape> Parts(const std::vector<PictureShape>& picture, PicturePart part) {
  std::vector<Shape> found;
  for (const PictureShape& p : picture)
    if (p.part == part) found.push_back(p.shape);
  return found;
}

// Which side of the reference line a line at height `y` lies on, as the
// picture shows it: 1 above, -1 below, 0 on it.
int Side(double y, double referenceY) { return y < referenceY ? 1 : y > referenceY ? -1 : 0; }

int Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

TEST(SettingPicture, ShowsWhatTheSettingDraws) {
  struct Case {
    TLineTable setting;  // its comment says what it shows
    int side1, side2;    // 1 above the reference line, -1 below, 0 on it
    bool twoLines, stopLines, fill;
    int runOn;  // the lines run past the picked points (1), stop at them (0) or short of them (-1)
    bool toScale;
  } cases[] = {
      {{.Comment = u"a wall on the line", .dist1 = 75, .dist2 = -75}, 1, -1, true, false, false, 0, true},
      {{.Comment = u"the sides follow the signs", .dist1 = -20, .dist2 = 60}, -1, 1, true, false, false, 0, true},
      {{.Comment = u"one face on the line", .dist1 = 0, .dist2 = 150}, 0, 1, true, false, false, 0, true},
      {{.Comment = u"a band beside the line", .dist1 = -100, .dist2 = -300}, -1, -1, true, false, false, 0, true},
      {{.Comment = u"stop lines", .dist1 = 75, .dist2 = -75, .tome = true}, 1, -1, true, true, false, 0, true},
      {{.Comment = u"stop lines and a run-on", .dist1 = 75, .dist2 = -75, .dist3 = 30, .tome = true},
       1,
       -1,
       true,
       true,
       false,
       1,
       true},
      {{.Comment = u"a negative run-on", .dist1 = 75, .dist2 = -75, .dist3 = -30, .tome = true},
       1,
       -1,
       true,
       true,
       false,
       -1,
       true},
      {{.Comment = u"a run-on without stop lines does nothing", .dist1 = 75, .dist2 = -75, .dist3 = 30},
       1,
       -1,
       true,
       false,
       false,
       0,
       true},
      {{.Comment = u"a run-on far longer than the band still shows",
        .dist1 = 1,
        .dist2 = -1,
        .dist3 = 5000,
        .tome = true},
       1,
       -1,
       true,
       true,
       false,
       1,
       true},
      {{.Comment = u"a fill", .dist1 = 90, .dist2 = -90, .tome = true, .sldf = true}, 1, -1, true, true, true, 0, true},
      {{.Comment = u"equal distances draw one line", .dist1 = 75, .dist2 = 75, .dist3 = 20, .tome = true, .sldf = true},
       1,
       1,
       false,
       false,
       false,
       1,
       true},
      {{.Comment = u"both on the line", .dist1 = 0, .dist2 = 0, .tome = true}, 0, 0, false, false, false, 0, true},
      {{.Comment = u"a large band", .dist1 = 30000, .dist2 = -30000, .sldf = true}, 1, -1, true, false, true, 0, true},
      {{.Comment = u"a tiny band", .dist1 = 0.001, .dist2 = -0.002}, 1, -1, true, false, false, 0, true},
      {{.Comment = u"a long value", .dist1 = 6000, .dist2 = -12345.6789012345}, 1, -1, true, false, false, 0, true},
      {{.Comment = u"a tiny band far from the line", .dist1 = 1000, .dist2 = 1000.0001, .tome = true, .sldf = true},
       1,
       1,
       true,
       true,
       true,
       0,
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(U8(k.setting.Comment));
    const TLineTable& s = k.setting;
    const std::vector<PictureShape> picture = SettingPicture(s, kWidth, kHeight);

    // Everything inside the picture; a label's middle at least half a line
    // of text from the top and the bottom.
    for (const PictureShape& p : picture)
      for (const widgets::Point& at : p.shape.points) {
        EXPECT_GE(at.x, 0);
        EXPECT_LE(at.x, kWidth);
        const double edge = p.shape.kind == widgets::ShapeKind::TextLine ? 7 : 0;
        EXPECT_GE(at.y, edge);
        EXPECT_LE(at.y, kHeight - edge);
      }

    // The reference line, left to right, with its arrow at the end and the
    // two picked points on it.
    const std::vector<Shape> reference = Parts(picture, PicturePart::ReferenceLine);
    ASSERT_EQ(reference.size(), 1u);
    const widgets::Point start = reference[0].points[0], end = reference[0].points[1];
    EXPECT_EQ(start.y, end.y);
    EXPECT_LT(start.x, end.x);
    const double y0 = start.y;
    const std::vector<Shape> arrow = Parts(picture, PicturePart::Arrow);
    ASSERT_EQ(arrow.size(), 1u);
    ASSERT_EQ(arrow[0].points.size(), 3u);
    EXPECT_EQ(arrow[0].points[0].x, end.x);
    EXPECT_EQ(arrow[0].points[0].y, y0);
    for (const widgets::Point& corner : arrow[0].points) EXPECT_LE(corner.x, end.x);
    const std::vector<Shape> picked = Parts(picture, PicturePart::PickedPoint);
    ASSERT_EQ(picked.size(), 2u);
    const double p = picked[0].points[0].x, q = picked[1].points[0].x;
    EXPECT_EQ(picked[0].points[0].y, y0);
    EXPECT_EQ(picked[1].points[0].y, y0);
    EXPECT_LT(start.x, p);
    EXPECT_LT(p, q);
    EXPECT_LT(q, end.x);

    // The lines: on their sides, to scale, as long as the run-on makes them.
    const std::vector<Shape> first = Parts(picture, PicturePart::FirstLine);
    const std::vector<Shape> second = Parts(picture, PicturePart::SecondLine);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), k.twoLines ? 1u : 0u);
    const double a = first[0].points[0].x, b = first[0].points[1].x, y1 = first[0].points[0].y;
    EXPECT_EQ(first[0].points[1].y, y1);
    EXPECT_EQ(Side(y1, y0), k.side1);
    EXPECT_EQ(Sign(p - a), k.runOn);
    EXPECT_EQ(Sign(b - q), k.runOn);
    EXPECT_NEAR(p - a, b - q, 1e-9) << "the same run-on at both ends";
    double y2 = y1;
    if (k.twoLines) {
      y2 = second[0].points[0].y;
      EXPECT_EQ(second[0].points[0].x, a);
      EXPECT_EQ(second[0].points[1].x, b);
      EXPECT_EQ(second[0].points[1].y, y2);
      EXPECT_EQ(Side(y2, y0), k.side2);
      EXPECT_GE(std::fabs(y1 - y2), kLeastLineGap) << "a band shows as two lines";
      if (k.toScale && s.dist1 != 0 && s.dist2 != 0) {
        EXPECT_NEAR((y0 - y1) / (y0 - y2), s.dist1 / s.dist2, 1e-9);
      }
    }
    if (k.toScale && !(s.dist1 == 0 && s.dist2 == 0)) {
      // The largest distance between the three levels fills the band.
      const double top = std::min({y0, y1, y2}), bottom = std::max({y0, y1, y2});
      EXPECT_GT(bottom - top, kHeight / 2);
    }
    if (k.runOn != 0 && k.toScale) {
      const double levels = std::max({y0, y1, y2}) - std::min({y0, y1, y2});
      const double span = std::max({0.0, s.dist1, s.dist2}) - std::min({0.0, s.dist1, s.dist2});
      EXPECT_NEAR(std::fabs(p - a), std::min(std::fabs(s.dist3) * levels / span, kRunOnRoom), 1e-9);
    }

    // Stop lines across both lines at their ends, and the solid between them.
    const std::vector<Shape> stops = Parts(picture, PicturePart::StopLine);
    ASSERT_EQ(stops.size(), k.stopLines ? 2u : 0u);
    for (size_t i = 0; i < stops.size(); ++i) {
      const double x = i == 0 ? a : b;
      EXPECT_EQ(stops[i].points[0].x, x);
      EXPECT_EQ(stops[i].points[1].x, x);
      EXPECT_EQ(stops[i].points[0].y, y1);
      EXPECT_EQ(stops[i].points[1].y, y2);
    }
    const std::vector<Shape> fill = Parts(picture, PicturePart::Fill);
    ASSERT_EQ(fill.size(), k.fill ? 1u : 0u);
    if (k.fill) {
      ASSERT_EQ(fill[0].points.size(), 4u);
      EXPECT_EQ(fill[0].points[0].x, a);
      EXPECT_EQ(fill[0].points[0].y, y1);
      EXPECT_EQ(fill[0].points[2].x, b);
      EXPECT_EQ(fill[0].points[2].y, y2);
      EXPECT_EQ(picture.front().part, PicturePart::Fill) << "the lines are drawn over the solid";
    }

    // The values beside the lines, apart enough to be read, with room for
    // their text in the dialog's font (ideographs 13 pixels wide, digits 7).
    for (PicturePart part : {PicturePart::FirstValue, PicturePart::SecondValue})
      for (const Shape& label : Parts(picture, part)) {
        double room = 0;
        for (char16_t c : label.text) room += c >= 0x2E80 ? 13 : 7;
        EXPECT_LE(label.points[0].x + room, kWidth) << U8(label.text);
      }
    const std::vector<Shape> value1 = Parts(picture, PicturePart::FirstValue);
    const std::vector<Shape> value2 = Parts(picture, PicturePart::SecondValue);
    ASSERT_EQ(value1.size(), 1u);
    ASSERT_EQ(value2.size(), k.twoLines ? 1u : 0u);
    EXPECT_GT(value1[0].points[0].x, end.x);
    if (k.twoLines) {
      EXPECT_EQ(U8(value1[0].text), "間隔１ " + U8(RealToText(s.dist1)));
      EXPECT_EQ(U8(value2[0].text), "間隔２ " + U8(RealToText(s.dist2)));
      EXPECT_GE(std::fabs(value1[0].points[0].y - value2[0].points[0].y), 14);
      EXPECT_EQ(value1[0].points[0].y < value2[0].points[0].y, y1 < y2) << "each beside its own line";
    } else {
      EXPECT_EQ(U8(value1[0].text), "間隔１・２ " + U8(RealToText(s.dist1)));
    }
  }
}

// Lines take the setting's colour and line type; the solid its list colour
// or the free one. The host's current colour and type are drawn plainly.
TEST(SettingPicture, LinesAndSolidTakeTheSettingsColoursAndLineType) {
  struct Case {
    TLineTable setting;  // its comment says what it shows
    widgets::Color line;
    bool broken;
    widgets::Color fill;
  } cases[] = {
      {{.Comment = u"current colour and type", .dist1 = 1, .dist2 = 2, .sldf = true},
       widgets::Rgb(0, 0, 0),
       false,
       widgets::Rgb(176, 176, 176)},
      {{.Comment = u"SXF red, a dashed line, an SXF blue solid",
        .dist1 = 1,
        .dist2 = 2,
        .col = 11,
        .ltp = 20,
        .sldf = true,
        .sldc = 13},
       widgets::Rgb(255, 0, 0),
       true,
       widgets::Rgb(0, 0, 255)},
      {{.Comment = u"the free colour wins over the list's",
        .dist1 = 1,
        .dist2 = 2,
        .col = 12,
        .ltp = 5,
        .sldf = true,
        .sldc = 13,
        .sldn = true,
        .sldd = 12632256},
       widgets::Rgb(0, 255, 0),
       true,
       widgets::Rgb(192, 192, 192)},
      {{.Comment = u"a free colour with higher bits set shows its low 24",
        .dist1 = 1,
        .dist2 = 2,
        .sldf = true,
        .sldn = true,
        .sldd = 0x7F00FF00},
       widgets::Rgb(0, 0, 0),
       false,
       widgets::Rgb(0, 255, 0)},
      {{.Comment = u"a user-defined SXF colour and a position off the list, drawn plainly",
        .dist1 = 1,
        .dist2 = 2,
        .col = 30,
        .sldf = true,
        .sldc = -1},
       widgets::Rgb(0, 0, 0),
       false,
       widgets::Rgb(176, 176, 176)},
      {{.Comment = u"positions off the lists", .dist1 = 1, .dist2 = 2, .col = -1, .ltp = 300},
       widgets::Rgb(0, 0, 0),
       false,
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(U8(k.setting.Comment));
    const std::vector<PictureShape> picture = SettingPicture(k.setting, kWidth, kHeight);
    for (PicturePart part : {PicturePart::FirstLine, PicturePart::SecondLine}) {
      const std::vector<Shape> line = Parts(picture, part);
      ASSERT_EQ(line.size(), 1u);
      EXPECT_EQ(line[0].color, k.line);
      EXPECT_EQ(!line[0].dashes.empty(), k.broken);
    }
    const std::vector<Shape> fill = Parts(picture, PicturePart::Fill);
    ASSERT_EQ(fill.size(), k.setting.sldf ? 1u : 0u);
    if (k.setting.sldf) {
      EXPECT_EQ(fill[0].color, k.fill);
    }
  }
}

// Each line type the list names by its look is drawn broken, and the
// different kinds differently; every pattern has something to draw.
TEST(SettingPicture, LineTypesThatTheListNamesByTheirLookAreDrawnApart) {
  const int32_t named[] = {2,  3,  4,  5,  6,  7,  8,  9,  15, 16, 17, 18, 20,
                           21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
  std::vector<std::vector<double>> seen;
  for (int32_t position : named) {
    const std::vector<double> dashes = PictureDashes(position);
    ASSERT_FALSE(dashes.empty()) << position;
    EXPECT_EQ(dashes.size() % 2, 0u) << position;
    for (double d : dashes) EXPECT_GT(d, 0) << position;
    seen.push_back(dashes);
  }
  // Synonyms of the host's and SXF's names may share a look; the chains
  // with one, two and three dots may not.
  EXPECT_NE(PictureDashes(22), PictureDashes(23));
  EXPECT_NE(PictureDashes(23), PictureDashes(24));
  EXPECT_NE(PictureDashes(28), PictureDashes(30));
  EXPECT_NE(PictureDashes(30), PictureDashes(32));
  EXPECT_NE(PictureDashes(2), PictureDashes(4));
  for (int32_t plain : {0, 1, 10, 14, 19, 34, 35, 50, -1, 51}) EXPECT_TRUE(PictureDashes(plain).empty()) << plain;
}

TEST(SettingPicture, TheNoteSaysWhetherTheDistancesArePaperSizes) {
  TLineTable s;
  EXPECT_EQ(U8(DistanceKindNote(s)), "実寸：間隔と留線出のままの長さで作図されます");
  s.zusu = true;
  EXPECT_EQ(U8(DistanceKindNote(s)), "図寸：間隔と留線出に縮尺を掛けて作図されます");
}

}  // namespace
