// The two-line construction: what reaches the answer for a reference line,
// two indicated points and the current line setting.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <sstream>

#include "SentLines.h"
#include "TestFiles.h"
#include "app/ToolRun.h"
#include "app/TwoLines.h"
#include "util/Numbers.h"

namespace {

struct TwoLineFixture : ::testing::Test {
  TLineTable setting;
  std::unique_ptr<TJGdata> store;
  TJwwEntLine line{};  // the reference line as the construction leaves it

  TwoLineFixture() { NewStore(); }
  // A store as a run has it before its first command.
  void NewStore() {
    store = std::make_unique<TJGdata>();
    store->S_Init();
  }
  void Draw(ReferenceLine from) { DrawTwoLines(*store, setting, line, from); }
  void AddLine(double x1, double y1, double x2, double y2) {
    TJGdata& g = *store;
    g.SetEntNo(1, g.EntLineN);
    TJwwEntLine& l = GrowAppend(g.EntLine, g.EntLineN);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
  }
  void Points(double px, double py, double qx, double qy) {
    store->IPoints[2] = {true, px, py, 0};
    store->IPoints[3] = {true, qx, qy, 0};
  }
  std::vector<std::string> Answer() const { return SentLines(*store); }
  // The numbers of the answer's geometry lines (segments and solids).
  std::vector<std::vector<double>> Geometry() const {
    std::vector<std::vector<double>> out;
    for (const std::string& sent : Answer()) {
      std::istringstream in(sent.rfind("sl ", 0) == 0 ? sent.substr(3) : sent);
      if (sent[0] == 'l') continue;
      std::vector<double> v;
      std::string tok;
      while (in >> tok) v.push_back(TextToReal(Utf8ToText(tok)));
      out.push_back(v);
    }
    return out;
  }
  void ExpectGeometry(const std::vector<std::vector<double>>& want) const {
    auto got = Geometry();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      ASSERT_EQ(got[i].size(), want[i].size()) << i;
      for (size_t k = 0; k < want[i].size(); ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-10) << i << "," << k;
    }
  }
  void WorkedExample() {
    setting.dist1 = 1;
    setting.dist2 = 3;
    setting.dist3 = 0.5;
    setting.tome = true;
    setting.sldf = true;
  }
};

TEST_F(TwoLineFixture, WorkedExampleDrawsLinesStopLinesAndTheBand) {
  WorkedExample();
  AddLine(0, 0, 10, 0);
  Points(2, 5, 8, -3);
  Draw(ReferenceLine::Picked);
  EXPECT_EQ(Answer(), (std::vector<std::string>{"lc1", "lt1", "1.5 1 8.5 1", "1.5 3 8.5 3", "1.5 1 1.5 3",
                                                "8.5 1 8.5 3", "sl 1.5 1 8.5 1 8.5 3 1.5 3"}));
  EXPECT_EQ(line.x2, 10);
}

TEST_F(TwoLineFixture, AReversedLineOrExchangedPointsDrawTheSame) {
  WorkedExample();
  AddLine(10, 0, 0, 0);
  Points(8, -3, 2, 5);
  Draw(ReferenceLine::Picked);
  ExpectGeometry({{1.5, 1, 8.5, 1}, {1.5, 3, 8.5, 3}, {1.5, 1, 1.5, 3}, {8.5, 1, 8.5, 3},
                  {1.5, 1, 8.5, 1, 8.5, 3, 1.5, 3}});
  EXPECT_EQ(line.x1, 0);
  EXPECT_EQ(line.x2, 10);
}

TEST_F(TwoLineFixture, EqualDistancesDrawOnlyTheFirstLine) {
  WorkedExample();
  setting.dist2 = 1;
  AddLine(0, 0, 10, 0);
  Points(2, 5, 8, -3);
  Draw(ReferenceLine::Picked);
  ExpectGeometry({{1.5, 1, 8.5, 1}});
}

TEST_F(TwoLineFixture, WithoutStopLinesTheOverrunHasNoEffect) {
  setting.dist1 = 1;
  setting.dist2 = 2;
  setting.dist3 = 5;
  AddLine(0, 0, 10, 0);
  Points(2, 0, 8, 0);
  Draw(ReferenceLine::Picked);
  ExpectGeometry({{2, 1, 8, 1}, {2, 2, 8, 2}});
}

TEST_F(TwoLineFixture, PaperSizesScaleWithTheCurrentLayerGroup) {
  setting.dist1 = 1;
  setting.dist2 = 2;
  setting.zusu = true;
  store->CurLGrp = 4;
  store->LGrpScale[4] = 50;
  AddLine(0, 0, 10, 0);
  Points(0, 0, 10, 0);
  Draw(ReferenceLine::Picked);
  ExpectGeometry({{0, 50, 10, 50}, {0, 100, 10, 100}});
}

TEST_F(TwoLineFixture, PointsAtOnePlaceAlongTheLineDrawNothing) {
  WorkedExample();
  setting.tome = false;
  AddLine(0, 0, 10, 0);
  Points(4, 5, 4, -3);
  Draw(ReferenceLine::Picked);
  EXPECT_EQ(Answer(), (std::vector<std::string>{"lc1", "lt1"}));
}

TEST_F(TwoLineFixture, NoLineEntityMeansAHorizontalReferenceLine) {
  setting.dist1 = 1;
  setting.dist2 = 2;
  Points(3, 9, -4, 100);
  Draw(ReferenceLine::Picked);
  ExpectGeometry({{-4, 1, 3, 1}, {-4, 2, 3, 2}});
  EXPECT_EQ(line.x1, 0);
  EXPECT_EQ(line.x2, 1);
}

// An exactly vertical line has no left to right: it is taken upward, so
// positive distances lie to its left whichever way it was drawn, it is
// remembered upward, and drawing along it again keeps the side.
TEST_F(TwoLineFixture, AVerticalLineIsTakenUpwardWhicheverWayItWasDrawn) {
  setting.dist1 = 1;
  setting.dist2 = 3;
  const std::vector<std::vector<double>> leftOfIt = {{-1, 2, -1, 7}, {-3, 2, -3, 7}};
  for (bool upward : {true, false}) {
    SCOPED_TRACE(upward ? "drawn upward" : "drawn downward");
    NewStore();
    if (upward)
      AddLine(0, 0, 0, 10);
    else
      AddLine(0, 10, 0, 0);
    Points(5, 2, -1, 7);
    Draw(ReferenceLine::Picked);
    ExpectGeometry(leftOfIt);
    EXPECT_EQ(line.y1, 0);
    EXPECT_EQ(line.y2, 10);

    NewStore();
    Points(5, 2, -1, 7);
    Draw(ReferenceLine::Remembered);
    ExpectGeometry(leftOfIt);
  }
}

// A line that an earlier version remembered downward (it turned every
// vertical line round) is still drawn on the side that version drew.
TEST_F(TwoLineFixture, AVerticalLineRememberedDownwardKeepsItsSide) {
  setting.dist1 = 1;
  setting.dist2 = 3;
  line.x1 = 0;
  line.y1 = 10;
  line.x2 = 0;
  line.y2 = 0;
  Points(5, 2, -1, 7);
  Draw(ReferenceLine::Remembered);
  ExpectGeometry({{1, 7, 1, 2}, {3, 7, 3, 2}});
  EXPECT_EQ(line.y1, 10);
}

// Nearly vertical is not vertical: such a line still runs left to right.
TEST_F(TwoLineFixture, ALineOffVerticalByAHairRunsLeftToRight) {
  setting.dist1 = 1;
  setting.dist2 = 3;
  AddLine(1e-12, 10, 0, 0);  // leans right at its top: runs from (0, 0) up
  Points(5, 2, -1, 7);
  Draw(ReferenceLine::Picked);
  ExpectGeometry({{-1, 2, -1, 7}, {-3, 2, -3, 7}});
  NewStore();
  AddLine(0, 10, 1e-12, 0);  // leans left at its top: runs from (0, 10) down
  Points(5, 2, -1, 7);
  Draw(ReferenceLine::Picked);
  ExpectGeometry({{1, 7, 1, 2}, {3, 7, 3, 2}});
}

TEST_F(TwoLineFixture, PointsFarFromTheLineOnlySetWhereTheLinesBeginAndEnd) {
  setting.dist1 = 2;
  setting.dist2 = -2;
  AddLine(0, 0, 10, 0);
  Points(2, 1000, 8, -5000);
  Draw(ReferenceLine::Picked);
  ExpectGeometry({{2, 2, 8, 2}, {2, -2, 8, -2}});
}

TEST_F(TwoLineFixture, ASlantedLineKeepsTheDistancesSquareToIt) {
  setting.dist1 = 1;
  setting.dist2 = 2;
  AddLine(0, 0, 3, 4);  // direction (0.6, 0.8), left normal (-0.8, 0.6)
  Points(0, 0, 6, 8);
  Draw(ReferenceLine::Picked);
  ExpectGeometry({{-0.8, 0.6, 5.2, 8.6}, {-1.6, 1.2, 4.4, 9.2}});
}

TEST_F(TwoLineFixture, AttributesComeFromTheSettingByListIndex) {
  setting.dist1 = 1;
  setting.dist2 = 2;
  setting.col = 265;
  setting.ltp = 19;
  setting.wid = -1;
  setting.sldf = true;
  setting.sldn = true;
  setting.sldd = 255;
  store->WidF = true;
  store->CurWid = 35;
  AddLine(0, 0, 10, 0);
  Points(0, 0, 10, 0);
  Draw(ReferenceLine::Picked);
  EXPECT_EQ(Answer(), (std::vector<std::string>{"lc356", "lt31", "lw35", "0 1 10 1", "0 2 10 2", "lc10 255",
                                                "sl 0 1 10 1 10 2 0 2"}));
}

}  // namespace

namespace {

// A first run along a line, then a run along the remembered line, in one
// folder as the host runs them.
struct DrawingAgain : ::testing::Test {
  TempDir dir;
  std::string Run(const char16_t* arg, const std::string& exchange) {
    WriteBytes(dir / "JWC_TEMP.TXT", exchange);
    ToolRun(dir.Text("korvel.exe")).Start({arg});
    return ReadBytes(dir / "JWC_TEMP.TXT");
  }
};

TEST_F(DrawingAgain, AlongAVerticalLineKeepsTheBandOnItsLeft) {
  // dist1 1, dist2 3, no stop lines, no fill.
  std::string dat = "50\r\n50\r\n1\r\n\r\n1\r\n3\r\n";
  WriteBytes(dir / "korvel.dat", dat);
  const std::string points = "lg0\r\nly0\r\nhp2 5 2\r\nhp3 -1 7\r\n";
  struct Case {
    const char* drawn;
    std::string line;
  } cases[] = {{"upward", "0 0 0 10\r\n"}, {"downward", "0 10 0 0\r\n"}};
  std::vector<std::string> answers;
  for (const Case& c : cases) {
    answers.push_back(Run(u"1", points + c.line));
    EXPECT_EQ(ReadBytes(dir / "korvel.pre"), "\xEF\xBB\xBF" "0\r\n0\r\n0\r\n10\r\n") << c.drawn;
    answers.push_back(Run(u"2", points));
  }
  for (const std::string& answer : answers) {
    std::istringstream in(answer);
    std::string line;
    int drawn = 0;
    while (std::getline(in, line)) {
      if (line.empty() || std::isalpha(static_cast<unsigned char>(line[0]))) continue;
      std::istringstream nums(line);
      double x1, y1, x2, y2;
      nums >> x1 >> y1 >> x2 >> y2;
      EXPECT_NEAR(x1, x2, 1e-10);
      EXPECT_NEAR(x1, drawn == 0 ? -1 : -3, 1e-10) << answer;
      ++drawn;
    }
    EXPECT_EQ(drawn, 2) << answer;
    // The same answer, byte for byte, whichever way and in whichever run.
    EXPECT_EQ(answer, answers.front());
  }
}

}  // namespace
