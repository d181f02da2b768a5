// Whole headless runs on strange files: no crash, no hang, an answer the host
// can execute, and the user's settings never lost.
#include <gtest/gtest.h>

#include <random>

#include "TestFiles.h"
#include "app/ToolRun.h"

namespace {

// Googletest builds a new fixture for each test, so every test starts in an empty folder of its
// own.
struct BadFileRun : ::testing::Test {
  TempDir dir;

  // Runs the tool in-process as if started from dir with the argument.
  void Run(const char16_t* arg) {
    // The path only tells the tool which folder it works in; the tests never create the program
    // file.
    ToolRun run(dir.Text("korvel.exe"));
    run.Start({arg});
  }
  std::string Answer() { return ReadBytes(dir / "JWC_TEMP.TXT"); }
  // Wraps the body in a plausible exchange file. Group 1 and layer 2 differ from the lg0 and ly0
  // that a file without content is answered with, so an answer starting with them proves the
  // header was read despite the damage after it.
  static std::string Lines(const std::string& body) {
    return "lg1\r\nly2\r\nhp2 0 0\r\nhp3 10 0\r\n" + body + "\r\n0 0 10 0\r\n";
  }
};

TEST_F(BadFileRun, DamagedExchangeFilesStillGetAnAnswer) {
  // A 7 at every even index of 200,000 bytes leaves a space after each, which makes 100,000
  // tokens.
  std::string tokens(200000, ' ');
  for (size_t i = 0; i < tokens.size(); i += 2) tokens[i] = '7';
  // Texts with NUL bytes are given an explicit length, since a plain literal would end at the
  // first NUL. The UTF-16 case has 13 bytes, so its last unit is only half there.
  struct Case {
    const char* name;
    std::string bytes;
    const char* answerStart;
  } cases[] = {
      {"truncated inside a record", "lg1\r\nly2\r\nhp2 0 0\r\nhp3 10 0\r\n0 0 10 0\r\nci 5 5", "lg1\r\nly2\r\n"},
      {"NUL bytes", Lines(std::string("ch 0 0 1 0 \"a\0b", 15) + std::string(1, '\0')), "lg1\r\nly2\r\n"},
      {"invalid UTF-8 after the mark", "\xEF\xBB\xBF" + Lines("ch 0 0 1 0 \"\xC3\x28\xFF\xE3\x81"),
       "\xEF\xBB\xBFlg1\r\nly2\r\n"},
      {"odd bytes after a UTF-16 mark", std::string("\xFF\xFEl\0g\0" "1\0\r\0\n\0l", 13), "lg1\r\n"},
      {"a line of 100,000 tokens", Lines(tokens), "lg1\r\nly2\r\n"},
      {"10 MB on one line", Lines("ch 0 0 1 0 \"" + std::string(10 * 1024 * 1024, 'x')), "lg1\r\nly2\r\n"},
      {"only separators and control characters", "\t \x01\x02\r\n\r\n \r", "lg0\r\nly0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer replaces the input under the same name, so the file must be written anew for each
    // case.
    WriteBytes(dir / "JWC_TEMP.TXT", c.bytes);
    Run(u"1");
    std::string answer = Answer();
    // A search from the back limited to position 0 succeeds only if the answer begins with the
    // text.
    EXPECT_EQ(answer.rfind(c.answerStart, 0), 0u) << answer.substr(0, 40);
    EXPECT_EQ(answer.substr(answer.size() - 2), "\r\n");
  }
}

TEST_F(BadFileRun, ASettingsFileOfRandomBytesReadsAsSomethingAndIsKept) {
  // A fixed seed gives the same junk in every run, so a failure can be repeated.
  std::mt19937 rng(12345);
  for (int round = 0; round < 20; ++round) {
    std::string junk(1 + rng() % 5000, '\0');
    for (char& c : junk) c = static_cast<char>(rng());
    // One round in three gets a UTF-8 mark, one a UTF-16 mark and one none, so junk is read under
    // each assumed encoding.
    if (round % 3 == 0) junk.insert(0, "\xEF\xBB\xBF");
    if (round % 3 == 1) junk.insert(0, "\xFF\xFE");
    WriteBytes(dir / "korvel.dat", junk);
    WriteBytes(dir / "JWC_TEMP.TXT", Lines(""));
    // Built here instead of through Run, because the settings are inspected after the run.
    ToolRun run(dir.Text("korvel.exe"));
    run.Start({u"1"});
    EXPECT_GE(run.Settings().current, 1);
    EXPECT_LE(run.Settings().current, 45);
    // Whatever the junk says, every entry must hold a width S_Wid accepts: -1 for the host's, or 0
    // to 30000.
    for (int n = 1; n <= 45; ++n) {
      EXPECT_GE(run.Settings().Entry(n).wid, -1);
      EXPECT_LE(run.Settings().Entry(n).wid, 30000);
    }
    EXPECT_EQ(ReadBytes(dir / "korvel.dat"), junk) << "a headless run never writes the settings";
    EXPECT_EQ(Answer().rfind("lg1\r\nly2\r\n", 0), 0u);
  }
}

// A folder is no exchange file: the run was not the host's, and changes nothing.
TEST_F(BadFileRun, AnExchangeFileThatIsAFolderIsLeftAlone) {
  std::filesystem::create_directory(dir / "JWC_TEMP.TXT");
  ToolRun run(dir.Text("korvel.exe"));
  std::vector<String> shown;
  // Set before Start, so that messages raised during the run are caught.
  run.ShowMessage = [&](const String& text) { shown.push_back(text); };
  EXPECT_EQ(run.Start({u"1"}), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "JWC_TEMP.TXT"));
  EXPECT_FALSE(std::filesystem::exists(dir / "korvel.pre"));
  EXPECT_EQ(shown, std::vector<String>{MessageText(RunMessage::NoExchangeFile)});
}

TEST_F(BadFileRun, ADialogRunNeverTouchesTheExchangeFile) {
  WriteBytes(dir / "JWC_TEMP.TXT", Lines(""));
  // Where this build has a window system, the dialog would wait for the user.
#ifdef _WIN32
  GTEST_SKIP() << "the Windows dialog waits for the user; its runs are tested on the window itself";
#endif
  // On Windows the skip above has already left the test, so this run happens only where no dialog
  // can open.
  Run(u"4");
  EXPECT_EQ(Answer(), Lines(""));
  EXPECT_FALSE(std::filesystem::exists(dir / "korvel.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "korvel.pre"));
}

}  // namespace
