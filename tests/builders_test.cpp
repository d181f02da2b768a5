// Building entities in memory: the setters' normalising, the adders' refusals
// and adjustments, and what each new record is stamped with.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StoreProbe.h"
#include "exchange/JwwGaibu.h"
#include "util/Numbers.h"

namespace {

// Every count of the store, drawing order first.
int32_t AllCounts(const TJGdata& g) {
  // EntN is added to the counts by kind, so the sum is 0 only if neither the drawing order nor a
  // kind's array gained a record; a single added line would already give 2.
  return g.EntN + g.EntLineN + g.EntCircN + g.EntArcN + g.EntTextN + g.EntPntN + g.EntMarkN + g.EntDimN +
         g.EntBlkN + g.EntSld2N + g.EntSld3N + g.EntSld4N + g.EntSldCN + g.EntSldEN + g.EntSldON + g.EntSldGN;
}

// Compares field by field with EXPECT, not ASSERT, so one run reports all the fields that differ.
void ExpectAtt(const TJwwEntAttr& a, const TJwwEntAttr& want) {
  EXPECT_EQ(a.IPNo, want.IPNo);
  EXPECT_EQ(a.LGrp, want.LGrp);
  EXPECT_EQ(a.Lay, want.Lay);
  EXPECT_EQ(a.Col, want.Col);
  EXPECT_EQ(a.Ltp, want.Ltp);
  EXPECT_EQ(a.Wid, want.Wid);
  EXPECT_EQ(a.Attr, want.Attr);
}

struct IntCase {
  int32_t in;
  int32_t want;
};

// The setters are called on g and their results read through the probe w, which looks at the same
// store's building values.
TEST(BuilderSetters, NormaliseWidthTextMbsSolidColourAndFlags) {
  TJGdata g;
  TJGdataProbe w(g);
  g.CurWid = 7;
  // -1 stands for the host's current width, here 7. 30000 is the largest width kept; 30001 and -2
  // become 0 instead of being clamped to the nearest limit.
  for (IntCase c : {IntCase{-1, 7}, {30000, 30000}, {30001, 0}, {-2, 0}, {0, 0}}) {
    g.A_Wid(c.in);
    EXPECT_EQ(w.Wid, c.want) << "A_Wid " << c.in;
  }
  // 8 is the last value kept; 9 and -1 fall back to 0.
  for (IntCase c : {IntCase{9, 0}, {-1, 0}, {8, 8}, {3, 3}}) {
    g.A_Mbs(c.in);
    EXPECT_EQ(w.Mbs, c.want) << "A_Mbs " << c.in;
  }
  // Flag 4 only counts without flag 5; bits from 32 up are dropped.
  for (IntCase c : {IntCase{24, 16}, {8, 8}, {32, 0}, {31, 23}, {7, 7}, {40, 8}}) {
    // Flag 4 is worth 8 and flag 5 is worth 16. So 24 = 16 + 8 loses the 8 and gives 16, and 31
    // gives 23, while 40 = 32 + 8 loses the 32 and keeps the 8.
    g.A_Attr(c.in);
    EXPECT_EQ(w.Attr, c.want) << "A_Attr " << c.in;
  }
  // A solid's colour must fit in 24 bits: 16777215 is the largest kept, and a value outside
  // becomes 0. The public aSCol has to follow the building value.
  for (IntCase c : {IntCase{-5, 0}, {16777216, 0}, {16777215, 16777215}, {255, 255}}) {
    g.A_SCol(c.in);
    EXPECT_EQ(w.SlCol, c.want) << "A_SCol " << c.in;
    EXPECT_EQ(g.aSCol, c.want);
  }
  // A component over 255 counts as 0 and is not cut to 255: red 300 disappears, leaving green 10 *
  // 256 and blue 20 * 65536. Red is the lowest byte.
  g.A_SColRGB(300, 10, 20);
  EXPECT_EQ(w.SlCol, 10 * 256 + 20 * 65536);
  EXPECT_EQ(g.aSCol, 10 * 256 + 20 * 65536);
}

TEST(BuilderSetters, MapUserIndexesOnlyInModeOne) {
  TJGdata g;
  TJGdataProbe w(g);
  g.CurCol = 4;
  // In mode 1 the user's index is mapped, 12 to 103, and aCol receives the matching display
  // colour.
  g.A_Col(12, 1);
  EXPECT_EQ(w.Col, 103);
  EXPECT_EQ(g.aCol, RGBPack(0, 255, 0));
  // Index 0 in mode 1 means the host's current colour, so CurCol's 4 is stored.
  g.A_Col(0, 1);
  EXPECT_EQ(w.Col, 4);
  // In mode 2 the number is stored as given, and aCol goes back to 0.
  g.A_Col(12, 2);
  EXPECT_EQ(w.Col, 12);
  EXPECT_EQ(g.aCol, 0);
  g.A_Ltp(12, 1);
  EXPECT_EQ(w.Ltp, 13);
  g.A_Ltp(12, 0);
  EXPECT_EQ(w.Ltp, 12);
  // The point colour has its own field, PtCol, but writes its display colour to the same aCol that
  // A_Col uses. Index 3 stays 3 even in mode 1.
  g.A_PCol(3, 1);
  EXPECT_EQ(w.PtCol, 3);
  EXPECT_EQ(g.aCol, RGBPack(0, 192, 0));
  // Layer groups and layers are taken unchecked.
  g.A_LGrp(99);
  g.A_Lay(-4);
  EXPECT_EQ(w.LGrp, 99);
  EXPECT_EQ(w.Lay, -4);
}

TEST(BuilderSetters, FontAndTextKindFallBackToTheHostsCurrentOnes) {
  TJGdata g;
  TJGdataProbe w(g);
  g.CurFont = u"<Host>";
  g.A_Font(u"abc");
  EXPECT_EQ(w.Font, u"abc");
  g.A_Font(u"");
  EXPECT_EQ(w.Font, u"<Host>");
  // Sets a real name again first; otherwise the font would still be the host's from the step
  // before and the check on "<>" would prove nothing.
  g.A_Font(u"abc");
  g.A_Font(u"<>");
  EXPECT_EQ(w.Font, u"<Host>");

  g.CurMjs = 0;
  g.CurMjsW = 4.5;
  g.CurMjsH = 5.5;
  g.CurMjsD = 0.25;
  g.CurMjsC = 6;
  // Kind 11 is out of range, so the host's current kind is taken. As that is 0, a free size, the
  // host's width, height, spacing and colour come with it and the arguments 1, 1, 1 and 2 are
  // ignored.
  g.A_Mjs(11, 1, 1, 1, 2, 0);
  EXPECT_EQ(w.Mjs, 0);
  EXPECT_EQ(w.MjsW, 4.5);
  EXPECT_EQ(w.MjsH, 5.5);
  EXPECT_EQ(w.MjsD, 0.25);
  EXPECT_EQ(w.MjsC, 6);
  EXPECT_EQ(g.aCol, g.GetColorDisp(6));

  g.CurMjs = 3;
  // The fallback now lands on kind 3, not 0, so the width and colour passed in are used: width
  // 1.5, and colour 10 mapped by mode 1 to 101.
  g.A_Mjs(-1, 1.5, 2.5, 0.5, 10, 1);
  EXPECT_EQ(w.Mjs, 3);
  EXPECT_EQ(w.MjsW, 1.5);
  EXPECT_EQ(w.MjsC, 101);
}

// A named call that must leave the store empty; the name is printed when it doesn't.
struct Refusal {
  const char* what;
  std::function<void(TJGdata&)> add;
};

TEST(BuilderAdders, DegenerateGeometryAddsNothing) {
  const TJwwEntAttr at{1, 2, 3, 4, 5, 6, 1};
  // The tolerance is 1e-10, and a radius exactly at it is refused. For solids of four, equal
  // opposite corners are refused, while one pair of equal neighbours gives a triangle, as
  // SolidOfFourReducesLikeTheHostDoes shows.
  const Refusal cases[] = {
      {"line, same ends", [](TJGdata& g) { g.A_Line(1, 1, 1, 1); }},
      {"line, ends below the tolerance", [](TJGdata& g) { g.A_Line(0, 0, 0.5e-10, -0.5e-10); }},
      {"line, explicit", [&](TJGdata& g) { g.A_Line(at, 2, 2, 2, 2); }},
      {"circle, radius at the tolerance", [](TJGdata& g) { g.A_Circle(0, 0, 1e-10); }},
      {"circle, radius 0", [](TJGdata& g) { g.A_Circle(0, 0, 0); }},
      {"circle, negative radius", [](TJGdata& g) { g.A_Circle(0, 0, -5); }},
      {"arc, radius at the tolerance", [](TJGdata& g) { g.A_Arc(0, 0, 1e-10, 0, 90, 1, 0); }},
      {"text, zero direction", [](TJGdata& g) { g.A_Text(0, 0, 0, 0, 0, u"A"); }},
      {"text, direction within the tolerance", [](TJGdata& g) { g.A_Text(0, 0, 0, 1e-10, -1e-10, u"A"); }},
      {"text, blanks only", [](TJGdata& g) { g.A_Text(0, 0, 0, 1, 0, u" \u3000\t "); }},
      {"text, empty", [&](TJGdata& g) { g.A_Text(at, 0, 0, 0, 1, 0, u""); }},
      {"dimension, degenerate line", [](TJGdata& g) { g.A_Dim(3, 3, 3, 3, 0, 0, 1, 0, u"x"); }},
      {"dimension, zero text direction", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 0, 0, 0, 0, u"x"); }},
      {"solid2, same points", [](TJGdata& g) { g.A_Solid2(1, 2, 1, 2); }},
      {"solid3, P3 = P1", [](TJGdata& g) { g.A_Solid3(0, 0, 10, 0, 0, 0); }},
      {"solid3, P2 = P3", [](TJGdata& g) { g.A_Solid3(0, 0, 10, 0, 10, 0); }},
      {"solid4, P1 = P3", [](TJGdata& g) { g.A_Solid4(0, 0, 10, 0, 0, 0, 0, 10); }},
      {"solid4, P2 = P4", [](TJGdata& g) { g.A_Solid4(0, 0, 10, 0, 10, 10, 10, 0); }},
      {"solid4, three corners together", [](TJGdata& g) { g.A_Solid4(0, 0, 0, 0, 0, 0, 5, 5); }},
      {"solid4, explicit, P1 = P3", [&](TJGdata& g) { g.A_Solid4(at, 0, 0, 10, 0, 0, 0, 0, 10); }},
      {"solidC, code 3", [](TJGdata& g) { g.A_SolidC(0, 0, 10, 1, 0, 0, 360, 3); }},
      {"solidC, shape value 0", [](TJGdata& g) { g.A_SolidC(0, 0, 10, 0, 0, 0, 360, 0); }},
      {"solidD, code 5", [](TJGdata& g) { g.A_SolidD(0, 0, 10, 1, 0, 0, 360, 5); }},
      {"solidD, code -1", [](TJGdata& g) { g.A_SolidD(0, 0, 10, 1, 0, 0, 360, -1); }},
      {"solidO, inner radius = outer", [](TJGdata& g) { g.A_SolidO(0, 0, 10, 1, 0, 0, 360, 10); }},
      {"solidO, inner radius a tolerance short", [](TJGdata& g) { g.A_SolidO(0, 0, 10, 1, 0, 0, 360, 10 - 1e-10); }},
      {"solidO, inner radius 0", [](TJGdata& g) { g.A_SolidO(0, 0, 10, 1, 0, 0, 360, 0); }},
      {"solidG, shape value at the tolerance", [](TJGdata& g) { g.A_SolidG(0, 0, 10, 1e-10, 0, 0, 360, 5); }},
  };
  for (const Refusal& c : cases) {
    // A new store for each case, so a record wrongly added by one does not make the following
    // cases fail too.
    TJGdata g;
    c.add(g);
    EXPECT_EQ(AllCounts(g), 0) << c.what;
    EXPECT_TRUE(g.EntNo.empty()) << c.what;
  }
}

TEST(BuilderAdders, AddJustAboveTheTolerance) {
  TJGdata g;
  // Ends exactly 1e-10 apart still make a line, unlike a radius of 1e-10, which is refused. The
  // circle and the text direction below therefore use 2e-10.
  g.A_Line(0, 0, 1e-10, 0);
  g.A_Circle(0, 0, 2e-10);
  g.A_Text(0, 0, 0, 0, 2e-10, u"A");
  // A_SolidC takes -1 and 5 as codes, which A_SolidD refuses; the D solids are counted in
  // EntSldEN.
  for (int32_t cod : {0, 5, 100, -1}) g.A_SolidC(0, 0, 10, 1, 0, 0, 360, cod);
  for (int32_t cod : {0, 100}) g.A_SolidD(0, 0, 10, 1, 0, 0, 360, cod);
  g.A_SolidG(0, 0, 10, 1, 0, 0, 360, 9.99);
  EXPECT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntCircN, 1);
  EXPECT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntSldCN, 4);
  EXPECT_EQ(g.EntSldEN, 2);
  EXPECT_EQ(g.EntSldGN, 1);
  // 1 line, 1 circle, 1 text, 4 + 2 solids by code and 1 from A_SolidG make 10 in the drawing
  // order.
  EXPECT_EQ(g.EntN, 10);
}

TEST(BuilderAdders, AdjustOutOfRangeValues) {
  TJGdata g;
  // Codes from -7 to 11 are kept, as both edges show; 12 and -8 lie just outside and become -3.
  for (int32_t cod : {12, -8, 11, -7}) g.A_Mark(5, 5, 2, 45, cod);
  EXPECT_EQ(g.EntMark[0].cod, -3);
  EXPECT_EQ(g.EntMark[1].cod, -3);
  EXPECT_EQ(g.EntMark[2].cod, 11);
  EXPECT_EQ(g.EntMark[3].cod, -7);
  // These marks follow the four above, hence indexes 4 to 6. A size of zero or within the
  // tolerance becomes 1, but a negative one is kept.
  for (double bai : {0.0, 1e-10, -2.0}) g.A_Mark(5, 5, bai, 0, 1);
  EXPECT_EQ(g.EntMark[4].bai, 1.0);
  EXPECT_EQ(g.EntMark[5].bai, 1.0);
  EXPECT_EQ(g.EntMark[6].bai, -2.0);

  // The value 0 before the last argument is stored as 1 in he; the last one goes to ka unchanged.
  g.A_Arc(0, 0, 10, 0, 90, 0, 0.5);
  EXPECT_EQ(g.EntArc[0].he, 1.0);
  EXPECT_EQ(g.EntArc[0].ka, 0.5);

  // A first argument of 12 or -1 becomes 0, while 9 is kept. Blanks around a text are stored as
  // given; they matter only when there is nothing else.
  g.A_Text(12, 1, 2, 3, 0, u" A ");
  g.A_Text(-1, 1, 2, 3, 0, u"B");
  g.A_Text(9, 1, 2, 3, 0, u"C");
  EXPECT_EQ(g.EntText[0].no, 0);
  EXPECT_EQ(g.EntText[0].st, u" A ");
  EXPECT_EQ(g.EntText[1].no, 0);
  EXPECT_EQ(g.EntText[2].no, 9);
}

TEST(BuilderAdders, DimensionWithoutTextShowsItsLength) {
  TJGdata g;
  // The line from (0, 0) to (3, 4) is 5 long, and the text is "5" without decimals. The next call
  // counts a full-width blank as no text and gives the square root of 2, rounded to ten decimals.
  g.A_Dim(0, 0, 3, 4, 1, 2, 5, 0, u"");
  g.A_Dim(0, 0, 1, 1, 1, 2, 5, 0, u"\u3000");
  g.A_Dim(0, 0, 1, 1, 1, 2, 5, 0, u" 12 ");
  ASSERT_EQ(g.EntDimN, 3);
  EXPECT_EQ(g.EntDim[0].txt.st, u"5");
  EXPECT_EQ(g.EntDim[1].txt.st, u"1.4142135624");
  EXPECT_EQ(g.EntDim[2].txt.st, u" 12 ");
  // One entity each, the line held inside the dimension.
  EXPECT_EQ(g.EntN, 3);
  EXPECT_EQ(g.EntLineN, 0);
  const TJwwEntDim& d = g.EntDim[0];
  EXPECT_EQ(d.lin.x2, 3);
  EXPECT_EQ(d.lin.y2, 4);
  EXPECT_EQ(d.lin.CrvNo, 0);
  // The text inside the dimension gets no 2; its position (1, 2) and direction x2 = 5 come
  // straight from the call.
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.x1, 1);
  EXPECT_EQ(d.txt.y1, 2);
  EXPECT_EQ(d.txt.x2, 5);
}

TEST(BuilderAdders, SolidOfFourReducesLikeTheHostDoes) {
  TJGdata g;
  g.A_Solid4(0, 0, 0, 0, 10, 10, 0, 10);  // P1 = P2: P1, P3, P4
  g.A_Solid4(0, 0, 10, 0, 10, 10, 0, 0);  // P4 = P1: P1, P2, P3
  g.A_Solid4(0, 0, 10, 0, 10, 0, 0, 10);  // P3 = P2: P1, P2, P4
  g.A_Solid4(0, 0, 10, 0, 10, 10, 10, 10);  // P4 = P3: P1, P2, P3
  g.A_Solid4(0, 0, 10, 0, 10, 10, 0, 10);
  // ASSERT stops the test here if a count is wrong, before the indexes below reach past the
  // records.
  ASSERT_EQ(g.EntSld3N, 4);
  ASSERT_EQ(g.EntSld4N, 1);
  auto pts = [](const TJwwEntSld3& s) { return std::vector<double>{s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}; };
  EXPECT_EQ(pts(g.EntSld3[0]), (std::vector<double>{0, 0, 10, 10, 0, 10}));
  EXPECT_EQ(pts(g.EntSld3[1]), (std::vector<double>{0, 0, 10, 0, 10, 10}));
  EXPECT_EQ(pts(g.EntSld3[2]), (std::vector<double>{0, 0, 10, 0, 0, 10}));
  EXPECT_EQ(pts(g.EntSld3[3]), (std::vector<double>{0, 0, 10, 0, 10, 10}));
  // EntNo keeps the order of the calls over all kinds: yn tells the kind and no the index within
  // that kind's own array. Entry 3 is thus the fourth triangle, at index 3.
  EXPECT_EQ(g.EntNo[4].yn, kKindSolid4);
  EXPECT_EQ(g.EntNo[3].yn, kKindSolid3);
  EXPECT_EQ(g.EntNo[3].no, 3);
}

TEST(BuilderAdders, StampTheBuildingAttributes) {
  TJGdata g;
  TJGdataProbe w(g);
  g.Mojisyu[3] = TJwwMoji{4, 5, 0.5, 6};
  // Set through the probe, so that the stamp's first field also has a value that can be told from
  // the default.
  w.IPNo = 9;
  g.A_LGrp(2);
  g.A_Lay(3);
  g.A_Col(4, 0);
  g.A_Ltp(5, 0);
  g.A_Wid(6);
  g.A_Attr(1);
  g.A_PCol(7, 0);
  g.A_SCol(255);
  g.A_Mbs(2);
  g.A_Font(u"<F>");
  // The sizes 1, 1, 1 and colour 8 differ from the table's 4, 5, 0.5 and 6 on purpose, to show
  // which of the two a stock kind uses.
  g.A_Mjs(3, 1, 1, 1, 8, 0);

  g.A_Line(0, 0, 1, 0);
  g.A_Ten(1, 1);
  g.A_Mark(1, 1, 1, 0, 1);
  g.A_Text(1, 0, 0, 1, 0, u"stock");
  // Kind 0 from here on: the second text and the dimension's text take the size and colour given
  // here, not the table's.
  g.A_Mjs(0, 2.5, 3.5, 0.5, 9, 0);
  g.A_Text(1, 0, 0, 1, 0, u"free");
  g.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, u"d");
  g.A_Solid2(0, 0, 1, 0);
  g.A_SolidO(0, 0, 10, 1, 0, 0, 360, 5);

  const TJwwEntAttr base{9, 2, 3, 4, 5, 6, 1};
  ExpectAtt(g.EntLine[0].att, base);
  EXPECT_EQ(g.EntLine[0].CrvNo, 0);
  TJwwEntAttr point = base;
  // Points and marks are stamped with the colour of A_PCol in place of A_Col's; the other fields
  // are the same.
  point.Col = 7;
  ExpectAtt(g.EntPnt[0].att, point);
  ExpectAtt(g.EntMark[0].att, point);

  // A stock kind takes size and colour from the document's table.
  const TJwwEntText& stock = g.EntText[0];
  EXPECT_EQ(stock.cn, 3);
  EXPECT_EQ(stock.mw, 4);
  EXPECT_EQ(stock.mh, 5);
  EXPECT_EQ(stock.md, 0.5);
  EXPECT_EQ(stock.att.Col, 6);
  EXPECT_EQ(stock.cc, 2);
  EXPECT_EQ(stock.fo, u"<F>");
  const TJwwEntText& free = g.EntText[1];
  EXPECT_EQ(free.cn, 0);
  EXPECT_EQ(free.mw, 2.5);
  EXPECT_EQ(free.mh, 3.5);
  EXPECT_EQ(free.md, 0.5);
  EXPECT_EQ(free.att.Col, 9);

  const TJwwEntDim& d = g.EntDim[0];
  ExpectAtt(d.att, base);
  ExpectAtt(d.lin.att, base);
  EXPECT_EQ(d.txt.att.Col, 9);
  EXPECT_EQ(d.txt.fo, u"<F>");
  EXPECT_EQ(d.txt.cc, 2);

  // The solid's colour from A_SCol is stored beside the attribute, whose Col stays the line colour
  // 4.
  EXPECT_EQ(g.EntSld2[0].Color, 255);
  ExpectAtt(g.EntSld2[0].att, base);
  EXPECT_EQ(g.EntSldO[0].Color, 255);
  EXPECT_EQ(g.EntSldO[0].ri, 5);

  // In the order of the calls above. The two texts share kind 4 and have indexes 0 and 1; the
  // other kinds occur once and start at 0.
  const int32_t kinds[] = {1, 5, 6, 4, 4, 7, 9, 14};
  const int32_t indexes[] = {0, 0, 0, 0, 1, 0, 0, 0};
  ASSERT_EQ(g.EntN, 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(g.EntNo[i].yn, kinds[i]) << i;
    EXPECT_EQ(g.EntNo[i].no, indexes[i]) << i;
  }
}

TEST(BuilderAdders, ExplicitAttributeReplacesTheStamp) {
  TJGdata g;
  g.Mojisyu[3].mc = 6;
  g.A_Mjs(3, 0, 0, 0, 0, 0);
  g.A_PCol(7, 0);
  // Differs in all fields from what the setters left, so the colour 13 must win over point colour
  // 7 and over the stock kind's 6.
  const TJwwEntAttr at{4, 11, 12, 13, 14, 15, 2};

  g.A_Line(at, 0, 0, 1, 0);
  g.A_Ten(at, 1, 1);
  g.A_Mark(at, 1, 1, 1, 0, 1);
  g.A_Circle(at, 0, 0, 1);
  g.A_Arc(at, 0, 0, 1, 0, 90, 1, 0);
  g.A_Text(at, 0, 0, 0, 1, 0, u"t");
  g.A_Solid2(at, 0, 0, 1, 0);
  g.A_Solid4(at, 0, 0, 10, 0, 10, 10, 0, 10);
  g.A_SolidC(at, 0, 0, 10, 1, 0, 0, 360, 0);
  g.A_SolidD(at, 0, 0, 10, 1, 0, 0, 360, 0);
  g.A_SolidO(at, 0, 0, 10, 1, 0, 0, 360, 5);
  g.A_SolidG(at, 0, 0, 10, 1, 0, 0, 360, 5);
  ExpectAtt(g.EntLine[0].att, at);
  ExpectAtt(g.EntPnt[0].att, at);
  ExpectAtt(g.EntMark[0].att, at);
  ExpectAtt(g.EntCirc[0].att, at);
  ExpectAtt(g.EntArc[0].att, at);
  ExpectAtt(g.EntText[0].att, at);  // even over a stock kind's colour
  ExpectAtt(g.EntSld2[0].att, at);
  ExpectAtt(g.EntSld4[0].att, at);
  ExpectAtt(g.EntSldC[0].att, at);
  ExpectAtt(g.EntSldE[0].att, at);
  ExpectAtt(g.EntSldO[0].att, at);
  ExpectAtt(g.EntSldG[0].att, at);

  // A dimension's text keeps a stock kind's colour.
  g.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
  const TJwwEntDim& d = g.EntDim[0];
  ExpectAtt(d.att, at);
  ExpectAtt(d.lin.att, at);
  TJwwEntAttr text = at;
  text.Col = 6;
  ExpectAtt(d.txt.att, text);
  // With kind 0 no table colour applies, so the dimension's text takes the explicit attribute
  // whole and colour 9 is not used.
  g.A_Mjs(0, 2, 2, 0, 9, 0);
  g.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
  ExpectAtt(g.EntDim[1].txt.att, at);
}

TEST(BuilderAdders, ExplicitAttributeLandsOnTheReducedSolid) {
  TJGdata g;
  g.A_Col(3, 0);
  g.A_Solid3(0, 0, 5, 0, 0, 5);
  const TJwwEntAttr at{0, 1, 2, 10, 1, 0, 4};
  // P1 = P2, so this becomes the second triangle. The attribute has to go to that record, although
  // no solid of four was added.
  g.A_Solid4(at, 0, 0, 0, 0, 10, 10, 0, 10);
  ASSERT_EQ(g.EntSld4N, 0);
  ASSERT_EQ(g.EntSld3N, 2);
  ExpectAtt(g.EntSld3[1].att, at);
  EXPECT_EQ(g.EntSld3[0].att.Col, 3);

  // Refused: nothing is stamped, least of all the solid before.
  g.A_Solid4(at, 0, 0, 10, 0, 0, 0, 0, 10);
  g.A_Solid3(at, 0, 0, 0, 0, 1, 1);
  EXPECT_EQ(g.EntSld3N, 2);
  EXPECT_EQ(g.EntSld3[0].att.Col, 3);
}

TEST(BuilderAdders, RecordsOfTheStoreItselfCanBeCopiedAcrossGrowth) {
  TJGdata g;
  g.A_Col(5, 0);
  for (int i = 0; i < 1000; ++i) {
    g.A_Line(0, 0, i + 1, 0);
    // The long text keeps its characters outside the string object, so a reference left dangling
    // by the array's growth would show up as damaged text or a crash.
    g.A_Text(0, 0, 0, 1, 0, u"a text long enough to live outside the string object " + IntToText(i));
  }
  // The arrays grow in steps of 1000, so both are exactly full now and the next record forces a
  // move.
  ASSERT_EQ(g.EntLine.size(), 1000u);
  ASSERT_EQ(g.EntText.size(), 1000u);
  g.A_Col(6, 0);
  // The 1001st records move both arrays while the arguments point into them.
  g.A_Line(g.EntLine[0].att, 0, 0, 1, 1);
  g.A_Text(g.EntText[0].att, 0, 0, 0, 1, 0, g.EntText[0].st);
  // size() is the room allotted, not the number of records: 1001 lines take 2000 places, and the
  // 2002 entries of the drawing order take 3000.
  ASSERT_EQ(g.EntLine.size(), 2000u);
  ASSERT_EQ(g.EntText.size(), 2000u);
  // The colour 5 of the copied record, not the 6 set just before, proves that the attribute was
  // read correctly during the move.
  EXPECT_EQ(g.EntLine[1000].att.Col, 5);
  EXPECT_EQ(g.EntText[1000].att.Col, g.EntText[0].att.Col);
  EXPECT_EQ(g.EntText[1000].st, g.EntText[0].st);
  EXPECT_EQ(g.EntNo.size(), 3000u);
}

TEST(BuilderAdders, ShareTheLastSentStateWithTheAttributeCommands) {
  TJGdata g;
  g.S_Init();
  g.S_Col(1, 0);
  // t_MemN is noted after a first colour has been sent; it must stay the same if the next S_Col
  // has nothing new to send.
  int32_t sent = g.t_MemN;
  // A colour chosen for building counts as already sent.
  g.A_Col(3, 0);
  g.S_Col(3, 0);
  EXPECT_EQ(g.t_MemN, sent);
  // And a colour sent is the one the next entity is built with.
  g.S_Col(5, 0);
  g.A_Line(0, 0, 1, 0);
  EXPECT_EQ(g.EntLine[0].att.Col, 5);
}

}  // namespace
