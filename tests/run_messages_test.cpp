// Headless runs that cannot draw: each tells the user why in one message and
// leaves every file beside the executable as it was, so the host draws
// nothing and the remembered line is never lost. Every other run is silent.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/ToolRun.h"

namespace {

const char kExchange[] = "lg1\r\nly2\r\nhp2 0 0\r\nhp3 10 0\r\n0 0 10 0\r\n";
const char kSettings[] = "\xEF\xBB\xBF" "50\r\n50\r\n1\r\nwall\r\n75\r\n-75\r\n";
const char kRemembered[] = "\xEF\xBB\xBF" "0\r\n5\r\n10\r\n5\r\n";

// The files beside the executable, by name, before and after a run.
using Files = std::map<std::string, std::string>;

// A folder of the tool's own, laid out for one run.
struct ToolFolder {
  TempDir dir;

  explicit ToolFolder(const Files& files) {
    for (const auto& [name, bytes] : files) WriteBytes(dir / name, bytes);
  }
  Files Beside() const {
    Files files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      files[e.path().filename().string()] = ReadBytes(e.path());
    return files;
  }
  // The messages the run showed; its exit status must be 0.
  std::vector<String> Run(const char16_t* arg) {
    ToolRun run(dir.Text("korvel.exe"));
    std::vector<String> shown;
    run.ShowMessage = [&](const String& text) { shown.push_back(text); };
    EXPECT_EQ(run.Start({arg}), 0);
    return shown;
  }
};

TEST(HeadlessRun, NothingToDrawLeavesEveryFileAsItWasAndSaysWhy) {
  struct Case {
    const char* name;
    const char16_t* arg;
    Files files;
    RunMessage message;
  } cases[] = {
      // A batch file opened from the file manager: no exchange file.
      {"1 without an exchange file", u"1", {{"korvel.dat", kSettings}, {"korvel.pre", kRemembered}},
       RunMessage::NoExchangeFile},
      {"2 without an exchange file", u"2", {{"korvel.pre", kRemembered}}, RunMessage::NoExchangeFile},
      {"3 without an exchange file", u"3", {}, RunMessage::NoExchangeFile},
      {"2 without a previous-run file", u"2", {{"JWC_TEMP.TXT", kExchange}, {"korvel.dat", kSettings}},
       RunMessage::NoRememberedLine},
      {"2 along a line of no length", u"2",
       {{"JWC_TEMP.TXT", kExchange}, {"korvel.pre", "\xEF\xBB\xBF" "5\r\n-5\r\n5\r\n-5\r\n"}},
       RunMessage::NoRememberedLine},
      {"2 along a line shorter than the tolerance", u"2",
       {{"JWC_TEMP.TXT", kExchange}, {"korvel.pre", "5\r\n5\r\n5.00000000001\r\n5\r\n"}},
       RunMessage::NoRememberedLine},
      {"2 with an empty previous-run file", u"2", {{"JWC_TEMP.TXT", kExchange}, {"korvel.pre", ""}},
       RunMessage::NoRememberedLine},
      {"2 with a previous-run file of two lines at the origin", u"2",
       {{"JWC_TEMP.TXT", kExchange}, {"korvel.pre", "0\r\n0\r\n"}}, RunMessage::NoRememberedLine},
      {"2 with a previous-run file of words", u"2", {{"JWC_TEMP.TXT", kExchange}, {"korvel.pre", "a\r\nb\r\nc\r\nd\r\n"}},
       RunMessage::NoRememberedLine},
      {"3 on a selection of a text alone", u"3", {{"JWC_TEMP.TXT", "lg0\r\nly0\r\nch 0 0 1 0 \"a\r\n"}},
       RunMessage::NoCentreLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolFolder folder(c.files);
    EXPECT_EQ(folder.Run(c.arg), std::vector<String>{MessageText(c.message)});
    EXPECT_EQ(folder.Beside(), c.files);
  }
}

TEST(HeadlessRun, RunsThatDrawShowNothing) {
  struct Case {
    const char* name;
    const char16_t* arg;
    Files files;
    const char* answerStart;
  } cases[] = {
      {"1 along a line", u"1", {{"JWC_TEMP.TXT", kExchange}, {"korvel.dat", kSettings}}, "lg1\r\nly2\r\nlc1\r\n"},
      {"1 without a line: along the x axis, as ever", u"1", {{"JWC_TEMP.TXT", "lg3\r\nly4\r\n"}}, "lg3\r\nly4\r\n"},
      {"2 along the remembered line", u"2", {{"JWC_TEMP.TXT", kExchange}, {"korvel.pre", kRemembered}},
       "lg1\r\nly2\r\n"},
      {"2 along a remembered line of two lines", u"2", {{"JWC_TEMP.TXT", kExchange}, {"korvel.pre", "3\r\n4\r\n"}},
       "lg1\r\nly2\r\n"},
      {"3 along a line", u"3", {{"JWC_TEMP.TXT", kExchange}}, "lg1\r\nly2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolFolder folder(c.files);
    EXPECT_EQ(folder.Run(c.arg), std::vector<String>{});
    const std::string answer = ReadBytes(folder.dir / "JWC_TEMP.TXT");
    EXPECT_EQ(answer.rfind(c.answerStart, 0), 0u) << answer;
    EXPECT_NE(answer, c.files.at("JWC_TEMP.TXT"));
  }
}

// Each message says what happened and what to do, in one or two sentences.
TEST(RunMessages, OneOrTwoSentencesEach) {
  const RunMessage all[] = {RunMessage::NoExchangeFile, RunMessage::NoRememberedLine, RunMessage::NoCentreLine,
                            RunMessage::AnswerNotWritten};
  std::vector<String> texts;
  for (RunMessage m : all) {
    const String& text = MessageText(m);
    SCOPED_TRACE(TextToUtf8(text));
    size_t sentences = 0;
    for (char16_t c : text) sentences += c == u'。';
    EXPECT_GE(sentences, 1u);
    EXPECT_LE(sentences, 2u);
    EXPECT_EQ(text.back(), u'。');
    EXPECT_EQ(text.find_first_of(u"\r\n"), String::npos);
    for (const String& other : texts) EXPECT_NE(text, other);
    texts.push_back(text);
  }
  EXPECT_EQ(TextToUtf8(MessageText(RunMessage::NoRememberedLine)),
            "前回の基準線がありません。先に KORVEL1 で線を指示してください。");
}

}  // namespace
