// Whole runs with "3": the selection goes back to the host unchanged, then the
// walls along its centre lines with the current line setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "SentLines.h"
#include "TestFiles.h"
#include "app/ToolRun.h"
#include "platform/Platform.h"

namespace {

struct WallRun : ::testing::Test {
  TempDir dir;

  // Settings with line setting 1 as given (dist1, dist2, dist3, tome, zusu,
  // col, ltp, wid, sldf, sldc, sldn, sldd).
  void Setting(const std::string& fields) {
    std::string dat = "50\r\n50\r\n1\r\nwalls\r\n";
    for (char c : fields) dat += c == ' ' ? std::string("\r\n") : std::string(1, c);
    WriteBytes(dir / "korvel.dat", dat + "\r\n");
  }
  // A run that draws, or is stopped with Escape: it tells the user nothing.
  std::string Run(const std::string& exchange, const char16_t* arg = u"3") {
    WriteBytes(dir / "JWC_TEMP.TXT", exchange);
    ToolRun run(dir.Text("korvel.exe"));
    std::vector<String> shown;
    run.ShowMessage = [&](const String& text) { shown.push_back(text); };
    run.Start({arg});
    EXPECT_TRUE(shown.empty()) << TextToUtf8(shown.front());
    return ReadBytes(dir / "JWC_TEMP.TXT");
  }
  static std::vector<std::string> Lines(const std::string& answer) {
    std::vector<std::string> out;
    for (size_t at = 0, crlf; (crlf = answer.find("\r\n", at)) != std::string::npos; at = crlf + 2)
      out.push_back(answer.substr(at, crlf - at));
    return out;
  }
  // What the library itself sends for the file's entities, given back as stored.
  std::vector<std::string> GivenBack(const std::string& exchange) {
    WriteBytes(dir / "alone.txt", exchange);
    TJGdata g;
    g.OpenTempFile(dir.Text("alone.txt"));
    g.S_Init();
    g.S_LGrp(g.CurLGrp);
    g.S_Lay(g.CurLay);
    g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    // The answer to a file without a byte-order mark is in the ANSI code page.
    return SentLines(g, 0, AnswerBytes::Ansi);
  }
};

const char kSelection[] =
    "lg1\r\nly4\r\nlc6\r\nlt6\r\nlw2\r\n"
    "pl\r\n0 0 3000 0\r\n3000 0 3000 2000\r\n#\r\n"
    "lc3\r\nlt1\r\nlw1\r\nch 500 1000 1 0 \"room\r\n"
    "ci 1500 1000 600 0 270 0.5 30\r\n"
    "msg\r\n0 -800 3000 -800\r\ncs 1500 -850 1 0 \"3000\r\n"
    "sl 0 0 10 0 10 10 0 10\r\n"
    "5000 0 5000 1000\r\n";

TEST_F(WallRun, GivesBackTheWholeSelectionBeforeTheWalls) {
  Setting("75 -75 0 1 0 2 1 -1 1 0 0 0");
  const std::vector<std::string> answer = Lines(Run(kSelection));
  const std::vector<std::string> back = GivenBack(kSelection);
  ASSERT_GT(answer.size(), back.size());
  EXPECT_EQ(std::vector<std::string>(answer.begin(), answer.begin() + static_cast<ptrdiff_t>(back.size())), back);
  // Then the walls' colour and walls along the three lines: two each, stop
  // lines at the four free ends, and the bands filled (the corner's in more
  // than one piece).
  const std::vector<std::string> walls(answer.begin() + static_cast<ptrdiff_t>(back.size()), answer.end());
  EXPECT_EQ(walls.front(), "lc2");
  int segments = 0, solids = 0;
  for (const std::string& w : walls) {
    if (w.rfind("sl ", 0) == 0) ++solids;
    if (!w.empty() && (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-')) ++segments;
  }
  EXPECT_EQ(segments, 6 + 4);
  EXPECT_GE(solids, 3);
}

// Walls of an earlier run, on a layer the table erases: every entity there,
// whatever its kind, stays out of the answer, which is otherwise exactly the
// answer to the selection without them.
TEST_F(WallRun, ErasedEntitiesStayOutAndTheRestComesBackAsWithoutThem) {
  Setting("75 -75 0 1 0 2 1 -1 1 0 0 0");
  const std::string earlier =
      "ly7\r\n0 75 3000 75\r\npl\r\n0 -75 3000 -75\r\n3000 -75 3075 0\r\n#\r\n"
      "ci 1500 1000 675 0 270 1 0\r\nci 5000 500 75\r\nsl 0 75 3000 75 3000 -75 0 -75\r\n"
      "ch 100 100 1 0 \"old\r\npt 5 5\r\nmsg\r\n0 -900 3000 -900\r\ncs 1500 -950 1 0 \"3000\r\nly4\r\n";
  std::string mixed = kSelection;
  mixed.insert(mixed.find("lc3\r\n"), earlier);
  mixed += earlier;
  const std::string without = Run(kSelection);
  WriteBytes(dir / "korvel.wal", "key=layer\r\n7=erase\r\n");
  EXPECT_EQ(Run(mixed), without);
  // Without erase in the table, nothing is taken out.
  WriteBytes(dir / "korvel.wal", "key=layer\r\n7=skip\r\n");
  const std::vector<std::string> kept = Lines(Run(mixed));
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "ch 100 100 1 0 \"old"), 2);
}

TEST_F(WallRun, EscapeWhileGivingBackLeavesTheHostsFileAsItWas) {
  Setting("75 -75 0 1 0 2 1 -1 1 0 0 0");
  platform::ScopedEscapeProbe held([] { return true; });
  EXPECT_EQ(Run(kSelection), kSelection);
}

TEST_F(WallRun, CircularArcsCountFromTheirTiltAndEllipticalOnesGetNoWalls) {
  Setting("10 -10 0 0 0 0 0 -1 0 0 0 0");
  // A quarter from 0 to 90 degrees, turned by 90: it runs from 90 to 180.
  const std::vector<std::string> answer = Lines(Run("lg0\r\nly0\r\nci 0 0 100 0 90 1 90\r\nci 0 0 500 0 90 0.5 0\r\n"));
  std::vector<std::string> arcs;
  for (const std::string& l : answer)
    if (l.rfind("ci ", 0) == 0) arcs.push_back(l);
  EXPECT_EQ(arcs, (std::vector<std::string>{"ci 0 0 100 0 90 1 90", "ci 0 0 500 0 90 0.5 0", "ci 0 0 90 90 180 1 0",
                                            "ci 0 0 110 90 180 1 0"}));
}

TEST_F(WallRun, PaperSizesAreScaledByTheCurrentLayerGroup) {
  // zusu set; layer group 2 has the scale 50.
  Setting("1 -1 0 0 1 0 0 -1 0 0 0 0");
  const std::vector<std::string> answer =
      Lines(Run("hs 1 1 50 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg2\r\nly0\r\n0 0 1000 0\r\n"));
  EXPECT_EQ(answer.back(), "0 -50 1000 -50");
  EXPECT_EQ(answer[answer.size() - 2], "0 50 1000 50");
}

// Nothing to draw walls along: the host's file stays as it was, so the host
// takes nothing out of the drawing, and the user is told why.
TEST_F(WallRun, ASelectionWithoutACentreLineLeavesTheHostsFileAndSaysSo) {
  Setting("75 -75 0 1 0 0 0 -1 1 0 0 0");
  const std::string selections[] = {
      "lg1\r\nly4\r\n",
      "lg1\r\nly4\r\nch 500 1000 1 0 \"room\r\npt 1 2\r\nsl 0 0 10 0 10 10 0 10\r\n"
      "ci 0 0 500 0 90 0.5 0\r\nmsg\r\n0 -800 3000 -800\r\ncs 1500 -850 1 0 \"3000\r\n",
  };
  for (const std::string& selection : selections) {
    WriteBytes(dir / "JWC_TEMP.TXT", selection);
    ToolRun run(dir.Text("korvel.exe"));
    std::vector<String> shown;
    run.ShowMessage = [&](const String& text) { shown.push_back(text); };
    EXPECT_EQ(run.Start({u"3"}), 0);
    EXPECT_EQ(shown, std::vector<String>{MessageText(RunMessage::NoCentreLine)});
    EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), selection);
    EXPECT_FALSE(std::filesystem::exists(dir / "korvel.pre"));
  }
}

}  // namespace
