// Re-sending the stored entities: the overrides and the stored values they
// fall back to, every kind's commands, polyline regrouping and cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "SentLines.h"
#include "StoreProbe.h"
#include "TestFiles.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "util/EscapeKey.h"

namespace {

using Lines = std::vector<std::string>;

// An empty buffer and the writer's state as a run starts it.
void Restart(TJGdata& g) {
  // The buffer is emptied before the writer's remembered attributes are cleared, so the next run
  // starts with nothing queued and has to write its attributes again even if their values match
  // the last ones sent.
  g.StopJwwGaibu();
  g.S_Init();
}

// Counts the Escape tests and holds the key down from the call numbered
// `pressAt` on (1-based; 0 never).
struct EscapeKey {
  int calls = 0;
  int pressAt = 0;
  // The lambda holds the address of this object, so an EscapeKey must stay where it was built and
  // must not be copied or moved. The tests give it a block of its own wherever two runs need
  // separate counts.
  platform::ScopedEscapeProbe probe{[this] {
    ++calls;
    return pressAt > 0 && calls >= pressAt;
  }};
};

// A line that belongs to polyline `crv`, as the reader stores it; unlike the
// builders, the reader keeps lines of zero length.
void CurveLine(TJGdata& g, int32_t crv, double x1, double y1, double x2, double y2) {
  // The placeholder of length 1 gets past the builder, which would drop a line of zero length. The
  // real end points are then written over it, so they may coincide.
  g.A_Line(0, 0, 1, 0);
  // The last line is found through the count EntLineN, not the size of the array. The reference
  // must not be kept past the next append.
  TJwwEntLine& e = g.EntLine[static_cast<size_t>(g.EntLineN) - 1];
  e.CrvNo = crv;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
}

// One entity of every kind, a block insertion among them, attributes chosen so
// that the changes from entity to entity show.
void FillEveryKind(TJGdata& g) {
  // With this flag set the expected output contains "lw" lines; the tests that leave it at its
  // default expect none.
  g.WidF = true;
  g.A_LGrp(1);
  g.A_Lay(2);
  g.A_Col(3, 0);
  g.A_Ltp(4, 0);
  g.A_Wid(5);
  g.A_Line(0, 0, 10, 0);
  // The flags are a bit set and each set bit goes out as its own command: 5 is 1 + 4, so the
  // circle is preceded by "z1" and "z3".
  g.A_Attr(5);
  g.A_Circle(1, 2, 3);
  g.A_Attr(0);
  g.A_Arc(0, 0, 10, 0, 90, 1, 0);
  // Text kind 3 goes out as plain "cn3" while nothing overrides it. Once the text colour is
  // overridden the stored sizes have to be spelled out: with colour 5 the command becomes "cn0 4 5
  // 0.5 5".
  g.Mojisyu[3] = TJwwMoji{4, 5, 0.5, 6};
  g.A_Mjs(3, 0, 0, 0, 0, 0);
  g.A_Mbs(2);
  g.A_Font(u"<F>");
  g.A_Text(1, 10, 20, 30, 0, u" A ");
  g.A_PCol(7, 0);
  g.A_Ten(12.5, 40);
  // The scale 0 given here is expected back as 1: "pt 5 5 1 45 2".
  g.A_Mark(5, 5, 0, 45, 2);
  // The count before the append is the index the new block will take, so the drawing order is told
  // first and the block stored second.
  g.SetEntNo(kKindBlock, g.EntBlkN);
  GrowAppend(g.EntBlk, g.EntBlkN) = TJwwEntBlk{{}, 1, 1, u"B"};
  g.A_Mjs(0, 2.5, 3, 0.5, 2, 0);
  // The line from 0,0 to 3,4 is 5 long, and "5" is the text the re-send tests expect for this
  // dimension.
  g.A_Dim(0, 0, 3, 4, 1, 2, 5, 0, u"");
  // Colour 10 is the one that carries a separate solid colour, here 255, and goes out as "lc10
  // 255". The solids after the first have colour 8 and send a plain "lc8".
  g.A_Col(10, 0);
  g.A_SCol(255);
  g.A_Solid2(0, 0, 10, 0);
  g.A_Col(8, 0);
  g.A_Solid3(0, 0, 10, 0, 0, 10);
  g.A_Solid4(0, 0, 10, 0, 10, 10, 0, 10);
  g.A_SolidC(0, 0, 10, 1, 0, 0, 360, 0);
  g.A_SolidD(0, 0, 10, 1, 0, 0, 360, 100);
  g.A_SolidO(0, 0, 10, 1, 0, 0, 360, 5);
  g.A_SolidG(0, 0, 10, 1, 0, 0, 360, 5);
}

// The expected list is a running difference: the arc shares every attribute but the flags with the
// circle before it, so it sends its own line alone. The block leaves no trace, and the closing
// "lg0" and "ly0" bring back the current group and layer after entities on group 1 and layer 2.
TEST(ReSend, EveryKindButBlocksGoesOutWithOnlyTheAttributeChanges) {
  TJGdata g;
  FillEveryKind(g);
  const Lines want = {
      "lg1", "ly2", "lc3", "lt4", "lw5", "0 0 10 0",
      "z1", "z3", "ci 1 2 3",
      "ci 0 0 10 0 90 1 0",
      "cn3", "cc2", "cn\"$<F>", "cv 10 20 30 0 \" A ",
      "pn7", "pt 12.5 40",
      "pt 5 5 1 45 2",
      "cn0 2.5 3 0.5 2", "msg", "0 0 3 4", "cs 1 2 5 0 \"5",
      "lc10 255", "sl 0 0 10 0",
      "lc8", "sl 0 0 10 0 0 10",
      "sl 0 0 10 0 10 10 0 10",
      "sc 0 0 10 1 0 0 360 0",
      "se 0 0 10 1 0 0 360 100",
      "so 0 0 10 1 0 0 360 5",
      "sg 0 0 10 1 0 0 360 5",
      "lg0", "ly0"};
  g.S_Init();
  // The overrides are, in order, layer group, layer, colour, line type, width, text colour (the
  // fourth figure of "cn"), the value sent as "cc", and solid colour. With -1 everywhere the
  // stored values are sent.
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(SentLines(g), want);
  // Without curve lines the regrouping variant sends the very same.
  Restart(g);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(SentLines(g), want);
}

// With colour 2 forced on everything, no "lc" line comes before the solids, and the solid colour
// 65280 appears nowhere because it goes out with colour 10 alone. Line type and width change no
// command of the texts.
TEST(ReSend, OverridesReachTheirKindsOnly) {
  TJGdata g;
  FillEveryKind(g);
  // The current group and layer equal the last ones sent, 3 from the override and 2 from the
  // entities, so the expected list has no restore at its end.
  g.CurLGrp = 3;
  g.CurLay = 2;
  g.S_Init();
  // Layer 16 is out of range: each entity keeps its own.
  g.S_EntAll(3, 16, 2, 6, 7, 5, 4, 65280);
  const Lines want = {
      "lg3", "ly2", "lc2", "lt6", "lw7", "0 0 10 0",
      "z1", "z3", "ci 1 2 3",
      "ci 0 0 10 0 90 1 0",
      "cn0 4 5 0.5 5", "cc4", "cn\"$<F>", "cv 10 20 30 0 \" A ",
      "pn2", "pt 12.5 40",
      "pt 5 5 1 45 2",
      "cn0 2.5 3 0.5 5", "msg", "0 0 3 4", "cs 1 2 5 0 \"5",
      "sl 0 0 10 0",
      "sl 0 0 10 0 0 10",
      "sl 0 0 10 0 10 10 0 10",
      "sc 0 0 10 1 0 0 360 0",
      "se 0 0 10 1 0 0 360 100",
      "so 0 0 10 1 0 0 360 5",
      "sg 0 0 10 1 0 0 360 5"};
  EXPECT_EQ(SentLines(g), want);
}

// Group and layer accept 0 to 15 and fall back to the stored value for anything else, so 16 and -2
// act like -1 there. Colour, line type and width fall back at -1 alone: -2 goes out as "lc-2" and
// "lt-2", while a width of -2 is written as "lw0".
TEST(ReSend, OnlyExactlyMinusOneKeepsTheStoredValue) {
  TJGdata g;
  g.WidF = true;
  g.A_LGrp(5);
  g.A_Lay(6);
  g.A_Col(7, 0);
  g.A_Ltp(8, 0);
  g.A_Wid(9);
  g.A_Line(0, 0, 10, 0);
  g.CurLGrp = 5;
  g.CurLay = 6;
  struct Case {
    int32_t a1, a2, a3, a4, a5;
    Lines want;
  } cases[] = {
      {-1, -1, -1, -1, -1, {"lg5", "ly6", "lc7", "lt8", "lw9"}},
      {16, -2, -1, -1, -1, {"lg5", "ly6", "lc7", "lt8", "lw9"}},
      {3, 15, -2, -2, -2, {"lg3", "lyF", "lc-2", "lt-2", "lw0"}},
      {0, 0, 10, 0, 30000, {"lg0", "ly0", "lc10", "lt0", "lw30000"}},
  };
  for (const Case& c : cases) {
    Restart(g);
    g.S_EntAll(c.a1, c.a2, c.a3, c.a4, c.a5, -1, -1, -1);
    Lines want = c.want;
    want.push_back("0 0 10 0");
    // The current group and layer are the stored 5 and 6, so a restore follows just in the rows
    // that moved away from them. Testing the group is enough because those rows change both.
    if (want[0] != "lg5") want.insert(want.end(), {"lg5", "ly6"});
    EXPECT_EQ(SentLines(g), want) << c.a1 << " " << c.a2 << " " << c.a3 << " " << c.a4 << " " << c.a5;
  }
}

// The solid colour is written when the colour in effect is 10. In the first row the stored 10
// keeps its stored 255 and the override 7 has no effect. When 10 comes from the override, the
// solid colour comes from the last argument, and -1 there is written as 0. Both solids then share
// one colour command.
TEST(ReSend, SolidColourFollowsTheStoredColourOrTheOverride) {
  TJGdata g;
  g.A_Col(10, 0);
  g.A_SCol(255);
  g.A_Solid3(0, 0, 1, 0, 0, 1);
  g.A_Col(4, 0);
  // This value is stored beside colour 4, so it must not turn up in any row, not even when the
  // override makes the colour 10.
  g.A_SCol(99);
  g.A_SolidC(0, 0, 10, 1, 0, 0, 360, 0);
  struct Case {
    int32_t a3, a8;
    Lines want;
  } cases[] = {
      {-1, 7, {"lc10 255", "lc4"}},
      {10, -1, {"lc10 0"}},
      {10, 65280, {"lc10 65280"}},
      {5, 65280, {"lc5"}},
      {-2, 0, {"lc-2"}},
  };
  for (const Case& c : cases) {
    Restart(g);
    g.S_EntAll(-1, -1, c.a3, -1, -1, -1, -1, c.a8);
    Lines colours;
    for (const std::string& s : SentLines(g))
      if (s.rfind("lc", 0) == 0) colours.push_back(s);
    EXPECT_EQ(colours, c.want) << c.a3 << " " << c.a8;
  }
}

// A dimension has two attribute blocks, its own and that of its line. They get different bits, 1
// and 4, so that losing either one shows: the union has to go out as "z1" and "z3" directly before
// "msg".
TEST(ReSend, DimensionKeepsTheFlagBitsOfItsLine) {
  TJGdata g;
  g.A_Dim(0, 0, 10, 0, 5, 1, 1, 0, u"10");
  // The reader puts flags written before "msg" on the line, those before the
  // text on the dimension.
  g.EntDim[0].lin.att.Attr = 1;
  g.EntDim[0].att.Attr = 4;
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  Lines sent = SentLines(g);
  auto msg = std::find(sent.begin(), sent.end(), "msg");
  // This has to stop the test, since stepping back from the end iterator below would pick
  // unrelated lines.
  ASSERT_NE(msg, sent.end());
  EXPECT_EQ(Lines(msg - 2, msg), (Lines{"z1", "z3"}));
}

TEST(ReSend, EmptyStoreSendsOnlyTheSheetMarkAndTheRestore) {
  TJGdata g;
  g.Zusun = true;
  g.CurLGrp = 2;
  g.S_Init();
  // Sending the current group and layer beforehand makes the writer remember them, so the restore
  // at the end of the run finds nothing to change and adds no line after "bz".
  g.S_LGrp(2);
  g.S_Lay(0);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(SentLines(g), (Lines{"lg2", "ly0", "bz"}));
}

// Groups come out by rising curve number, not by first appearance: curve 2 is drawn first but sent
// after curve 1. The line of zero length is not written itself, yet as the last line of curve 2 it
// must still bring the closing "#".
TEST(ReSendPolylines, CurveLinesFollowEverythingElseGroupedByCurve) {
  TJGdata g;
  CurveLine(g, 2, 0, 0, 1, 0);
  g.A_Circle(0, 0, 1);
  CurveLine(g, 1, 5, 5, 6, 6);
  g.A_Line(7, 7, 8, 8);  // outside every polyline
  CurveLine(g, 2, 1, 0, 2, 0);
  g.A_Circle(0, 0, 2);
  CurveLine(g, 2, 2, 0, 2, 0);  // zero length: the group still closes
  CurveLine(g, 1, 6, 6, 7, 5);
  CurveLine(g, 4, 9, 9, 10, 10);  // one line alone; curve 3 has none

  EscapeKey key;
  g.S_Init();
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(SentLines(g), (Lines{"lg0", "ly0", "lc1", "lt1", "ci 0 0 1", "7 7 8 8", "ci 0 0 2",
                            "pl", "5 5 6 6", "6 6 7 5", "#",
                            "pl", "0 0 1 0", "1 0 2 0", "#",
                            "pl", "9 9 10 10", "#"}));
  // Position 0 of the first pass, then each curve number 1 to 4.
  EXPECT_EQ(key.calls, 5);

  // The plain re-send keeps drawing order and sends no groups.
  Restart(g);
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(SentLines(g), (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "ci 0 0 1", "5 5 6 6", "7 7 8 8", "1 0 2 0",
                            "ci 0 0 2", "6 6 7 5", "9 9 10 10"}));
}

// Attributes of a curve's first line are sent before "pl", so "lc3" and "lt1" stand outside the
// group. Changes at a later line fall between "pl" and "#" and must not split the curve in two.
TEST(ReSendPolylines, AttributeChangesInsideACurveStayInsideTheGroup) {
  TJGdata g;
  g.A_Col(3, 0);
  CurveLine(g, 1, 0, 0, 1, 0);
  g.A_Col(4, 0);
  g.A_Attr(2);
  CurveLine(g, 1, 1, 0, 2, 0);
  g.S_Init();
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(SentLines(g), (Lines{"lg0", "ly0", "lc3", "lt1", "pl", "0 0 1 0", "lc4", "z2", "1 0 2 0", "#"}));
}

// ---- Cancelling with the Escape key ----

TEST(ReSendEscape, HeldAtTheStartDiscardsEveryQueuedCommand) {
  for (bool grouped : {false, true}) {
    TJGdata g;
    CurveLine(g, 1, 0, 0, 1, 0);
    g.A_Circle(0, 0, 1);
    g.S_Init();
    // These commands are already queued when the run starts. They show that cancelling empties the
    // whole buffer, including what was queued ahead of the re-send.
    g.S_LGrp(0);
    g.S_Lay(0);
    g.S_Col(3, 0);
    g.S_Comment(u"queued before");
    EscapeKey key;
    key.pressAt = 1;
    if (grouped)
      g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    else
      g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    // The restore is written although "lg0" and "ly0" were sent before: the
    // host never received them.
    EXPECT_EQ(SentLines(g), (Lines{"lg0", "ly0"})) << grouped;
    // The key test is not repeated once it has reported the key as down.
    EXPECT_EQ(key.calls, 1) << grouped;

    // Every attribute is written again, remembered value or not.
    g.S_Col(3, 0);
    EXPECT_EQ(SentLines(g), (Lines{"lg0", "ly0", "lc3"})) << grouped;
  }
}

TEST(ReSendEscape, KeyIsTestedEveryHundredPositions) {
  TJGdata g;
  // The end point starts at 1, because the builder would drop a line of zero length and the
  // positions would no longer add up to 250.
  for (int i = 0; i < 250; ++i) g.A_Line(0, 0, i + 1, 0);
  {
    EscapeKey key;
    g.S_Init();
    g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(key.calls, 3);  // positions 0, 100 and 200
    // The four extra entries are "lg0", "ly0", "lc1" and "lt1". The restore adds none, as group 0
    // and layer 0 are already in effect.
    EXPECT_EQ(g.t_MemN, 4 + 250);
  }
  {
    EscapeKey key;
    // The third test falls at position 200, when 200 lines are already queued; none of them may
    // survive.
    key.pressAt = 3;
    Restart(g);
    g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(key.calls, 3);
    EXPECT_EQ(SentLines(g), (Lines{"lg0", "ly0"}));
  }
}

// By the third test the circle and the whole group of curve 1 are queued, and both must be
// discarded. Curve 2 has no lines, so this also shows that the key is tested for unused curve
// numbers.
TEST(ReSendEscape, HeldInTheGroupingPassCancelsToo) {
  TJGdata g;
  g.A_Circle(0, 0, 1);
  CurveLine(g, 1, 0, 0, 1, 0);
  CurveLine(g, 3, 0, 0, 1, 0);
  EscapeKey key;
  key.pressAt = 3;  // the test for curve number 2
  g.S_Init();
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(key.calls, 3);
  EXPECT_EQ(SentLines(g), (Lines{"lg0", "ly0"}));
}

// ---- The regrouping against a plain rendition of it ----
//
// One scan of the whole drawing order per curve number, a forward search from
// each line to the curve's next one, and the public commands only.

struct Reference {
  // The commands go into the buffer of this same store, so the store must outlive the run and be a
  // different one from the store it is compared with.
  TJGdata& g;
  int32_t a1, a2, a3, a4, a5;

  // The two fallback rules differ: a layer outside 0 to 15 means the stored one, whereas any other
  // value is replaced by every override except -1.
  int32_t Layer(int32_t v, int32_t stored) const { return v >= 0 && v <= 15 ? v : stored; }
  int32_t Value(int32_t v, int32_t stored) const { return v != -1 ? v : stored; }

  void Attributes(const TJwwEntAttr& a) {
    g.S_LGrp(Layer(a1, a.LGrp));
    g.S_Lay(Layer(a2, a.Lay));
    g.S_Col(Value(a3, a.Col), 0);
    g.S_Ltp(Value(a4, a.Ltp), 0);
    g.S_Wid(Value(a5, a.Wid));
  }
  // The position is not checked here; callers must keep it between 0 and EntN - 1.
  bool IsCurveLine(int32_t pos, int32_t crv) const {
    const TJwwEntNo& e = g.EntNo[pos];
    return e.yn == kKindLine && g.EntLine[e.no].CrvNo == crv;
  }
  // Sends one line and opens or closes its polyline. The caller's c is the curve now open, 0 for
  // none, and is updated here. The group stays open when the entry at p + 1 is a line of the same
  // curve, so p need not be the line's own position; Run picks it to point just before the curve's
  // next line.
  void LineP(int32_t no, int32_t p, int32_t& c) {
    const TJwwEntLine& e = g.EntLine[no];
    Attributes(e.att);
    // The start mark goes out after the layer, colour, line type and width but before the flags,
    // which fixes where each lands relative to "pl".
    if (e.CrvNo > 0 && e.CrvNo != c) {
      g.S_PLineStart();
      c = e.CrvNo;
    }
    g.S_Attr(e.att.Attr);
    g.S_Line(e.x1, e.y1, e.x2, e.y2);
    if (p + 1 <= g.EntN - 1 && g.EntNo[p + 1].yn == kKindLine && c > 0 && g.EntLine[g.EntNo[p + 1].no].CrvNo == c)
      return;
    if (c > 0) g.S_PLineEnd();
    c = 0;
  }
  // The first pass sends circles and lines outside curves in drawing order and notes the highest
  // curve number in h. The second makes one scan per number from 1 to h. Other kinds are skipped,
  // which is enough for the stores FillTricky builds.
  void Run() {
    if (g.Zusun) g.SendMem(u"bz");
    int32_t c = 0, h = 0;
    bool cancelled = false;
    for (int32_t i = 0; i < g.EntN; ++i) {
      // The position is checked first, so the key is asked at 0, 100, 200 and so on. The tests
      // compare the number of calls, so this order matters.
      if (i % 100 == 0 && EscapeDown()) {
        cancelled = true;
        break;
      }
      const TJwwEntNo& e = g.EntNo[i];
      if (e.yn == kKindLine) {
        int32_t crv = g.EntLine[e.no].CrvNo;
        if (crv <= 0)
          LineP(e.no, i, c);
        else
          h = std::max(h, crv);
      } else if (e.yn == kKindCircle) {
        const TJwwEntCircle& ci = g.EntCirc[e.no];
        Attributes(ci.att);
        g.S_Attr(ci.att.Attr);
        g.S_Circle(ci.cx, ci.cy, ci.cr);
      }
    }
    if (!cancelled) {
      for (int32_t j = 1; j <= h; ++j) {
        // The key is asked once per curve number, before looking whether the curve has any lines.
        if (EscapeDown()) {
          cancelled = true;
          break;
        }
        c = 0;
        for (int32_t i = 0; i < g.EntN; ++i) {
          if (!IsCurveLine(i, j)) continue;
          int32_t m = i + 1;
          while (m <= g.EntN - 1 && !IsCurveLine(m, j)) ++m;
          // With curve 2 at positions 0, 4 and 6 of 9 entries, the first line gets p = 3, so p + 1
          // is the curve's line at 4 and the group stays open. The line at 6 finds no successor
          // and gets p = 10; p + 1 is past the end, so the group closes.
          LineP(g.EntNo[i].no, m <= g.EntN - 1 ? m - 1 : g.EntN + 1, c);
        }
      }
    }
    // Discarding has to come before the restore, or the group and layer commands below would be
    // thrown away as well.
    if (cancelled) g.StopJwwGaibu();
    g.S_LGrp(g.CurLGrp);
    g.S_Lay(g.CurLay);
  }
};

// Lines and circles in a shuffled drawing order: curves interleaved with one
// another and with other entities, curve numbers left out, one-line curves,
// zero-length lines, and attributes that change inside a curve.
void FillTricky(TJGdata& g, uint32_t seed, int32_t spread) {
  // The generator's sequence is fixed by the standard, and the plain remainder avoids the
  // library's distributions, whose results may differ between implementations. Two stores filled
  // with the same seed and spread are therefore identical.
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
  g.WidF = pick(2) == 0;
  g.Zusun = pick(3) == 0;
  g.CurLGrp = pick(3);
  // This gives 150 to 349 entities, so the first pass tests the Escape key two to four times.
  int32_t n = 150 + pick(200);
  for (int32_t k = 0; k < n; ++k) {
    g.A_LGrp(pick(3));
    g.A_Lay(pick(2));
    g.A_Col(1 + pick(3), 0);
    g.A_Ltp(1 + pick(2), 0);
    g.A_Wid(pick(2));
    g.A_Attr(pick(4) == 0 ? pick(32) : 0);
    if (pick(4) == 0) {
      g.A_Circle(k, 0, 1 + pick(5));
      continue;
    }
    // The start x is the loop index, so lines sent in the wrong order show up in the comparison.
    double x = k, y = pick(10);
    g.A_Line(x, y, x + 1, y + 1);
    TJwwEntLine& e = g.EntLine[g.EntLineN - 1];
    int32_t r = pick(10);
    e.CrvNo = r < 3 ? 0 : 1 + pick(spread);
    if (e.CrvNo % 5 == 4) e.CrvNo += 1;  // curve numbers 4, 9, 14 … never occur
    if (pick(8) == 0) {
      e.x2 = e.x1;
      e.y2 = e.y1;
    }
  }
  // The highest curve number is then exactly the spread, 200000 for seed 7, and the grouping pass
  // has to step through that many numbers, nearly all without lines.
  if (spread > 1000) CurveLine(g, spread, 0, 0, 1, 1);
}

TEST(ReSendPolylines, RegroupingMatchesThePlainAlgorithm) {
  struct Overrides {
    int32_t a1, a2, a3, a4, a5;
  };
  // The second set, used for odd seeds, mixes the cases: 16 is no layer and keeps the stored one,
  // -1 keeps the line type, and the rest are replaced.
  const Overrides overrides[] = {{-1, -1, -1, -1, -1}, {2, 16, 3, -1, 1}};
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    // Mostly few curves, some with many, and one with a curve number far
    // beyond the number of lines.
    int32_t spread = seed % 6 == 0 ? 60 : seed == 7 ? 200000 : 12;
    const Overrides& o = overrides[seed % 2];
    // Sending fills the store's own buffer, so each side needs its own store, built from the same
    // seed.
    TJGdata ours, ref;
    FillTricky(ours, seed, spread);
    FillTricky(ref, seed, spread);
    ours.S_Init();
    ref.S_Init();
    int oursCalls, refCalls;
    {
      EscapeKey key;
      ours.S_EntAllp(o.a1, o.a2, o.a3, o.a4, o.a5, -1, -1, -1);
      oursCalls = key.calls;
    }
    {
      EscapeKey key;
      Reference{ref, o.a1, o.a2, o.a3, o.a4, o.a5}.Run();
      refCalls = key.calls;
    }
    ASSERT_EQ(SentLines(ours), SentLines(ref)) << "seed " << seed;
    // Equal counts show that both ask for the key equally often, which the output alone cannot
    // tell.
    EXPECT_EQ(oursCalls, refCalls) << "seed " << seed;
  }
}

// The first pass makes two to four tests, so the ninth can only fall in the grouping pass, at
// curve number 5, 6 or 7. Both sides must then end with the same restore.
TEST(ReSendPolylines, CancelInTheGroupingPassMatchesThePlainAlgorithm) {
  for (int pressAt : {4, 9}) {
    TJGdata ours, ref;
    FillTricky(ours, 3, 12);
    FillTricky(ref, 3, 12);
    ours.S_Init();
    ref.S_Init();
    {
      EscapeKey key;
      key.pressAt = pressAt;
      ours.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    {
      EscapeKey key;
      key.pressAt = pressAt;
      Reference{ref, -1, -1, -1, -1, -1}.Run();
    }
    EXPECT_EQ(SentLines(ours), SentLines(ref)) << pressAt;
  }
}

// ---- A whole exchange: read, re-send unchanged, write, read again ----

const char kExchange[] =
    "\xEF\xBB\xBF"
    "bz\r\n"
    "lg1\r\nly2\r\nlc3\r\nlt4\r\nlw1\r\n"
    "0 0 10 0\r\n"
    "z1\r\nci 5 5 2\r\n"
    "pl\r\n0 0 1 1\r\n1 1 2 0\r\nz2\r\n2 0 3 3\r\n#\r\n"
    "lc5\r\n"
    "pl\r\n10 10 20 20\r\n#\r\n"
    "ci 0 0 10 0 90 1 0\r\n"
    "cn3\r\ncc2\r\n"
    "ch 1 2 3 0 \"two words\r\n"
    "cn0 2.5 3 0.5 4\r\n"
    "cr 1 2 0 1 \" x\r\n"
    "pn2\r\npt 1 1\r\npt 2 2 1.5 45 3\r\n"
    "z1\r\nmsg\r\n0 0 30 40\r\ncs 15 20 1 0 \"50\r\n"
    "lc10 255\r\n"
    "sl 0 0 10 0\r\n"
    "sl 0 0 10 0 0 10\r\n"
    "sl 0 0 10 0 10 10 0 10\r\n"
    "sc 0 0 10 1 0 0 360 0\r\n"
    "se 0 0 10 1 0 0 360 100\r\n"
    "so 0 0 10 1 0 0 360 5\r\n"
    "sg 0 0 10 1 0 0 360 5\r\n"
    "lg2\r\n"
    "pl\r\n5 5 6 6\r\n6 6 7 5\r\n#\r\n";

// What the answer carries of an attribute block; which fields depends on the
// kind (a text carries no line type, for instance).
enum Carried { kLayer = 1, kCol = 2, kLtp = 4, kWid = 8, kFlags = 16, kAll = 31 };

// Compares just the fields selected in `carried`, a sum of Carried bits. A field left out is one
// the answer does not bring back for that kind, so requiring it to match would be wrong.
void ExpectSameAtt(const TJwwEntAttr& a, const TJwwEntAttr& b, int carried, const std::string& what) {
  if (carried & kLayer) {
    EXPECT_EQ(a.LGrp, b.LGrp) << what;
    EXPECT_EQ(a.Lay, b.Lay) << what;
  }
  if (carried & kCol) {
    EXPECT_EQ(a.Col, b.Col) << what;
  }
  if (carried & kLtp) {
    EXPECT_EQ(a.Ltp, b.Ltp) << what;
  }
  if (carried & kWid) {
    EXPECT_EQ(a.Wid, b.Wid) << what;
  }
  if (carried & kFlags) {
    EXPECT_EQ(a.Attr, b.Attr) << what;
  }
}

void ExpectSameText(const TJwwEntText& a, const TJwwEntText& b, const std::string& what) {
  ExpectSameAtt(a.att, b.att, kLayer | kCol | kFlags, what);
  EXPECT_EQ(a.no, b.no) << what;
  EXPECT_EQ(a.cc, b.cc) << what;
  EXPECT_EQ(a.cn, b.cn) << what;
  EXPECT_EQ(std::vector<double>({a.mw, a.mh, a.md, a.x1, a.y1, a.x2, a.y2}),
            std::vector<double>({b.mw, b.mh, b.md, b.x1, b.y1, b.x2, b.y2}))
      << what;
  EXPECT_EQ(a.fo, b.fo) << what;
  EXPECT_EQ(a.st, b.st) << what;
}

// Lines outside polylines in drawing order, then each curve's lines in order.
std::vector<TJwwEntLine> LinesByCurve(const TJGdata& g) {
  std::vector<TJwwEntLine> out(g.EntLine.begin(), g.EntLine.begin() + g.EntLineN);
  // The sort must be stable: lines of one curve keep their drawing order, and lines with curve
  // number 0 come first, which is the order the regrouping run sends them in.
  std::stable_sort(out.begin(), out.end(), [](const TJwwEntLine& a, const TJwwEntLine& b) { return a.CrvNo < b.CrvNo; });
  return out;
}

// Store a reads the file, re-sends into its own buffer and overwrites the file, which b then
// reads. The regrouping moves curve lines behind everything else, so lines are matched through
// LinesByCurve and the other kinds by index.
TEST(ReSendRoundTrip, UnchangedReSendReadsBackAsTheSameDrawing) {
  TempDir dir;
  WriteBytes(dir / "JWC_TEMP.TXT", kExchange);
  TJGdata a;
  a.OpenTempFile(dir.Text("JWC_TEMP.TXT"));
  // Seven lines, a circle, an arc, two texts, a point, a mark, a dimension and seven solids make
  // 21. The line after "msg" belongs to the dimension and is not counted among the seven.
  ASSERT_EQ(a.EntN, 21);
  a.S_Init();
  a.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  a.SaveTempFile(dir.Text("JWC_TEMP.TXT"));
  TJGdata b;
  b.OpenTempFile(dir.Text("JWC_TEMP.TXT"));

  EXPECT_TRUE(b.Zusun);
  EXPECT_TRUE(b.MojiCode);
  ASSERT_EQ(b.EntN, a.EntN);
  const int32_t countsA[] = {a.EntLineN, a.EntCircN, a.EntArcN, a.EntTextN, a.EntPntN, a.EntMarkN, a.EntDimN,
                             a.EntSld2N, a.EntSld3N, a.EntSld4N, a.EntSldCN, a.EntSldEN, a.EntSldON, a.EntSldGN};
  const int32_t countsB[] = {b.EntLineN, b.EntCircN, b.EntArcN, b.EntTextN, b.EntPntN, b.EntMarkN, b.EntDimN,
                             b.EntSld2N, b.EntSld3N, b.EntSld4N, b.EntSldCN, b.EntSldEN, b.EntSldON, b.EntSldGN};
  // A mismatch ends the test here, because the comparisons below index both stores with the same
  // numbers.
  ASSERT_EQ(std::vector<int32_t>(std::begin(countsA), std::end(countsA)),
            std::vector<int32_t>(std::begin(countsB), std::end(countsB)));

  std::vector<TJwwEntLine> la = LinesByCurve(a), lb = LinesByCurve(b);
  for (size_t i = 0; i < la.size(); ++i) {
    std::string what = "line " + std::to_string(i);
    ExpectSameAtt(la[i].att, lb[i].att, kAll, what);
    EXPECT_EQ(la[i].CrvNo, lb[i].CrvNo) << what;
    EXPECT_EQ(std::vector<double>({la[i].x1, la[i].y1, la[i].x2, la[i].y2}),
              std::vector<double>({lb[i].x1, lb[i].y1, lb[i].x2, lb[i].y2}))
        << what;
  }
  // The exchange text has three "pl" groups, and the sort puts the highest curve number last.
  EXPECT_EQ(la.back().CrvNo, 3);

  ExpectSameAtt(a.EntCirc[0].att, b.EntCirc[0].att, kAll, "circle");
  EXPECT_EQ(b.EntCirc[0].cr, 2);
  ExpectSameAtt(a.EntArc[0].att, b.EntArc[0].att, kAll, "arc");
  EXPECT_EQ(b.EntArc[0].ea, 90);
  for (int i = 0; i < 2; ++i) ExpectSameText(a.EntText[i], b.EntText[i], "text " + std::to_string(i));
  ExpectSameAtt(a.EntPnt[0].att, b.EntPnt[0].att, kLayer | kCol | kWid | kFlags, "point");
  ExpectSameAtt(a.EntMark[0].att, b.EntMark[0].att, kLayer | kCol | kWid | kFlags, "mark");
  EXPECT_EQ(std::vector<double>({b.EntMark[0].bai, b.EntMark[0].ang}), std::vector<double>({1.5, 45}));
  EXPECT_EQ(b.EntMark[0].cod, 3);

  const TJwwEntDim &da = a.EntDim[0], &db = b.EntDim[0];
  EXPECT_EQ(da.lin.att.Attr, 1);
  ExpectSameAtt(da.att, db.att, kAll, "dimension");
  ExpectSameAtt(da.lin.att, db.lin.att, kAll, "dimension line");
  ExpectSameText(da.txt, db.txt, "dimension text");
  EXPECT_EQ(db.lin.y2, 40);

  // Line type is left out for every solid; width is compared just for the two kinds that add it
  // below.
  const int solidAtt = kLayer | kCol | kFlags;
  ExpectSameAtt(a.EntSld2[0].att, b.EntSld2[0].att, solidAtt | kWid, "solid2");
  ExpectSameAtt(a.EntSld3[0].att, b.EntSld3[0].att, solidAtt, "solid3");
  ExpectSameAtt(a.EntSld4[0].att, b.EntSld4[0].att, solidAtt, "solid4");
  ExpectSameAtt(a.EntSldC[0].att, b.EntSldC[0].att, solidAtt, "solidC");
  ExpectSameAtt(a.EntSldE[0].att, b.EntSldE[0].att, solidAtt | kWid, "solidD");
  ExpectSameAtt(a.EntSldO[0].att, b.EntSldO[0].att, solidAtt, "solidO");
  ExpectSameAtt(a.EntSldG[0].att, b.EntSldG[0].att, solidAtt, "solidG");
  EXPECT_EQ(b.EntSld2[0].att.Col, 10);
  // "lc10 255" stands once in the text, ahead of the first solid, and stays in effect for all
  // seven.
  for (int32_t c : {b.EntSld2[0].Color, b.EntSld3[0].Color, b.EntSld4[0].Color, b.EntSldC[0].Color,
                    b.EntSldE[0].Color, b.EntSldO[0].Color, b.EntSldG[0].Color})
    EXPECT_EQ(c, 255);
  EXPECT_EQ(b.EntSldE[0].fl, 100);
  EXPECT_EQ(b.EntSldG[0].ri, 5);
}

}  // namespace
