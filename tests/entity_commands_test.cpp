// Entity commands: the lines written, and the degenerate geometry refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SentLines.h"
#include "StoreProbe.h"
#include "exchange/JwwGaibu.h"

namespace {

using Lines = std::vector<std::string>;

// Checks the command lines that calls on a TJGdata store leave behind. A table row pairs a label
// with a call and the exact lines expected; ExpectEach runs the call on a new store and compares
// what SentLines returns. An empty list is an expectation too: the call must write nothing, which
// is how refused geometry is tested. Tests that loop over codes or lengths build their own stores
// and look at t_Mem, t_MemN or the polyline list directly.
struct Case {
  const char* what;
  std::function<void(TJGdata&)> call;
  Lines lines;
};

// Each case on a store of its own, as a run has it before its first command.
void ExpectEach(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TJGdata g;
    // Comes before the call, so whatever the row's lambda writes is added to an initialised store
    // and S_Init cannot disturb the result.
    g.S_Init();
    c.call(g);
    // Compares the whole list, so an extra line, a lost line or a changed order fails as well as
    // wrong text. EXPECT lets the remaining rows run after a failure, and the label tells which
    // row it was.
    EXPECT_EQ(SentLines(g), c.lines) << c.what;
  }
}

// One accepted call for each shape, to pin keyword, argument order and number format. Lines carry
// no keyword, just four numbers. Text opens with a quote that is not closed, since the text runs
// to the end of the line. Whole numbers are written without a decimal point, and a negative h on
// an arc is written with its sign.
TEST(EntityCommands, WriteTheirLines) {
  ExpectEach({
      {"line", [](TJGdata& g) { g.S_Line(0, 0, 100, 0); }, {"0 0 100 0"}},
      {"line", [](TJGdata& g) { g.S_Line(-12.5, 3, 7.25, 3); }, {"-12.5 3 7.25 3"}},
      {"point", [](TJGdata& g) { g.S_Ten(12.5, 40); }, {"pt 12.5 40"}},
      {"point at one place", [](TJGdata& g) { g.S_Ten(0, 0); }, {"pt 0 0"}},
      {"circle", [](TJGdata& g) { g.S_Circle(50, 50, 25); }, {"ci 50 50 25"}},
      {"arc", [](TJGdata& g) { g.S_Arc(0, 0, 10, 0, 90, 1, 0); }, {"ci 0 0 10 0 90 1 0"}},
      {"arc, negative h", [](TJGdata& g) { g.S_Arc(0, 0, 10, 0, 90, -0.5, 30); }, {"ci 0 0 10 0 90 -0.5 30"}},
      {"text", [](TJGdata& g) { g.S_Text(0, 10, 20, 30, 0, u"ABC"); }, {"ch 10 20 30 0 \"ABC"}},
      {"text cv", [](TJGdata& g) { g.S_Text(1, 10, 20, 30, 0, u"ABC"); }, {"cv 10 20 30 0 \"ABC"}},
      {"solid2", [](TJGdata& g) { g.S_Solid2(0, 0, 10, 0); }, {"sl 0 0 10 0"}},
      {"solid3", [](TJGdata& g) { g.S_Solid3(0, 0, 10, 0, 0, 10); }, {"sl 0 0 10 0 0 10"}},
      {"solid4", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 10, 10, 0, 10); }, {"sl 0 0 10 0 10 10 0 10"}},
      {"solidC", [](TJGdata& g) { g.S_SolidC(0, 0, 10, 1, 0, 0, 360, 0); }, {"sc 0 0 10 1 0 0 360 0"}},
      {"solidD", [](TJGdata& g) { g.S_SolidD(0, 0, 10, 1, 0, 0, 360, 100); }, {"se 0 0 10 1 0 0 360 100"}},
      {"solidO", [](TJGdata& g) { g.S_SolidO(0, 0, 10, 1, 0, 0, 360, 5); }, {"so 0 0 10 1 0 0 360 5"}},
      {"solidG", [](TJGdata& g) { g.S_SolidG(0, 0, 10, 1, 0, 0, 360, 5); }, {"sg 0 0 10 1 0 0 360 5"}},
      {"pl brackets", [](TJGdata& g) { g.S_PLineStart(); g.S_PLineEnd(); }, {"pl", "#"}},
      {"attributes untouched", [](TJGdata& g) { g.S_Line(0, 0, 1, 0); g.S_Col(1, 0); }, {"0 0 1 0", "lc1"}},
  });
}

// 1e-10 as a double lies just above the tolerance, so it counts as a distance.
TEST(EntityCommands, ToleranceBoundary) {
  // Rows come in groups around the limit: 1e-10 and 2e-10 must be written, 0.5e-10 must not. For a
  // line, a difference in x or y alone is enough. A radius must be positive, so -5 is refused,
  // whereas h and the text vector count by size, so -1e-10 passes. The small values also show the
  // exponent form, 1E-10 with a capital E and no padding.
  ExpectEach({
      {"line 1e-10 apart in x", [](TJGdata& g) { g.S_Line(0, 0, 1e-10, 0); }, {"0 0 1E-10 0"}},
      {"line 1e-10 apart in y", [](TJGdata& g) { g.S_Line(5, 5, 5, 5 - 1e-10); }, {"5 5 5 4.9999999999"}},
      {"line 2e-10 apart", [](TJGdata& g) { g.S_Line(0, 0, 2e-10, 0); }, {"0 0 2E-10 0"}},
      {"line 0.5e-10 apart", [](TJGdata& g) { g.S_Line(0, 0, 0.5e-10, 0.5e-10); }, {}},
      {"line ends equal", [](TJGdata& g) { g.S_Line(3, 4, 3, 4); }, {}},
      {"circle r 1e-10", [](TJGdata& g) { g.S_Circle(0, 0, 1e-10); }, {"ci 0 0 1E-10"}},
      {"circle r 2e-10", [](TJGdata& g) { g.S_Circle(0, 0, 2e-10); }, {"ci 0 0 2E-10"}},
      {"circle r 0.5e-10", [](TJGdata& g) { g.S_Circle(0, 0, 0.5e-10); }, {}},
      {"circle r 0", [](TJGdata& g) { g.S_Circle(0, 0, 0); }, {}},
      {"circle r -5", [](TJGdata& g) { g.S_Circle(0, 0, -5); }, {}},
      {"arc r 1e-10", [](TJGdata& g) { g.S_Arc(0, 0, 1e-10, 0, 90, 1, 0); }, {"ci 0 0 1E-10 0 90 1 0"}},
      {"arc r 0", [](TJGdata& g) { g.S_Arc(0, 0, 0, 0, 90, 1, 0); }, {}},
      {"arc h -1e-10", [](TJGdata& g) { g.S_Arc(0, 0, 10, 0, 90, -1e-10, 0); }, {"ci 0 0 10 0 90 -1E-10 0"}},
      {"arc h 0", [](TJGdata& g) { g.S_Arc(0, 0, 10, 0, 90, 0, 0); }, {}},
      {"arc h -0.5e-10", [](TJGdata& g) { g.S_Arc(0, 0, 10, 0, 90, -0.5e-10, 0); }, {}},
      {"text y2 1e-10", [](TJGdata& g) { g.S_Text(0, 0, 0, 0, 1e-10, u"A"); }, {"ch 0 0 0 1E-10 \"A"}},
      {"text x2 -1e-10", [](TJGdata& g) { g.S_Text(0, 0, 0, -1e-10, 0, u"A"); }, {"ch 0 0 -1E-10 0 \"A"}},
      {"text x2 0 y2 1", [](TJGdata& g) { g.S_Text(0, 0, 0, 0, 1, u"A"); }, {"ch 0 0 0 1 \"A"}},
      {"text zero vector", [](TJGdata& g) { g.S_Text(0, 0, 0, 0, 0, u"A"); }, {}},
      {"text tiny vector", [](TJGdata& g) { g.S_Text(0, 0, 0, 0.5e-10, -0.5e-10, u"A"); }, {}},
      {"solid2 1e-10", [](TJGdata& g) { g.S_Solid2(0, 0, 0, 1e-10); }, {"sl 0 0 0 1E-10"}},
      {"solid2 same", [](TJGdata& g) { g.S_Solid2(1, 1, 1 + 0.5e-10, 1); }, {}},
      {"solidC r 1e-10", [](TJGdata& g) { g.S_SolidC(0, 0, 1e-10, 1, 0, 0, 360, 0); }, {"sc 0 0 1E-10 1 0 0 360 0"}},
      {"solidO ri 1e-10", [](TJGdata& g) { g.S_SolidO(0, 0, 1, 1, 0, 0, 360, 1e-10); }, {"so 0 0 1 1 0 0 360 1E-10"}},
      {"solidO ri 0.5e-10", [](TJGdata& g) { g.S_SolidO(0, 0, 1, 1, 0, 0, 360, 0.5e-10); }, {}},
  });
}

// Out-of-range values are replaced here, not refused, so each row still writes a line. A bai
// within the tolerance of zero becomes 1, while 1e-10 and -2 stay. For cod, -7 and 11 are the
// outermost values kept; -8 and 12, one step beyond, both become -3.
TEST(EntityCommands, MarkReplacesCodeAndFactorOutOfRange) {
  ExpectEach({
      {"bai 0", [](TJGdata& g) { g.S_Mark(5, 5, 0, 45, 2); }, {"pt 5 5 1 45 2"}},
      {"bai -0.5e-10", [](TJGdata& g) { g.S_Mark(5, 5, -0.5e-10, 45, 2); }, {"pt 5 5 1 45 2"}},
      {"bai 1e-10 kept", [](TJGdata& g) { g.S_Mark(5, 5, 1e-10, 45, 2); }, {"pt 5 5 1E-10 45 2"}},
      {"bai -2 kept", [](TJGdata& g) { g.S_Mark(5, 5, -2, 0, 1); }, {"pt 5 5 -2 0 1"}},
      {"cod 20", [](TJGdata& g) { g.S_Mark(5, 5, 2, 0, 20); }, {"pt 5 5 2 0 -3"}},
      {"cod -7 kept", [](TJGdata& g) { g.S_Mark(5, 5, 2, 0, -7); }, {"pt 5 5 2 0 -7"}},
      {"cod 11 kept", [](TJGdata& g) { g.S_Mark(5, 5, 2, 0, 11); }, {"pt 5 5 2 0 11"}},
      {"cod -8", [](TJGdata& g) { g.S_Mark(5, 5, 2, 0, -8); }, {"pt 5 5 2 0 -3"}},
      {"cod 12", [](TJGdata& g) { g.S_Mark(5, 5, 2, 0, 12); }, {"pt 5 5 2 0 -3"}},
  });
}

TEST(EntityCommands, TextKeywordFollowsTheCommandCode) {
  // The position in this array is the command code, so the order matters: 0 gives ch, 2 gives cs,
  // 9 gives c2.
  const char* keywords[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"};
  // Starts below and ends above the table to cover both sides: -1 and 10 to 12 must fall back to
  // ch instead of being refused.
  for (int32_t no = -1; no <= 12; ++no) {
    TJGdata g;
    g.S_Text(no, 1, 2, 3, 4, u"x");
    // The range test must come before the lookup, because -1 or 10 would read outside the array.
    std::string kw = (no >= 0 && no <= 9) ? keywords[no] : "ch";
    EXPECT_EQ(SentLines(g), Lines{kw + " 1 2 3 4 \"x"}) << no;
  }
}

// The check for something visible decides just whether a line is written; it does not trim or
// clean the text. Spaces, ideographic spaces and control characters alone give nothing, but beside
// a visible character they are kept, as in \" A \". A quote counts as visible and is written
// without an escape.
TEST(EntityCommands, TextNeedsAVisibleCharacterAndIsWrittenAsGiven) {
  ExpectEach({
      {"spaces", [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u"   "); }, {}},
      {"ideographic spaces", [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u"\u3000\u3000"); }, {}},
      {"control characters", [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u"\t\x01\x1F"); }, {}},
      {"empty", [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u""); }, {}},
      {"padded", [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u" A "); }, {"ch 0 0 1 0 \" A "}},
      {"quote", [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u"\""); }, {"ch 0 0 1 0 \"\""}},
      {"tab kept", [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u"\tA"); }, {"ch 0 0 1 0 \"\tA"}},
      {"japanese", [](TJGdata& g) { g.S_Text(2, 0, 0, 1, 0, u"\u3000あ"); }, {"cs 0 0 1 0 \"\u3000あ"}},
  });
}

// A line break inside a text would end the command, and the host would run
// the rest of the text as a command the caller never sent.
TEST(EntityCommands, LineBreakInTextCannotEndTheCommand) {
  // Each CR or LF becomes one space, so CR LF leaves two and \"A\\r\\nlc5\" stays a single line. A
  // text of breaks alone has nothing visible: S_Text then writes nothing, while S_Dim treats it
  // like an empty text and writes the measured length, here 5.
  ExpectEach({
      {"text", [](TJGdata& g) { g.S_Text(0, 10, 20, 30, 0, u"A\r\nlc5"); },
       {"ch 10 20 30 0 \"A  lc5"}},
      {"text ending in LF", [](TJGdata& g) { g.S_Text(0, 10, 20, 30, 0, u"A\n"); }, {"ch 10 20 30 0 \"A "}},
      {"breaks only", [](TJGdata& g) { g.S_Text(0, 10, 20, 30, 0, u"\r\n"); }, {}},
      {"dimension text", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 2, 5, 0, u"12\rhq"); },
       {"msg", "0 0 3 4", "cs 1 2 5 0 \"12 hq"}},
      {"dimension breaks only", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 2, 5, 0, u"\n"); },
       {"msg", "0 0 3 4", "cs 1 2 5 0 \"5"}},
  });
}

// The lines are msg, the dimension line and a cs text, in that order. A line or a text vector that
// is too short must stop the call before msg is written, or an incomplete group would remain in
// the store. A text with nothing visible is replaced by the length: from 0,0 to 3,4 that is 5. A
// given text keeps its spaces.
TEST(EntityCommands, DimensionWritesThreeLinesOrNone) {
  ExpectEach({
      {"length as text", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 2, 5, 0, u""); },
       {"msg", "0 0 3 4", "cs 1 2 5 0 \"5"}},
      {"given text", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 2, 5, 0, u" 12 "); },
       {"msg", "0 0 3 4", "cs 1 2 5 0 \" 12 "}},
      {"ideographic space", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 2, 0, 1e-10, u"\u3000"); },
       {"msg", "0 0 3 4", "cs 1 2 0 1E-10 \"5"}},
      {"degenerate line", [](TJGdata& g) { g.S_Dim(1, 1, 1, 1 + 0.5e-10, 1, 2, 5, 0, u"12"); }, {}},
      {"zero text vector", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 2, 0, 0.5e-10, u"12"); }, {}},
  });
}

TEST(DimensionText, LengthRoundedToTenDecimals) {
  // The line starts at 0,0, so x2 and y2 alone set the length; 1,1 gives the square root of 2. The
  // pairs just below and above a half in the eleventh decimal show rounding, not cutting:
  // 2.00000000004 gives 2 and 2.00000000006 gives 2.0000000001.
  struct LenCase {
    double x2, y2;
    const char* text;
  } cases[] = {
      {1, 1, "1.4142135624"},
      {3, 4, "5"},
      {1.23456789012345, 0, "1.2345678901"},
      {1.23456789016, 0, "1.2345678902"},
      {0, -2.00000000004, "2"},
      {0, -2.00000000006, "2.0000000001"},
      {1e-10, 0, "1E-10"},
      {1e20, 0, "1E20"},
  };
  for (const LenCase& c : cases) {
    TJGdata g;
    // The blank text makes S_Dim write the measured length.
    g.S_Dim(0, 0, c.x2, c.y2, 0, 0, 1, 0, u" ");
    // ASSERT rather than EXPECT: had the call been refused, the next line would read t_Mem[2]
    // where no third line exists.
    ASSERT_EQ(g.t_MemN, 3) << c.text;
    EXPECT_EQ(TextToUtf8(g.t_Mem[2]), std::string("cs 0 0 1 0 \"") + c.text);
  }
}

// The three-corner rows cover each pair, including P3 and P1, which are not neighbours in the
// argument list. One coinciding pair is enough to refuse the solid, as no area is left.
TEST(EntityCommands, SolidsRefuseCoincidingCorners) {
  ExpectEach({
      {"solid3 P3 = P1", [](TJGdata& g) { g.S_Solid3(0, 0, 10, 0, 0, 0); }, {}},
      {"solid3 P2 = P3", [](TJGdata& g) { g.S_Solid3(0, 0, 10, 0, 10, 0); }, {}},
      {"solid3 P1 = P2", [](TJGdata& g) { g.S_Solid3(0, 0, 0, 0, 10, 0); }, {}},
      {"solid2 same", [](TJGdata& g) { g.S_Solid2(7, 7, 7, 7); }, {}},
  });
}

// When two neighbouring corners meet, the later one is dropped and a three-point solid remains;
// for P4 and P1 it is P4 that goes. When opposite corners meet, nothing is written. With three
// corners together, no pair of distinct neighbours can save the shape, so that gives nothing too.
TEST(EntityCommands, QuadrilateralReducesInTestOrder) {
  ExpectEach({
      {"P1 = P2", [](TJGdata& g) { g.S_Solid4(0, 0, 0, 0, 10, 10, 0, 10); }, {"sl 0 0 10 10 0 10"}},
      {"P1 = P3", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 0, 0, 0, 10); }, {}},
      {"P1 = P4", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 10, 10, 0, 0); }, {"sl 0 0 10 0 10 10"}},
      {"P2 = P3", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 10, 0, 0, 10); }, {"sl 0 0 10 0 0 10"}},
      {"P2 = P4", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 10, 10, 10, 0); }, {}},
      {"P3 = P4", [](TJGdata& g) { g.S_Solid4(0, 0, 10, 0, 10, 10, 10, 10); }, {"sl 0 0 10 0 10 10"}},
      {"three corners meet", [](TJGdata& g) { g.S_Solid4(0, 0, 0, 0, 0, 0, 0, 10); }, {}},
      // Sameness within the tolerance is not transitive: P1 = P2 and P2 = P3
      // but P1 != P3. The first test decides, keeping P1 and P3.
      {"P1 = P2 before P2 = P3", [](TJGdata& g) { g.S_Solid4(0, 0, 0.6e-10, 0, 1.2e-10, 0, 0, 10); },
       {"sl 0 0 1.2E-10 0 0 10"}},
      // P2 = P4 comes before P3 = P4, and opposite corners meeting leave
      // nothing, although P2 != P3 would give a three-point solid.
      {"P2 = P4 before P3 = P4", [](TJGdata& g) { g.S_Solid4(0, 10, 0, 0, 1.2e-10, 0, 0.6e-10, 0); }, {}},
  });
}

TEST(EntityCommands, CircularSolidsCheckShapeAndCode) {
  // The two commands accept different codes: 5 and -1 pass for sc but not for se, 0 and 100 pass
  // for both, and 1 and 101 for neither.
  struct CodeCase {
    int32_t cod;
    bool c, d;
  } codes[] = {{0, true, true},   {5, true, false},  {100, true, true},
               {-1, true, false}, {1, false, false}, {101, false, false}};
  for (const CodeCase& k : codes) {
    // A separate store for each command, so t_MemN is 1 or 0 for that one call and earlier lines
    // cannot hide a refusal.
    TJGdata c;
    c.S_SolidC(0, 0, 10, 1, 0, 0, 360, k.cod);
    EXPECT_EQ(c.t_MemN, k.c ? 1 : 0) << "sc " << k.cod;
    TJGdata d;
    d.S_SolidD(0, 0, 10, 1, 0, 0, 360, k.cod);
    EXPECT_EQ(d.t_MemN, k.d ? 1 : 0) << "se " << k.cod;
  }
  // The inner radius must be below r by more than the tolerance: with r 10, a gap of 0.5e-10 is
  // refused and 2e-10 is written as 9.9999999998. In the sg row with r 0, ri is -1, so it still
  // lies below r. A negative h is accepted.
  ExpectEach({
      {"sc r 0", [](TJGdata& g) { g.S_SolidC(0, 0, 0, 1, 0, 0, 360, 0); }, {}},
      {"sc h 0", [](TJGdata& g) { g.S_SolidC(0, 0, 10, 0, 0, 0, 360, 0); }, {}},
      {"se h 0", [](TJGdata& g) { g.S_SolidD(0, 0, 10, 0.5e-10, 0, 0, 360, 0); }, {}},
      {"so ri = r", [](TJGdata& g) { g.S_SolidO(0, 0, 10, 1, 0, 0, 360, 10); }, {}},
      {"so ri > r", [](TJGdata& g) { g.S_SolidO(0, 0, 10, 1, 0, 0, 360, 11); }, {}},
      {"so ri just below r", [](TJGdata& g) { g.S_SolidO(0, 0, 10, 1, 0, 0, 360, 10 - 0.5e-10); }, {}},
      {"so ri 2e-10 below r", [](TJGdata& g) { g.S_SolidO(0, 0, 10, 1, 0, 0, 360, 10 - 2e-10); },
       {"so 0 0 10 1 0 0 360 9.9999999998"}},
      {"so ri 0", [](TJGdata& g) { g.S_SolidO(0, 0, 10, 1, 0, 0, 360, 0); }, {}},
      {"so h 0", [](TJGdata& g) { g.S_SolidO(0, 0, 10, 0, 0, 0, 360, 5); }, {}},
      {"sg ri = r", [](TJGdata& g) { g.S_SolidG(0, 0, 10, 1, 0, 0, 360, 10); }, {}},
      {"sg r 0", [](TJGdata& g) { g.S_SolidG(0, 0, 0, 1, 0, 0, 360, -1); }, {}},
      {"sg h negative", [](TJGdata& g) { g.S_SolidG(0, 0, 10, -1, 0, 0, 360, 5); }, {"sg 0 0 10 -1 0 0 360 5"}},
  });
}

TEST(Polyline, SendsTheListAsOneGroup) {
  // Brackets depend on how many segments the list holds, not on how many lines get written: two
  // zero-length segments still give pl and #, one segment goes out bare. S_PLine leaves the list
  // filled, so a second call repeats the group; a caller starting a new polyline must call
  // S_PLineReset first.
  ExpectEach({
      {"two segments",
       [](TJGdata& g) {
         g.S_PLineSet(0, 0, 10, 0);
         g.S_PLineSet(10, 0, 10, 10);
         g.S_PLine();
       },
       {"pl", "0 0 10 0", "10 0 10 10", "#"}},
      {"one segment, no brackets",
       [](TJGdata& g) {
         g.S_PLineSet(0, 0, 10, 0);
         g.S_PLine();
       },
       {"0 0 10 0"}},
      {"one zero-length segment",
       [](TJGdata& g) {
         g.S_PLineSet(1, 1, 1, 1);
         g.S_PLine();
       },
       {}},
      {"zero-length segments keep the group",
       [](TJGdata& g) {
         g.S_PLineSet(1, 1, 1, 1);
         g.S_PLineSet(2, 2, 2, 2);
         g.S_PLine();
       },
       {"pl", "#"}},
      {"empty list", [](TJGdata& g) { g.S_PLine(); }, {}},
      {"sent twice",
       [](TJGdata& g) {
         g.S_PLineSet(0, 0, 1, 0);
         g.S_PLineSet(5, 5, 6, 6);
         g.S_PLine();
         g.S_PLine();
       },
       {"pl", "0 0 1 0", "5 5 6 6", "#", "pl", "0 0 1 0", "5 5 6 6", "#"}},
      {"reset empties",
       [](TJGdata& g) {
         g.S_PLineSet(0, 0, 1, 0);
         g.S_PLineSet(5, 5, 6, 6);
         g.S_PLineReset();
         g.S_PLine();
         g.S_PLineSet(2, 0, 3, 0);
         g.S_PLine();
       },
       {"2 0 3 0"}},
  });
}

TEST(Polyline, ListGrowsOneSegmentAtATime) {
  TJGdata g;
  for (int i = 0; i < 3; ++i) g.S_PLineSet(i, 0, i + 1, 0);
  // The count and the vector size must agree after adding and after a reset.
  EXPECT_EQ(g.t_PLineN, 3);
  EXPECT_EQ(g.t_PLine.size(), 3u);
  // The third segment runs from 2,0 to 3,0, so its end shows that segments are appended in call
  // order.
  EXPECT_EQ(g.t_PLine[2].x2, 3);
  g.S_PLineReset();
  EXPECT_EQ(g.t_PLineN, 0);
  EXPECT_TRUE(g.t_PLine.empty());
  // Filling and resetting the list must not write commands; that is left to S_PLine.
  EXPECT_EQ(g.t_MemN, 0);
}

}  // namespace
