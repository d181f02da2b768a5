// Records that span lines or depend on earlier ones: polylines, dimensions,
// texts with their text kind, and solids reduced to fewer points.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "StoreProbe.h"
#include "exchange/JwwGaibu.h"

namespace {

// Checks records whose meaning depends on earlier lines, and solids whose points coincide. Read
// passes lines through the probe `w` into the store `g`, where an open polyline, a begun dimension
// and the working attributes last from one line to the next. The order of the lines is therefore
// part of each test. CurveNumbers gathers the polyline numbers of the stored lines, so a whole
// sequence compares in one assertion.
class ReaderShapes : public ::testing::Test {
 protected:
  void Read(std::initializer_list<const char16_t*> lines) {
    for (const char16_t* l : lines) w.ReadLine(l);
  }
  // Goes through the lines in the order they were read. A dimension keeps its line inside itself,
  // so that line does not appear here.
  std::vector<int32_t> CurveNumbers() const {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < g.EntLineN; ++i) v.push_back(g.EntLine[i].CrvNo);
    return v;
  }
  TJGdata g;
  TJGdataProbe w{g};
};

TEST_F(ReaderShapes, LinesAfterPlShareACurveNumberUntilSomethingEndsIt) {
  Read({u"pl", u"0 0 1 0", u"1 0 1 1", u"1 1 0 1", u"#", u"0 0 5 5",  // 1 1 1 0
        u"pl", u"0 0 1 0", u"lc2", u"1 0 1 1",                        // 2 0: an attribute record ends it
        u"pl", u"0 0 1 0", u"ci 0 0 1", u"1 0 1 1",                   // 3 0: so does any other entity
        u"pl", u"z1", u"hhp2", u"0 0 1 0", u"1 0 1 1",                // 4 4: flags and points do not
        u"pl", u"0 0 1 0", u"msg", u"0 0 1 0", u"cs 0 0 1 0 \"1", u"1 1 2 2"});  // 5, then a dimension
  // 0 marks a line outside a polyline. The last group gives just 5 and 0, because the line after
  // msg went into the dimension.
  EXPECT_EQ(CurveNumbers(), (std::vector<int32_t>{1, 1, 1, 0, 2, 0, 3, 0, 4, 4, 5, 0}));
  EXPECT_EQ(g.EntLine[8].att.Attr, 1);
  EXPECT_EQ(g.EntLine[9].att.Attr, 0);
  // Ending a polyline does not reset the counter; it still holds the number given by the fifth pl.
  EXPECT_EQ(w.CrvNo, 5);
}

TEST_F(ReaderShapes, ADimensionIsMsgItsLineAndItsCsText) {
  // Each part takes the attributes in effect when its own record is read: the line gets colour 4,
  // the dimension gets colour 5 at its cs, and the 3 set before msg shows up nowhere. The cs
  // closes the dimension, so the last four numbers are a plain line.
  Read({u"lc3", u"msg", u"lc4", u"z2", u"0 0 10 0", u"lc5", u"cn2", u"cs 5 1 1 0 \"10", u"0 0 7 7"});
  ASSERT_EQ(g.EntN, 2) << "the dimension and the line after it";
  EXPECT_EQ(g.EntNo[0].yn, kKindDim);
  EXPECT_EQ(g.EntDimN, 1);
  EXPECT_EQ(g.EntLineN, 1);
  const TJwwEntDim& d = g.EntDim[0];
  EXPECT_EQ(d.att.Col, 5);
  EXPECT_EQ(d.att.Attr, 0) << "the flag went to the dimension's line";
  EXPECT_EQ(d.lin.att.Col, 4);
  EXPECT_EQ(d.lin.att.Attr, 2);
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ((std::array{d.lin.x1, d.lin.y1, d.lin.x2, d.lin.y2}), (std::array{0.0, 0.0, 10.0, 0.0}));
  // The number tells the text keyword: cs is 2 here, and the tests below expect 0 for ch, 4 for
  // co, 6 for ct and 9 for c2.
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.st, u"10");
  EXPECT_EQ(d.txt.cn, 2);
  EXPECT_EQ(d.txt.att.Col, g.Mojisyu[2].mc);
  EXPECT_EQ(d.txt.x1, 5.0);
  EXPECT_EQ(g.EntLine[0].x2, 7.0);

  // Without a line the dimension takes what the scratch line holds; any other
  // text keyword after msg is a plain text, and it ends the dimension.
  TJGdata h;
  TJGdataProbe hw(h);
  for (const char16_t* l : {u"msg", u"cs 1 1 1 0 \"a", u"msg", u"ch 1 1 1 0 \"b", u"cs 1 1 1 0 \"c"}) hw.ReadLine(l);
  ASSERT_EQ(h.EntDimN, 1);
  EXPECT_EQ(h.EntDim[0].lin.x2, 1.0);
  EXPECT_EQ(h.EntDim[0].lin.att.Ltp, 1);
  ASSERT_EQ(h.EntTextN, 2);
  EXPECT_EQ(h.EntText[0].no, 0);
  // This is the last cs: the ch before it ended the dimension, so it is stored as a plain text.
  EXPECT_EQ(h.EntText[1].no, 2);
  EXPECT_FALSE(hw.DimFl);
}

TEST_F(ReaderShapes, TextsTakeTheirKindsSizesAndColour) {
  Read({u"hcw 1 2 3 4 5 6 7 8 9 10", u"hcc 11 12 13 14 15 16 17 18 19 20", u"lc6", u"cn3", u"cc4",
        u"cn\"$ＭＳ 明朝", u"ct 1 2 0 1 \"two  words \"quoted\"",
        u"cn0 1.5 2.5 0.5 7", u"c2 1 2 3 4 x", u"cn11", u"co 0 0 1 0 y"});
  ASSERT_EQ(g.EntTextN, 3);
  const TJwwEntText& t = g.EntText[0];
  EXPECT_EQ(t.no, 6);
  EXPECT_EQ(t.cc, 4);
  EXPECT_EQ(t.cn, 3);
  EXPECT_EQ(t.mw, 3.0);
  EXPECT_EQ(t.mh, 3.0) << "text kind 3's default height";
  EXPECT_EQ(t.att.Col, 13) << "the text kind's colour, not the line colour";
  EXPECT_EQ((std::array{t.x1, t.y1, t.x2, t.y2}), (std::array{1.0, 2.0, 0.0, 1.0}));
  EXPECT_EQ(t.fo, u"ＭＳ 明朝");
  // All that follows the first quote is kept as it stands, with the double blank and the later
  // quotes.
  EXPECT_EQ(t.st, u"two  words \"quoted\"");
  const TJwwEntText& free = g.EntText[1];
  EXPECT_EQ(free.no, 9);
  EXPECT_EQ(free.cn, 0);
  EXPECT_EQ((std::array{free.mw, free.mh, free.md}), (std::array{1.5, 2.5, 0.5}));
  EXPECT_EQ(free.att.Col, 7);
  // Without a quote the text is simply the token after the four coordinates.
  EXPECT_EQ(free.st, u"x");
  const TJwwEntText& odd = g.EntText[2];
  EXPECT_EQ(odd.no, 4);
  // The odd kind number is stored unchanged; just the sizes and the colour fall back to those of
  // the last cn0.
  EXPECT_EQ(odd.cn, 11);
  EXPECT_EQ(odd.mw, 1.5) << "a kind outside 1 to 10 takes the free size in effect";
  EXPECT_EQ(odd.att.Col, 7);
  EXPECT_EQ(odd.att.Ltp, 1);
}

TEST_F(ReaderShapes, SolidsWithCoincidentPointsAreStoredWithFewer) {
  // `points` lists the coordinates that must remain, in order. Of two coinciding points the
  // earlier one stays. x and y are compared separately: (1e-12, -1e-12) is about 1.4e-12 away from
  // the origin, yet it still merges with it.
  struct Case {
    const char16_t* line;
    int32_t kind;
    std::vector<double> points;
  } cases[] = {
      {u"sl 0 0 1 0", kKindSolid2, {0, 0, 1, 0}},
      {u"sl 0 0 0 0 5 5", kKindSolid2, {0, 0, 5, 5}},                 // P1 = P2
      {u"sl 0 0 5 5 5 5", kKindSolid2, {0, 0, 5, 5}},                 // P2 = P3
      {u"sl 0 0 5 5 0 0", kKindSolid3, {0, 0, 5, 5, 0, 0}},           // P1 = P3 is not tested
      {u"sl 1 1 2 2 3 3", kKindSolid3, {1, 1, 2, 2, 3, 3}},
      {u"sl 1 1 1 1 1 1 1 1", kKindSolid2, {1, 1, 1, 1}},             // all four
      {u"sl 0 0 0 0 0 0 9 9", kKindSolid2, {0, 0, 9, 9}},             // P1 = P2 = P3
      {u"sl 0 0 5 5 5 5 5 5", kKindSolid2, {0, 0, 5, 5}},             // P2 = P3 = P4
      {u"sl 0 0 0 0 5 5 5 5", kKindSolid2, {0, 0, 5, 5}},             // P1 = P2, P3 = P4
      {u"sl 0 0 1 0 1 1 0 0", kKindSolid3, {0, 0, 1, 0, 1, 1}},       // P4 = P1
      {u"sl 0 0 1 0 1 1 1 0", kKindSolid3, {0, 0, 1, 0, 1, 1}},       // P4 = P2
      {u"sl 0 0 1 0 1 1 1 1", kKindSolid3, {0, 0, 1, 0, 1, 1}},       // P4 = P3
      {u"sl 0 0 1 0 0 0 0 1", kKindSolid3, {0, 0, 1, 0, 0, 1}},       // P3 = P1
      {u"sl 0 0 1 0 1 0 0 1", kKindSolid3, {0, 0, 1, 0, 0, 1}},       // P3 = P2
      {u"sl 0 0 0 0 1 0 1 1", kKindSolid3, {0, 0, 1, 0, 1, 1}},       // P2 = P1 alone
      {u"sl 0 0 1 0 1 1 0 1", kKindSolid4, {0, 0, 1, 0, 1, 1, 0, 1}},
      {u"sl 0 0 1e-12 -1e-12 1 1 0 1", kKindSolid3, {0, 0, 1, 1, 0, 1}},  // within 1e-12
      {u"sl 0 0 2e-12 0 1 1 0 1", kKindSolid4, {0, 0, 2e-12, 0, 1, 1, 0, 1}},
      {u"sl 0 0 1 0 1 1 0 1 9 9", kKindSolid4, {0, 0, 1, 0, 1, 1, 0, 1}},  // further tokens ignored
  };
  // With lc10 the value 255 becomes the solid colour, so every case below must carry both the 10
  // and the 255.
  Read({u"lc10 255"});
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.line));
    // All cases share one store, so the count before the line is also the index of the solid it
    // adds.
    const int32_t before = g.EntN;
    w.ReadLine(c.line);
    ASSERT_EQ(g.EntN, before + 1) << "exactly one solid";
    const TJwwEntNo e = g.EntNo[before];
    // This has to stop the test on a mismatch, because `e.no` is an index into the array of this
    // one kind and would be wrong for another.
    ASSERT_EQ(e.yn, c.kind);
    std::vector<double> got;
    TJwwEntAttr att;
    int32_t color = 0;
    if (c.kind == kKindSolid2) {
      const TJwwEntSld2& s = g.EntSld2[e.no];
      got = {s.x1, s.y1, s.x2, s.y2};
      att = s.att, color = s.Color;
    } else if (c.kind == kKindSolid3) {
      const TJwwEntSld3& s = g.EntSld3[e.no];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
      att = s.att, color = s.Color;
    } else {
      const TJwwEntSld4& s = g.EntSld4[e.no];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
      att = s.att, color = s.Color;
    }
    // The comparison is exact, so merging must not round or average the points: 2e-12 has to come
    // back as 2e-12.
    EXPECT_EQ(got, c.points);
    EXPECT_EQ(att.Col, 10);
    EXPECT_EQ(color, 255);
  }
}

}  // namespace
