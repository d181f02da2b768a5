// Attribute commands: the lines written, and when repetition is suppressed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SentLines.h"
#include "StoreProbe.h"
#include "exchange/JwwGaibu.h"

namespace {

using Lines = std::vector<std::string>;

// A store as a run has it just before its first command, width records on.
struct Writer {
  TJGdata g;
  // Declared after g, because members are initialised in declaration order and the probe is built
  // from g.
  TJGdataProbe w{g};
  Writer() {
    // With this flag off S_Wid writes nothing, so the width cases would come back empty.
    g.WidF = true;
    // S_Init raises the writer's flags, so the first command of a kind is written even when its
    // value equals the remembered one, as S_Col(1, 0) is with Col at 1.
    g.S_Init();
  }
  // Lines written by one call.
  Lines Call(const std::function<void(TJGdata&)>& f) {
    // The count before the call is the index of the first line the call adds, so one Writer can be
    // asked repeatedly without clearing the buffer.
    int32_t from = g.t_MemN;
    f(g);
    return SentLines(g, from);
  }
};

struct Case {
  const char* what;
  std::function<void(TJGdata&)> call;
  Lines lines;
};

// Gives each case a Writer of its own, so no remembered value or raised flag passes to the next
// case and the order of the table does not matter. A case that needs a host value, such as CurCol,
// sets it inside its own call.
void RunFresh(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Writer s;
    EXPECT_EQ(s.Call(c.call), c.lines) << c.what;
  }
}

TEST(AttributeCommands, FirstCommandAfterInitWritesItsLine) {
  // Groups and layers go out in upper-case hexadecimal: 171 is 10 * 16 + 11, hence AB, and -1
  // shows its 32-bit pattern. Mode 1 maps colour 12 to 103, while mode 0 sends it as given. An RGB
  // value is red + green * 256 + blue * 65536, so 255, 128, 0 gives 255 + 32768 = 33023. In the
  // last row 300 and -1 are out of range and count as 0, not as the nearest limit, which leaves
  // 255 * 65536 = 16711680.
  RunFresh({
      {"lgrp 10", [](TJGdata& g) { g.S_LGrp(10); }, {"lgA"}},
      {"lgrp 0, the remembered value", [](TJGdata& g) { g.S_LGrp(0); }, {"lg0"}},
      {"lgrp 16", [](TJGdata& g) { g.S_LGrp(16); }, {"lg10"}},
      {"lgrp -1", [](TJGdata& g) { g.S_LGrp(-1); }, {"lgFFFFFFFF"}},
      {"lay 15", [](TJGdata& g) { g.S_Lay(15); }, {"lyF"}},
      {"lay 171", [](TJGdata& g) { g.S_Lay(171); }, {"lyAB"}},
      {"col 12 mode 1", [](TJGdata& g) { g.S_Col(12, 1); }, {"lc103"}},
      {"col 12 mode 0", [](TJGdata& g) { g.S_Col(12, 0); }, {"lc12"}},
      {"col 1 mode 0, the remembered value", [](TJGdata& g) { g.S_Col(1, 0); }, {"lc1"}},
      {"col 0 mode 1: current colour", [](TJGdata& g) { g.CurCol = 6; g.S_Col(0, 1); }, {"lc6"}},
      {"col -4 mode 2: unmapped", [](TJGdata& g) { g.S_Col(-4, 2); }, {"lc-4"}},
      {"ltp 12 mode 1", [](TJGdata& g) { g.S_Ltp(12, 1); }, {"lt13"}},
      {"ltp 12 mode 0", [](TJGdata& g) { g.S_Ltp(12, 0); }, {"lt12"}},
      {"wid 5", [](TJGdata& g) { g.S_Wid(5); }, {"lw5"}},
      {"mjs 3", [](TJGdata& g) { g.S_Mjs(3, 0, 0, 0, 0, 0); }, {"cn3"}},
      {"mjs 10", [](TJGdata& g) { g.S_Mjs(10, 0, 0, 0, 0, 0); }, {"cn10"}},
      {"mjs 0", [](TJGdata& g) { g.S_Mjs(0, 2.5, 3, 0.5, 2, 0); }, {"cn0 2.5 3 0.5 2"}},
      {"mjs 0, colour mapped", [](TJGdata& g) { g.S_Mjs(0, 2.5, 3, 0.5, 12, 1); }, {"cn0 2.5 3 0.5 103"}},
      {"mbs 4", [](TJGdata& g) { g.S_Mbs(4); }, {"cc4"}},
      {"mbs 9", [](TJGdata& g) { g.S_Mbs(9); }, {"cc0"}},
      {"mbs -1", [](TJGdata& g) { g.S_Mbs(-1); }, {"cc0"}},
      {"font", [](TJGdata& g) { g.S_Font(u"<Arial>"); }, {"cn\"$<Arial>"}},
      {"font empty: current font", [](TJGdata& g) { g.CurFont = u"<Sans>"; g.S_Font(u""); }, {"cn\"$<Sans>"}},
      {"font <>: current font", [](TJGdata& g) { g.CurFont = u"<Sans>"; g.S_Font(u"<>"); }, {"cn\"$<Sans>"}},
      {"font empty, no current font", [](TJGdata& g) { g.S_Font(u""); }, {"cn\"$"}},
      {"pcol 2 mode 0", [](TJGdata& g) { g.S_PCol(2, 0); }, {"pn2"}},
      {"pcol 10 mode 1", [](TJGdata& g) { g.S_PCol(10, 1); }, {"pn101"}},
      {"scol 255", [](TJGdata& g) { g.S_SCol(255); }, {"lc10 255"}},
      {"scol 16777215", [](TJGdata& g) { g.S_SCol(16777215); }, {"lc10 16777215"}},
      {"scol -5", [](TJGdata& g) { g.S_SCol(-5); }, {"lc10 0"}},
      {"scol 16777216", [](TJGdata& g) { g.S_SCol(16777216); }, {"lc10 0"}},
      {"rgb 255 128 0", [](TJGdata& g) { g.S_SColRGB(255, 128, 0); }, {"lc10 33023"}},
      {"rgb 300 -1 255", [](TJGdata& g) { g.S_SColRGB(300, -1, 255); }, {"lc10 16711680"}},
  });
}

TEST(AttributeCommands, UnchangedValueIsWrittenOnceAndChangedValueAgain) {
  struct Attr {
    const char* what;
    std::function<void(TJGdata&)> same, other;
  };
  // The pairs also fix what counts as a change: colour 12 differs between mode 1 and mode 0
  // because it is sent as 103 and as 12, and fonts differ by letter case alone.
  const Attr attrs[] = {
      {"lgrp", [](TJGdata& g) { g.S_LGrp(3); }, [](TJGdata& g) { g.S_LGrp(4); }},
      {"lay", [](TJGdata& g) { g.S_Lay(3); }, [](TJGdata& g) { g.S_Lay(4); }},
      {"col", [](TJGdata& g) { g.S_Col(3, 0); }, [](TJGdata& g) { g.S_Col(4, 0); }},
      {"col mapped", [](TJGdata& g) { g.S_Col(12, 1); }, [](TJGdata& g) { g.S_Col(12, 0); }},
      {"ltp", [](TJGdata& g) { g.S_Ltp(3, 0); }, [](TJGdata& g) { g.S_Ltp(4, 0); }},
      {"wid", [](TJGdata& g) { g.S_Wid(3); }, [](TJGdata& g) { g.S_Wid(4); }},
      {"mjs", [](TJGdata& g) { g.S_Mjs(3, 1, 1, 1, 1, 0); }, [](TJGdata& g) { g.S_Mjs(4, 1, 1, 1, 1, 0); }},
      {"mbs", [](TJGdata& g) { g.S_Mbs(3); }, [](TJGdata& g) { g.S_Mbs(4); }},
      {"font", [](TJGdata& g) { g.S_Font(u"<abc>"); }, [](TJGdata& g) { g.S_Font(u"<ABC>"); }},
      {"pcol", [](TJGdata& g) { g.S_PCol(3, 0); }, [](TJGdata& g) { g.S_PCol(4, 0); }},
      {"scol", [](TJGdata& g) { g.S_SCol(3); }, [](TJGdata& g) { g.S_SCol(4); }},
      {"rgb", [](TJGdata& g) { g.S_SColRGB(1, 2, 3); }, [](TJGdata& g) { g.S_SColRGB(1, 2, 4); }},
  };
  for (const Attr& a : attrs) {
    Writer s;
    // The expected counts are 1, 0, 1, 1. The last one shows that only the latest value is
    // remembered: going back to an earlier value is a change again.
    EXPECT_EQ(s.Call(a.same).size(), 1u) << a.what;
    EXPECT_TRUE(s.Call(a.same).empty()) << a.what;
    EXPECT_EQ(s.Call(a.other).size(), 1u) << a.what;
    EXPECT_EQ(s.Call(a.same).size(), 1u) << a.what;
  }
}

TEST(AttributeCommands, ValuesAreComparedAfterNormalising) {
  Writer s;
  // A width of -1 stands for the host's CurWid, so it is remembered as 7 and an explicit 7 adds
  // nothing.
  s.g.CurWid = 7;
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Wid(-1); }), Lines{"lw7"});
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Wid(7); }).empty());
  // Widths run from 0 to 30000. Both 30001 and -2 become 0, so the second of them is a repetition.
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Wid(30001); }), Lines{"lw0"});
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Wid(-2); }).empty());
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Wid(30000); }), Lines{"lw30000"});
  // The host's own width passes the same range check: 40000 becomes 0, which differs from the
  // 30000 sent before.
  s.g.CurWid = 40000;
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Wid(-1); }), Lines{"lw0"});

  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Mbs(12); }), Lines{"cc0"});
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Mbs(0); }).empty());

  // Mode 1 leaves colour 5 as it is, so the same colour in mode 0 is no change.
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Col(5, 1); }), Lines{"lc5"});
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Col(5, 0); }).empty());

  s.g.CurFont = u"<Sans>";
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Font(u"<Sans>"); }), Lines{"cn\"$<Sans>"});
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Font(u"<>"); }).empty());
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Font(u""); }).empty());
}

TEST(AttributeCommands, EmptyFontAfterInitIsWrittenOnce) {
  Writer s;
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Font(u""); }), Lines{"cn\"$"});
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Font(u""); }).empty());
}

TEST(AttributeCommands, LayerGroupForcesTheNextLayer) {
  Writer s;
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Lay(0); }), Lines{"ly0"});
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Lay(0); }).empty());
  // Layer 0 is already the remembered layer, yet it is written again because the new group went
  // out first.
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_LGrp(2); g.S_Lay(0); }), (Lines{"lg2", "ly0"}));
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Lay(0); }).empty());

  // An unchanged group writes nothing, so it forces nothing either.
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_LGrp(2); }).empty());
  // The ly0 line lowered this flag, so a suppressed S_LGrp that still raised it would show here.
  EXPECT_FALSE(s.w.FlgLay);
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Lay(0); }).empty());
}

TEST(AttributeCommands, WidthNeedsTheHostsWidthRecord) {
  Writer s;
  s.g.WidF = false;
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Wid(5); g.S_Wid(-1); g.S_Wid(0); }).empty());
  // The suppressed widths left no trace: the flag is still up and 5 was not remembered. That is
  // why S_Wid(0) below is written although the remembered width is 0.
  EXPECT_TRUE(s.w.FlgWid);
  EXPECT_EQ(s.w.Wid, 0);

  s.g.WidF = true;
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Wid(0); }), Lines{"lw0"});
}

TEST(AttributeCommands, TextKindOutOfRangeTakesTheHostsKind) {
  Writer a;
  a.g.CurMjs = 3;
  // Kinds outside 0 to 10 are replaced by CurMjs. Both 11 and -1 become 3, so the second call
  // repeats the first.
  EXPECT_EQ(a.Call([](TJGdata& g) { g.S_Mjs(11, 9, 9, 9, 9, 0); }), Lines{"cn3"});
  EXPECT_TRUE(a.Call([](TJGdata& g) { g.S_Mjs(-1, 0, 0, 0, 0, 0); }).empty());

  // The host's free size is taken as it is: its colour is not mapped again.
  Writer b;
  b.g.CurMjs = 0;
  b.g.CurMjsW = 4.5;
  b.g.CurMjsH = 5;
  b.g.CurMjsD = 0.25;
  b.g.CurMjsC = 12;
  // CurMjs is 0, so all four size values come from the host and the arguments of 1 are ignored.
  // With mode 1 applied, colour 12 would have gone out as 103.
  EXPECT_EQ(b.Call([](TJGdata& g) { g.S_Mjs(11, 1, 1, 1, 1, 1); }), Lines{"cn0 4.5 5 0.25 12"});
  EXPECT_TRUE(b.Call([](TJGdata& g) { g.S_Mjs(0, 4.5, 5, 0.25, 12, 0); }).empty());
}

TEST(AttributeCommands, FreeSizeIsComparedValueByValue) {
  Writer s;
  // Sends kind 0 with mode 0, so the colour is compared exactly as it is passed.
  auto freeSize = [&s](double mw, double mh, double md, int32_t col) {
    return s.Call([=](TJGdata& g) { g.S_Mjs(0, mw, mh, md, col, 0); });
  };
  EXPECT_EQ(freeSize(2.5, 3, 0.5, 2), Lines{"cn0 2.5 3 0.5 2"});
  EXPECT_TRUE(freeSize(2.5, 3, 0.5, 2).empty());
  // From here each call alters a single value of the one before, in the order depth, width,
  // height, colour; leaving any of them out of the comparison would suppress a line.
  EXPECT_EQ(freeSize(2.5, 3, 0.75, 2), Lines{"cn0 2.5 3 0.75 2"});
  EXPECT_EQ(freeSize(2.6, 3, 0.75, 2).size(), 1u);
  EXPECT_EQ(freeSize(2.6, 3.5, 0.75, 2).size(), 1u);
  EXPECT_EQ(freeSize(2.6, 3.5, 0.75, 3).size(), 1u);

  // A stock kind ignores the size values and leaves the remembered free size.
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Mjs(3, 1, 1, 1, 1, 0); }), Lines{"cn3"});
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Mjs(3, 7, 7, 7, 7, 0); }).empty());
  // Still the width of the last free size, not the 1 or 7 passed along with kind 3.
  EXPECT_EQ(s.w.MjsW, 2.6);
  EXPECT_EQ(s.w.MjsC, 3);
  // Back to the free size it remembers: written, the kind changed.
  EXPECT_EQ(freeSize(2.6, 3.5, 0.75, 3), Lines{"cn0 2.6 3.5 0.75 3"});
}

TEST(AttributeCommands, SolidColourAndLineColourShareColourTen) {
  Writer s;
  // A line colour in between: the solid colour must be sent again.
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_SCol(255); }), Lines{"lc10 255"});
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_SCol(255); }).empty());
  // Red 255 alone packs to 255, so both ways of giving a solid colour share one remembered value.
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_SColRGB(255, 0, 0); }).empty());
  // The solid colour went out as lc10, which makes 10 the remembered line colour as well.
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Col(10, 0); }).empty());
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Col(3, 0); }), Lines{"lc3"});
  // The flag is down, so it is not what makes the next S_SCol(255) write. That line must come
  // although 255 was the last solid colour sent, because lc3 has replaced it at the host.
  EXPECT_FALSE(s.w.FlgSCol);
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_SCol(255); }), Lines{"lc10 255"});
  EXPECT_EQ(s.w.Col, 10);
  EXPECT_FALSE(s.w.FlgCol);
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Col(3, 0); }), Lines{"lc3"});

  Writer fresh;
  EXPECT_EQ(fresh.Call([](TJGdata& g) { g.S_Col(3, 0); }), Lines{"lc3"});
  // A line colour lowers the solid colour's flag even before any solid colour was sent; the first
  // S_SCol must still write, even for 0.
  EXPECT_FALSE(fresh.w.FlgSCol);
  EXPECT_EQ(fresh.Call([](TJGdata& g) { g.S_SCol(0); }), Lines{"lc10 0"});
}

TEST(AttributeCommands, SuppressedCommandChangesNothing) {
  Writer s;
  s.g.S_Col(3, 0);
  s.g.S_SCol(7);
  // Both flags are set by hand to the opposite of what a written command leaves: S_Col would lower
  // this one, and S_LGrp would raise FlgLay. A suppressed call that touched either would be
  // noticed.
  s.w.FlgSCol = true;
  s.g.S_LGrp(5);
  s.w.FlgLay = false;
  int32_t before = s.g.t_MemN;
  s.g.S_LGrp(5);
  s.g.S_Col(10, 0);
  // This becomes 0 and is written because no width has been sent since S_Init; the S_Wid(0) after
  // it is then a repetition.
  s.g.S_Wid(-7);
  s.g.S_Wid(0);
  EXPECT_EQ(s.g.t_MemN, before + 1);  // only the width, 0 after normalising
  EXPECT_FALSE(s.w.FlgLay);
  EXPECT_EQ(s.w.Col, 10);
  EXPECT_FALSE(s.w.FlgCol);
  EXPECT_TRUE(s.w.FlgSCol);  // S_Col wrote nothing, so it cleared nothing
}

TEST(AttributeCommands, FlagBitsWriteOneLineEachAtEveryCall) {
  struct BitCase {
    int32_t att;
    Lines lines;
  };
  // Bits 1, 2, 4, 8 and 16 stand for z1 to z5, so 5 = 1 + 4 gives z1 and z3. Bit 16 overrides bit
  // 8: 24 gives z5 alone. Higher bits are ignored, so -1 acts like 31.
  const BitCase cases[] = {
      {5, {"z1", "z3"}},
      {24, {"z5"}},
      {8, {"z4"}},
      {16, {"z5"}},
      {31, {"z1", "z2", "z3", "z5"}},
      {2 | 32, {"z2"}},
      {0, {}},
      {32, {}},
      {-1, {"z1", "z2", "z3", "z5"}},
  };
  for (const BitCase& c : cases) {
    Writer s;
    EXPECT_EQ(s.Call([&](TJGdata& g) { g.S_Attr(c.att); }), c.lines) << c.att;
    // Unlike the other attributes these are not remembered, so the same lines come a second time.
    EXPECT_EQ(s.Call([&](TJGdata& g) { g.S_Attr(c.att); }), c.lines) << c.att << " again";
  }
  // The five-argument forms keep the rule that the fifth overrides the fourth. In the integer form
  // any value other than 0 counts as set, even -7.
  RunFresh({
      {"flags", [](TJGdata& g) { g.S_Attr(true, false, false, true, true); }, {"z1", "z5"}},
      {"flags", [](TJGdata& g) { g.S_Attr(false, true, true, true, false); }, {"z2", "z3", "z4"}},
      {"counts", [](TJGdata& g) { g.S_Attr(0, 2, -7, 1, 0); }, {"z2", "z3", "z4"}},
      {"counts", [](TJGdata& g) { g.S_Attr(0, 0, 0, 1, 9); }, {"z5"}},
  });
}

TEST(AttributeCommands, LineBreakInFontCannotEndTheCommand) {
  Writer s;
  // Each CR and each LF becomes one space, hence two spaces before lc5. Left in, the break would
  // make lc5 the start of a line of its own.
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Font(u"<A\r\nlc5>\n"); }), Lines{"cn\"$<A  lc5> "});
  // What the host holds is the mended font.
  EXPECT_TRUE(s.Call([](TJGdata& g) { g.S_Font(u"<A  lc5> "); }).empty());

  // The host's font is mended in the same way when it stands in for an empty one.
  s.g.CurFont = u"<B\rC>";
  EXPECT_EQ(s.Call([](TJGdata& g) { g.S_Font(u""); }), Lines{"cn\"$<B C>"});
}

}  // namespace
