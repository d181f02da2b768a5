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
      // Nothing is erased where nothing is walled.
      {"3 where every entity is erased", u"3",
       {{"JWC_TEMP.TXT", "lg0\r\nly1\r\n0 0 10 0\r\nci 0 0 5\r\nch 0 0 1 0 \"a\r\n"},
        {"korvel.wal", "key=layer\r\n1=erase\r\n"}},
       RunMessage::NothingLeftToWall},
      {"3 where what is not erased is skipped", u"3",
       {{"JWC_TEMP.TXT", "lg0\r\nly1\r\n0 0 10 0\r\nly2\r\n0 5 10 5\r\n"},
        {"korvel.wal", "key=layer\r\n1=erase\r\n2=skip\r\n"}},
       RunMessage::NothingLeftToWall},
      {"3 where every centre line is skipped and nothing is erased", u"3",
       {{"JWC_TEMP.TXT", "lg0\r\nly1\r\n0 0 10 0\r\n"}, {"korvel.wal", "key=layer\r\n1=skip\r\n2=erase\r\n"}},
       RunMessage::EveryLineSkipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolFolder folder(c.files);
    EXPECT_EQ(folder.Run(c.arg), std::vector<String>{MessageText(c.message)});
    EXPECT_EQ(folder.Beside(), c.files);
  }
}

// A wall-kind table that does not read stops run "3" before anything is
// drawn or erased, and says where; runs "1" and "2" never read it.
TEST(HeadlessRun, ATableThatDoesNotReadStopsRun3AndNoOther) {
  const Files files = {{"JWC_TEMP.TXT", kExchange},
                       {"korvel.pre", kRemembered},
                       {"korvel.wal", "key=colour\r\n1=3\r\n2=erase \r\nclour=4\r\n"}};
  ToolFolder folder(files);
  const std::vector<String> shown = folder.Run(u"3");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], WallKindTableProblemText(u"korvel.wal", {WallKindTableProblem::Kind::UnknownName, 4, u"clour=4"},
                                                WallKindTable::Key::Colour));
  EXPECT_EQ(folder.Beside(), files);
  for (const char16_t* arg : {u"1", u"2"}) {
    ToolFolder other(files);
    EXPECT_EQ(other.Run(arg), std::vector<String>{});
    EXPECT_NE(ReadBytes(other.dir / "JWC_TEMP.TXT"), files.at("JWC_TEMP.TXT"));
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

// Checks that a message says what happened and what to do, each sentence
// on a line of its own.
void ExpectASentenceALine(const String& text, size_t most) {
  SCOPED_TRACE(TextToUtf8(text));
  const std::vector<String> lines = SplitLines(text);
  EXPECT_GE(lines.size(), 2u);
  EXPECT_LE(lines.size(), most);
  for (const String& line : lines) {
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), u'。');
    EXPECT_EQ(line.find(u'。'), line.size() - 1) << "one sentence a line";
  }
  EXPECT_EQ(text.find(u'\r'), String::npos);
}

TEST(RunMessages, SaySentenceBySentenceWhatHappenedAndWhatToDo) {
  const RunMessage all[] = {RunMessage::NoExchangeFile,   RunMessage::NoRememberedLine,  RunMessage::NoCentreLine,
                            RunMessage::EveryLineSkipped, RunMessage::NothingLeftToWall, RunMessage::AnswerNotWritten};
  std::vector<String> texts;
  for (RunMessage m : all) {
    const String& text = MessageText(m);
    ExpectASentenceALine(text, 2);
    for (const String& other : texts) EXPECT_NE(text, other);
    texts.push_back(text);
  }
  EXPECT_EQ(TextToUtf8(MessageText(RunMessage::NoRememberedLine)),
            "前回の基準線がありません。\n先に KORVEL1 で線を指示してください。");
}

// A wall-kind table that does not read: the message names the file and the
// line as the user wrote it, says what a line must be, and what to do.
TEST(RunMessages, ATableThatDoesNotReadIsNamedByFileAndLine) {
  using Kind = WallKindTableProblem::Kind;
  using Key = WallKindTable::Key;
  std::vector<String> rules;
  for (Kind kind : {Kind::Unreadable, Kind::UnknownKey, Kind::NoKeyLine, Kind::NotNameAndTarget, Kind::UnknownName,
                    Kind::UnknownTarget, Kind::NameTwice}) {
    const String text = WallKindTableProblemText(u"korvel.wal", {kind, 7, u"1=46"}, Key::Colour);
    ExpectASentenceALine(text, 3);
    const std::vector<String> lines = SplitLines(text);
    EXPECT_EQ(TextToUtf8(lines[0]).rfind("範囲作図の壁種のファイル korvel.wal", 0), 0u);
    if (kind != Kind::Unreadable) {
      EXPECT_NE(TextToUtf8(lines[0]).find(" の 7 行目「1=46」を"), std::string::npos);
    }
    for (const String& rule : rules) EXPECT_NE(lines[1], rule);
    rules.push_back(lines[1]);
  }
  EXPECT_EQ(TextToUtf8(WallKindTableProblemText(u"korvel.wal", {Kind::UnknownTarget, 3, u"1=46"}, Key::Colour)),
            "範囲作図の壁種のファイル korvel.wal の 3 行目「1=46」を読めないため、何も消さず、作図もしませんでした。\n"
            "設定は 1～45 の番号か、current、skip、erase のどれかにしてください。\n"
            "korvel.wal をテキストエディタで直すか、設定画面の「範囲作図の壁種…」で選び直して「ＯＫ」を押してください。");
  // The names a line may have follow the key.
  auto rule = [](Key key) { return SplitLines(WallKindTableProblemText(u"k.wal", {Kind::UnknownName, 2, u"x=1"}, key))[1]; };
  EXPECT_NE(rule(Key::Layer), rule(Key::Colour));
  EXPECT_NE(rule(Key::None), rule(Key::Colour));
  EXPECT_EQ(rule(Key::LineType), rule(Key::Colour));
}

}  // namespace
