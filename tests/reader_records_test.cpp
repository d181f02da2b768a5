// The records of the exchange file, one line at a time: document settings,
// attributes, indicated points and the entity records.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>

#include "StoreProbe.h"
#include "exchange/JwwGaibu.h"

namespace {

// Feeds exchange lines one by one into a store and checks what each leaves behind: document
// fields, current and working attributes, indicated points or stored entities. Read hands its
// lines in order to the probe `w`, which works on the store `g`; results are then read from `g`
// and the reader's working state from `w`. State builds up over the Read calls of a test, so an
// expectation can depend on lines read much earlier. GoogleTest makes a new fixture for each test,
// so nothing carries over between tests.
class ReaderRecords : public ::testing::Test {
 protected:
  void Read(std::initializer_list<const char16_t*> lines) {
    for (const char16_t* l : lines) w.ReadLine(l);
  }
  TJGdata g;
  // The probe is built from `g`, so `g` must stay declared before it: members are constructed in
  // declaration order.
  TJGdataProbe w{g};
};

TEST_F(ReaderRecords, DocumentSettings) {
  Read({u"file=C:\\jww\\my drawings\\plan 1.jww",
        u"hk 12.5",
        u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
        u"hzs 420 297",
        u"hcw 1 2 3 4 5 6 7 8 9 10",
        u"hch 11 12 13 14 15 16 17 18 19 20",
        u"hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1",
        u"hcc 9 8 7 6 5 4 3 2 1 0",
        u"bz",
        u"hn -1 -2 3 4",
        u"hrgb 1 2 3 4 5 6 7 8"});
  // The path keeps its blanks, unlike a block name, which ends at the first one.
  EXPECT_EQ(g.ZumenFile, u"C:\\jww\\my drawings\\plan 1.jww");
  EXPECT_EQ(g.Jikukaku, 12.5);
  EXPECT_EQ(g.LGrpScale[0], 1.0);
  EXPECT_EQ(g.LGrpScale[15], 16.0);
  EXPECT_EQ(g.ZumenXsize, 420.0);
  EXPECT_EQ(g.ZumenYsize, 297.0);
  // Text kinds count from 1: the first number of hcw belongs to Mojisyu[1] and the tenth to
  // Mojisyu[10].
  EXPECT_EQ(g.Mojisyu[1].mw, 1.0);
  EXPECT_EQ(g.Mojisyu[10].mh, 20.0);
  EXPECT_EQ(g.Mojisyu[3].md, 0.3);
  EXPECT_EQ(g.Mojisyu[1].mc, 9);
  EXPECT_EQ(g.Mojisyu[10].mc, 0);
  EXPECT_TRUE(g.Zusun);
  EXPECT_EQ(g.AreaX1, -1.0);
  EXPECT_EQ(g.AreaY2, 4.0);
  EXPECT_EQ(g.RGB[7], 8);
  // hrgb fills from index 0, so its eighth value lands at 7 and the next place keeps its 0.
  EXPECT_EQ(g.RGB[8], 0);
  EXPECT_EQ(g.EntN, 0);
  // A document setting must not count as the first record of an attribute, or a later lg or lc
  // could no longer become the host's current value.
  EXPECT_TRUE(w.AllFlagsSet());
}

TEST_F(ReaderRecords, TheFirstRecordOfEachAttributeIsTheHostsCurrentOne) {
  // The first row sets current and working values alike. The second row may change the working
  // values only, so each of its values differs from the first row's.
  Read({u"lg3", u"ly4 1", u"lc5", u"lt6", u"lw7", u"cn8", u"cn$", u"cn$Arial",
        u"lg5 2", u"ly6", u"lc2", u"lt3", u"lw4", u"cn0 2.5 3 0.5 4", u"cn\"$ＭＳ 明朝"});
  EXPECT_EQ(g.CurLGrp, 3);
  EXPECT_EQ(g.CurLay, 4);
  EXPECT_EQ(g.CurCol, 5);
  EXPECT_EQ(g.CurLtp, 6);
  EXPECT_EQ(g.CurWid, 7);
  EXPECT_EQ(g.CurMjs, 8);
  EXPECT_EQ(g.CurMjsW, 2.0) << "the first cn carried no sizes";
  // An empty font leaves the current font open: cn$ is passed over, cn$Arial is taken, and the
  // last cn changes the working font alone.
  EXPECT_EQ(g.CurFont, u"Arial") << "from the first font that is not empty";
  EXPECT_EQ(w.LGrp, 5);
  EXPECT_EQ(w.Lay, 6);
  EXPECT_EQ(w.Col, 2);
  EXPECT_EQ(w.Ltp, 3);
  EXPECT_EQ(w.Wid, 4);
  EXPECT_EQ(w.Mjs, 0);
  EXPECT_EQ(w.MjsW, 2.5);
  EXPECT_EQ(w.MjsH, 3.0);
  EXPECT_EQ(w.MjsD, 0.5);
  EXPECT_EQ(w.MjsC, 4);
  EXPECT_EQ(w.Font, u"ＭＳ 明朝");
  EXPECT_TRUE(g.WidF);
  EXPECT_EQ(g.LGrpStat[5], 2);
  // Layers lie 16 to a group, and ly writes to the group in effect when it is read: lg3 then ly4
  // gives 3 * 16 + 4 = 52.
  EXPECT_EQ(g.LayStat[3 * 16 + 4], 1);
  EXPECT_FALSE(w.FlgLGrp || w.FlgLay || w.FlgCol || w.FlgLtp || w.FlgWid || w.FlgMjs);
  EXPECT_TRUE(w.FlgMbs && w.FlgFont && w.FlgPCol && w.FlgSCol) << "the reader leaves the other four alone";

  // This needs a new store, because the first cn above has used up the flag in `g`. Here the first
  // cn carries sizes, so they become the current ones as well.
  TJGdata first;
  TJGdataProbe(first).ReadLine(u"cn0 2.5 3 0.5 4");
  EXPECT_EQ(first.CurMjs, 0);
  EXPECT_EQ(first.CurMjsH, 3.0);
  EXPECT_EQ(first.CurMjsC, 4);
}

TEST_F(ReaderRecords, LayerDigitsAndOtherAttributeValues) {
  Read({u"lgA 2"});
  EXPECT_EQ(w.LGrp, 10);
  EXPECT_EQ(g.LGrpStat[10], 2);
  Read({u"lgf"});
  EXPECT_EQ(w.LGrp, 15);
  Read({u"lgZ 7"});  // no hexadecimal digit
  EXPECT_EQ(w.LGrp, 0);
  // The bad digit selects group 0, and the state 7 is still stored, for that group.
  EXPECT_EQ(g.LGrpStat[0], 7);
  Read({u"lg"});
  EXPECT_EQ(w.LGrp, 0);
  Read({u"lg12"});  // one digit only
  EXPECT_EQ(w.LGrp, 1);
  Read({u"lyB 3"});
  EXPECT_EQ(w.Lay, 11);
  // Group 1 is still in effect from lg12, so layer B is entry 1 * 16 + 11 = 27.
  EXPECT_EQ(g.LayStat[1 * 16 + 11], 3);
  Read({u"ly-"});
  EXPECT_EQ(w.Lay, 0);
  Read({u"lc10 255"});
  EXPECT_EQ(w.Col, 10);
  EXPECT_EQ(w.SlCol, 255);
  Read({u"lc7 99", u"lc10"});  // the solid colour only comes with lc10 and a value
  EXPECT_EQ(w.SlCol, 255);
  Read({u"lcx"});
  EXPECT_EQ(w.Col, 0);
  // Just the one character after cc is looked at: cc12 gives 1, and cc-1 gives 0 because of its
  // minus sign.
  for (auto [line, mbs] : {std::pair{u"cc5", 5}, {u"cc9", 0}, {u"cc", 0}, {u"cc12", 1}, {u"cc-1", 0}}) {
    w.ReadLine(line);
    EXPECT_EQ(w.Mbs, mbs) << TextToUtf8(line);
  }
  Read({u"pn4"});
  EXPECT_EQ(w.PtCol, 4);
  // The flags are combined as bits: z1 adds 1 and z3 adds 4, the repeated z3 changes nothing, and
  // z6 and the bare z add nothing, which leaves 5.
  Read({u"z1", u"z3", u"z3", u"z6", u"z"});
  EXPECT_EQ(w.Attr, 5);
}

TEST_F(ReaderRecords, IndicatedPoints) {
  Read({u"hp1 1 2", u"hp2ln 10 20", u"hp3- 3 3", u"hp4ci 4 4", u"hp5ch 5 5", u"hp99 9 9", u"hp12ln- 6 6",
        u"hp0 1 1", u"hp100 1 1", u"hpx 1 1", u"hp 1 1", u"hp7 1", u"hp2 30 40 extra"});
  // Accepted records are counted, not distinct points: hp2 comes twice and counts twice. Numbers
  // outside 1 to 99, a missing number and a missing coordinate are not counted.
  EXPECT_EQ(g.IPointN, 8);
  EXPECT_FALSE(g.IPoints[0].flg);
  EXPECT_FALSE(g.IPoints[7].flg);
  const struct {
    int n;
    double x, y;
    // The suffix decides this value: none gives 0, "-" gives 1, "ln-" 2, "ci" 3 and "ch" 4. The
    // second hp2 replaces the first one's point and state.
    int sta;
  } expected[] = {{1, 1, 2, 0}, {2, 30, 40, 0}, {3, 3, 3, 1}, {4, 4, 4, 3},
                  {5, 5, 5, 4}, {99, 9, 9, 0},  {12, 6, 6, 2}};
  for (const auto& e : expected) {
    const TJwwIndPoint& p = g.IPoints[e.n];
    EXPECT_TRUE(p.flg) << e.n;
    EXPECT_EQ(p.x, e.x) << e.n;
    EXPECT_EQ(p.y, e.y) << e.n;
    EXPECT_EQ(p.sta, e.sta) << e.n;
  }
  EXPECT_EQ(g.EntN, 0);
}

TEST_F(ReaderRecords, PointNumberAndFlagsGoToTheNextEntityOnly) {
  Read({u"hhp1ln", u"z1", u"z3", u"ci 0 0 1", u"ci 0 0 2", u"hhp2", u"0 0 1 1", u"hhp3ci", u"0 0 2 2"});
  EXPECT_EQ(g.EntCirc[0].att.IPNo, 1);
  EXPECT_EQ(g.EntCirc[0].att.Attr, 5);
  EXPECT_EQ(g.EntCirc[1].att.IPNo, 0);
  EXPECT_EQ(g.EntCirc[1].att.Attr, 0);
  EXPECT_EQ(g.EntLine[0].att.IPNo, 2);
  EXPECT_EQ(g.EntLine[1].att.IPNo, 3);
  // The last line used up the number from hhp3, so none is left waiting.
  EXPECT_EQ(w.IPNo, 0);
}

TEST_F(ReaderRecords, EachEntityRecordStoresOneEntityInDrawingOrder) {
  // Each attribute gets a value of its own, so a mix-up of two fields would show; pn7 against lc4
  // tells the point colour from the line colour.
  Read({u"lg2", u"ly3", u"lc4", u"lt5", u"lw6", u"pn7",
        u"1 2 3 4",
        u"ci 1 2 3",
        u"ci 1 2 3 4 5 6 7",
        u"pt 1 2",
        u"pt 1 2 3 4 5",
        u"BL 1 2 Unit bath",
        u"sl 0 0 1 1",
        u"sc 1 2 3 4 5 6 7 8",
        u"se 1 2 3 4 5 6 7 9",
        u"so 1 2 3 4 5 6 7 0.5",
        u"sg 1 2 3 4 5 6 7 0.25"});
  const int32_t kinds[] = {kKindLine,   kKindCircle, kKindArc,    kKindPoint,  kKindMark, kKindBlock,
                           kKindSolid2, kKindSolidC, kKindSolidE, kKindSolidO, kKindSolidG};
  ASSERT_EQ(g.EntN, 11);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(g.EntNo[i].yn, kinds[i]) << i;
    // `no` is an index into the array of the entity's own kind. Each kind occurs once here, so it
    // is 0 throughout.
    EXPECT_EQ(g.EntNo[i].no, 0) << i;
  }
  const TJwwEntLine& l = g.EntLine[0];
  EXPECT_EQ((std::array{l.att.LGrp, l.att.Lay, l.att.Col, l.att.Ltp, l.att.Wid}), (std::array{2, 3, 4, 5, 6}));
  EXPECT_EQ((std::array{l.x1, l.y1, l.x2, l.y2}), (std::array{1.0, 2.0, 3.0, 4.0}));
  EXPECT_EQ(g.EntCirc[0].cr, 3.0);
  const TJwwEntArc& a = g.EntArc[0];
  EXPECT_EQ((std::array{a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}), (std::array{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0}));
  EXPECT_EQ(g.EntPnt[0].py, 2.0);
  EXPECT_EQ(g.EntPnt[0].att.Col, 7) << "points take the point colour";
  const TJwwEntMark& m = g.EntMark[0];
  EXPECT_EQ((std::array{m.px, m.py, m.bai, m.ang}), (std::array{1.0, 2.0, 3.0, 4.0}));
  EXPECT_EQ(m.cod, 5);
  EXPECT_EQ(m.att.Col, 7);
  EXPECT_EQ(g.EntBlk[0].nam, u"Unit") << "a block name is one token";
  EXPECT_EQ(g.EntBlk[0].att.Col, 4);
  // The eighth number goes to `fl` for sc and se, but to `ri` for so and sg.
  EXPECT_EQ(g.EntSldC[0].fl, 8);
  EXPECT_EQ(g.EntSldE[0].fl, 9);
  EXPECT_EQ(g.EntSldE[0].da, 7.0);
  EXPECT_EQ(g.EntSldO[0].ri, 0.5);
  EXPECT_EQ(g.EntSldG[0].ri, 0.25);
  EXPECT_EQ(g.EntSldG[0].he, 4.0);
  EXPECT_EQ(g.EntSldG[0].sa, 6.0);
}

TEST_F(ReaderRecords, ShortRecordsAreIgnoredAndFourTokensMakeALine) {
  // No line here has exactly four tokens, since four would make it a line entity whatever its
  // keyword.
  Read({u"ci 1 2 3 4", u"ci 1 2 3 4 5", u"ci 1 2 3 4 5 6", u"ch 1 2 3 4", u"pt 1", u"pt 1 2 3 4",
        u"BL 1 2", u"sl 1 2 3 4 5", u"sl 1 2 3 4 5 6 7", u"sc 1 2 3 4 5 6 7", u"hs 1 2", u"hk",
        u"hzs 1", u"hn 1 2", u"hrgb 1 2 3 4 5 6 7", u"hcw 1 2 3 4 5 6 7 8 9", u"1 2 3", u"1 2 3 4 5"});
  EXPECT_EQ(g.EntN, 0);
  // The paper size and the text width still hold their defaults, as a short record changes
  // nothing, not even the values it does carry.
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.Mojisyu[1].mw, 3.0);

  // Any four tokens that no rule took, keyword or not, are a line; what is no
  // number reads as 0.
  Read({u"ch 1 2 3", u"pt 1 2 3", u"sl 5 6 7", u"hs 1 2 3", u"a b c d", u"1,5 2 1e 0x10"});
  ASSERT_EQ(g.EntLineN, 6);
  EXPECT_EQ(g.EntN, 6);
  // The keyword itself is the first of the four tokens and reads as 0, so "ch 1 2 3" becomes a
  // line from (0, 1) to (2, 3).
  EXPECT_EQ(g.EntLine[0].x1, 0.0);
  EXPECT_EQ(g.EntLine[0].y2, 3.0);
  EXPECT_EQ(g.EntLine[2].y1, 5.0);
  // A token counts as a whole: "1,5" and "1e" give 0, not the 1 they begin with.
  for (double v : {g.EntLine[4].x1, g.EntLine[4].y2, g.EntLine[5].x1, g.EntLine[5].x2, g.EntLine[5].y2})
    EXPECT_EQ(v, 0.0);
  EXPECT_EQ(g.EntLine[5].y1, 2.0);

  // The number of tokens picks the record, not their content, so this is still a circle.
  Read({u"ci x 2 y"});
  EXPECT_EQ(g.EntCirc[0].cx, 0.0);
  EXPECT_EQ(g.EntCirc[0].cy, 2.0);
}

// The writer and the builders set the working layer group and layer without a
// range check, so a file read after them must not index outside the tables.
TEST_F(ReaderRecords, LayerTablesAreOnlyWrittenForAGroupAndLayerInRange) {
  // Groups and layers run from 0 to 15, so both values are out of range.
  w.LGrp = 20;
  w.Lay = -3;
  Read({u"lgn\"far", u"lyn\"away", u"ly2 9"});
  for (const String& n : g.LGrpName) EXPECT_EQ(n, u"");
  for (const String& n : g.LayName) EXPECT_EQ(n, u"");
  for (int32_t s : g.LayStat) EXPECT_EQ(s, 0);
  // ly2 makes the layer valid, but the group is still 20. Entry 20 * 16 + 2 = 322 would lie past
  // the 256 layers, so the state 9 is dropped while the working layer still changes.
  EXPECT_EQ(w.Lay, 2);
  Read({u"lg1", u"lyn\"near"});
  EXPECT_EQ(g.LayName[1 * 16 + 2], u"near");
}

}  // namespace
