// The drawing store: its initial state, block growth and the host's numbering.
#include <gtest/gtest.h>

#include "StoreProbe.h"
#include "exchange/JwwGaibu.h"
#include "util/Numbers.h"

namespace {

// Checks the drawing store's bookkeeping: the state it starts in, how its arrays grow as records
// are appended, what a reset clears, and how user indexes and working attributes turn into the
// host's numbers and entity stamps. Each test builds its own store; where working state is needed,
// a probe tied to that store reads or sets it, and the store's own methods then act on it.
TEST(Store, StartsInTheHostsDefaultDocument) {
  TJGdata g;
  TJGdataProbe w(g);
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.ZumenYsize, 841.0);
  for (double s : g.LGrpScale) EXPECT_EQ(s, 1.0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(g.Mojisyu[k].mw, 3.0);
    EXPECT_EQ(g.Mojisyu[k].mh, 3.0);
    EXPECT_EQ(g.Mojisyu[k].md, 0.0);
    EXPECT_EQ(g.Mojisyu[k].mc, 2);
  }
  EXPECT_EQ(w.Font, u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
  EXPECT_EQ(w.Font.size(), 9u);
  EXPECT_TRUE(w.AllFlagsSet());
  EXPECT_EQ(g.CurCol, 1);
  EXPECT_EQ(g.CurLtp, 1);
  EXPECT_EQ(g.CurMjs, 1);
  EXPECT_EQ(g.IPoints.size(), 100u);
  EXPECT_EQ(g.LayName.size(), 256u);
  EXPECT_EQ(g.EntN + g.EntLineN + g.t_MemN + g.t_PLineN, 0);
  EXPECT_EQ(g.EntSunLine.att.Col, 1);
  EXPECT_EQ(g.EntSunLine.att.Ltp, 1);
  EXPECT_EQ(g.EntSunLine.x2, 1.0);
}

TEST(Store, ArraysGrowInBlocksOfAThousand) {
  TJGdata g;
  g.SetEntNo(4, 0);
  EXPECT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntNo.size(), 1000u);
  EXPECT_EQ(g.EntNo[0].yn, 4);
  EXPECT_EQ(g.EntNo[0].no, 0);
  // With the first call this makes exactly 1000 records, which still fit the first block; the next
  // one adds another. The array's size is therefore room, and `EntN` is the count to loop over.
  for (int i = 1; i < 1000; ++i) g.SetEntNo(1, i);
  EXPECT_EQ(g.EntNo.size(), 1000u);
  g.SetEntNo(1, 1000);
  EXPECT_EQ(g.EntNo.size(), 2000u);
  EXPECT_EQ(g.EntNo[1500].yn, 0);  // beyond the count: zero records

  for (int i = 0; i < 1000; ++i) g.SendMem(u"x");
  EXPECT_EQ(g.t_Mem.size(), 1000u);
  g.SendMem(u"y");
  EXPECT_EQ(g.t_Mem.size(), 2000u);
  EXPECT_EQ(g.t_MemN, 1001);
}

// A reset drops the arrays' storage as well as their counts and returns the current layer group to
// 0, while colours already set in `RGB` survive.
TEST(Store, DataInitEmptiesEverythingButTheColourTable) {
  TJGdata g;
  g.RGB[0] = 255;
  g.SetEntNo(1, 0);
  g.SendMem(u"lc1");
  g.CurLGrp = 5;
  g.DataInit();
  EXPECT_EQ(g.EntN, 0);
  EXPECT_TRUE(g.EntNo.empty());
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_EQ(g.CurLGrp, 0);
  EXPECT_EQ(g.RGB[0], 255);
}

// Zero and below mean the current colour or line type, and 1 to 9 stay as they are. From 10 on
// colours add 91, so 10 gives 101; line types add 1 up to 18 and 12 from 19, so 19 gives 31.
TEST(Store, MapsUserIndexesToTheHostsNumbers) {
  TJGdata g;
  TJGdataProbe w(g);
  g.CurCol = 7;
  g.CurLtp = 4;
  struct Case {
    int32_t in, col, ltp;
  } cases[] = {{-5, 7, 4}, {0, 7, 4}, {1, 1, 1}, {9, 9, 9}, {10, 101, 11}, {18, 109, 19},
               {19, 110, 31}, {25, 116, 37}, {265, 356, 277}};
  for (const Case& c : cases) {
    EXPECT_EQ(w.ColNo(c.in), c.col) << c.in;
    EXPECT_EQ(w.LtpNo(c.in), c.ltp) << c.in;
  }
}

TEST(Store, DisplayColoursOfTheHostsColourNumbers) {
  TJGdata g;
  EXPECT_EQ(g.GetColorDisp(1), 12632064);
  EXPECT_EQ(g.GetColorDisp(102), 255);
  EXPECT_EQ(g.GetColorDisp(116), RGBPack(128, 128, 128));
  // 116 still has a colour of its own, while 117, one further, gives 0.
  for (int32_t col : {10, 0, 117, -1, 2, 101, 108}) EXPECT_EQ(g.GetColorDisp(col), 0) << col;
}

TEST(Store, StampsNewEntitiesFromTheWorkingState) {
  TJGdata g;
  TJGdataProbe w(g);
  // Every field gets a different value, so two mixed up in stamping would show.
  w.IPNo = 2;
  w.LGrp = 3;
  w.Lay = 4;
  w.Col = 5;
  w.Ltp = 6;
  w.Wid = 7;
  w.Attr = 8;
  TJwwEntAttr at;
  g.SetEntAttr(at);
  EXPECT_EQ(at.IPNo, 2);
  EXPECT_EQ(at.LGrp, 3);
  EXPECT_EQ(at.Lay, 4);
  EXPECT_EQ(at.Col, 5);
  EXPECT_EQ(at.Ltp, 6);
  EXPECT_EQ(at.Wid, 7);
  EXPECT_EQ(at.Attr, 8);
  TJwwEntAttr copy;
  // The destination comes first, the source second.
  g.CopyEntAttr(copy, at);
  EXPECT_EQ(copy.Attr, 8);
  EXPECT_EQ(copy.IPNo, 2);
}

}  // namespace
