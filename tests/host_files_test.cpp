// The batch files through which the host lists and starts the tool: the host
// reads their header in code page 932 and finds "REM #" items only near the
// start of a line.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestFiles.h"
#include "platform/Platform.h"

namespace {

struct BatchFile {
  const char* name;
  const char* command;  // the last line, after the header
  std::vector<std::string> items;
};

const BatchFile kBatchFiles[] = {
    {"KORVEL1.BAT", " 1", {"#jww", "#cd", "#zw", "#1ln", "#2", "#3", "#e"}},
    {"KORVEL2.BAT", " 2", {"#jww", "#cd", "#zw", "#2", "#3", "#e"}},
    // A range selection; blocks, which cannot be given back, stay in the drawing.
    {"KORVEL3.BAT", " 3", {"#jww", "#cd", "#zw", "#h1", "#hc", "#ht1", "#ht10", "#e"}},
    {"KORVELSET.BAT", "", {"#jww", "#cd", "#e"}},
};

std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t p; (p = bytes.find("\r\n", start)) != std::string::npos; start = p + 2)
    lines.push_back(bytes.substr(start, p - start));
  EXPECT_EQ(start, bytes.size()) << "the last line must end with CR LF";
  return lines;
}

TEST(HostBatchFiles, HeadersTheHostCanReadAndACommandThatStartsTheTool) {
  for (const BatchFile& bf : kBatchFiles) {
    SCOPED_TRACE(bf.name);
    std::string bytes = ReadBytes(std::filesystem::path(KORVEL_DIST) / bf.name);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
    for (size_t p = 0; (p = bytes.find_first_of("\r\n", p)) != std::string::npos; p += 2)
      ASSERT_EQ(bytes.compare(p, 2, "\r\n"), 0) << "bare CR or LF at " << p;
    // Japanese text in code page 932, no UTF-8 and no byte-order mark.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    String text = platform::AnsiToText(bytes);
    EXPECT_EQ(platform::TextToAnsi(text), bytes) << "bytes the code page does not know";

    std::vector<std::string> lines = CrLfLines(bytes);
    ASSERT_GE(lines.size(), bf.items.size() + 2);
    EXPECT_EQ(lines[0].rfind("REM ", 0), 0u) << "the first line describes the tool";
    EXPECT_GT(lines[0].size(), 4u);
    std::vector<std::string> items;
    size_t k = 1;
    for (; k < lines.size() && lines[k].rfind("REM #", 0) == 0; ++k) {
      size_t hash = lines[k].find('#');
      EXPECT_LT(hash, 10u) << lines[k];
      items.push_back(lines[k].substr(hash, lines[k].find(' ', hash) - hash));
    }
    EXPECT_EQ(items, bf.items);
    ASSERT_EQ(k + 1, lines.size()) << "one command after the header";
    EXPECT_EQ(lines[k], std::string("\"%~dp0") + KORVEL_EXE_BASE + ".exe\"" + bf.command);
  }
}

TEST(HostBatchFiles, PromptsForEachIndicatedPointAndTheSelection) {
  const struct {
    const char* file;
    std::vector<const char*> items;
  } prompts[] = {{"KORVEL1.BAT", {"REM #1ln ", "REM #2 ", "REM #3 "}},
                 {"KORVEL2.BAT", {"REM #2 ", "REM #3 "}},
                 {"KORVEL3.BAT", {"REM #hc "}}};
  for (const auto& f : prompts) {
    std::string bytes = ReadBytes(std::filesystem::path(KORVEL_DIST) / f.file);
    for (const char* item : f.items) {
      size_t p = bytes.find(item);
      ASSERT_NE(p, std::string::npos) << f.file << " " << item;
      size_t end = bytes.find("\r\n", p);
      EXPECT_GT(end - p, std::string(item).size()) << "a prompt follows " << item;
    }
  }
  // The prompt belongs to the selection directive right before it.
  std::string three = ReadBytes(std::filesystem::path(KORVEL_DIST) / "KORVEL3.BAT");
  EXPECT_NE(three.find("REM #h1\r\nREM #hc "), std::string::npos);
}

// The guide shipped beside the tool: Japanese, then English, each half
// titled with the version it belongs to and beginning with how to start.
TEST(UserGuide, EachHalfTitledWithTheVersionBeginsWithGettingStarted) {
  const std::string bytes = ReadBytes(std::filesystem::path(KORVEL_DIST) / "korvel-guide.txt");
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const std::vector<std::string> lines = CrLfLines(bytes.substr(3));
  const std::string title = std::string("Korvel ") + KORVEL_VERSION + " ";
  const auto english = std::find(lines.begin(), lines.end(), std::string(60, '-'));
  ASSERT_NE(english, lines.end());
  struct Half {
    std::vector<std::string> lines;
    std::string firstSection;
    std::vector<std::string> sections;  // in this order, after the first
    std::string changes;
  } halves[] = {
      {{lines.begin(), english},
       "■ はじめに",
       {"■ 困ったとき", "■ バージョンアップ", "■ アンインストール", "■ 変更履歴"},
       "■ 変更履歴"},
      {{english + 2, lines.end()}, "Getting started", {"Troubleshooting", "Upgrading", "Uninstalling", "Changes"},
       "Changes"},
  };
  for (const Half& h : halves) {
    SCOPED_TRACE(h.firstSection);
    ASSERT_GT(h.lines.size(), 3u);
    EXPECT_EQ(h.lines[0].rfind(title, 0), 0u) << h.lines[0];
    // The first heading after the title and its underline.
    auto at = std::find_if(h.lines.begin() + 2, h.lines.end(), [](const std::string& l) { return !l.empty(); });
    ASSERT_NE(at, h.lines.end());
    EXPECT_EQ(*at, h.firstSection);
    for (const std::string& section : h.sections) {
      at = std::find(at, h.lines.end(), section);
      EXPECT_NE(at, h.lines.end()) << section << " missing or out of order";
    }
    // The change list begins with this version.
    auto changes = std::find(h.lines.begin(), h.lines.end(), h.changes);
    ASSERT_NE(changes, h.lines.end());
    ASSERT_NE(changes + 1, h.lines.end());
    EXPECT_EQ((changes + 1)->rfind(std::string("  ") + KORVEL_VERSION + " ", 0), 0u) << *(changes + 1);
  }
}

// The guide reads as well in Notepad's proportional font as in a fixed one:
// no column lines up by spaces inside a line.
TEST(UserGuide, KeepsItsLayoutInAProportionalFont) {
  const std::string bytes = ReadBytes(std::filesystem::path(KORVEL_DIST) / "korvel-guide.txt");
  const std::vector<std::string> lines = CrLfLines(bytes.substr(3));
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t text = line.find_first_not_of(' ');
    if (text == std::string::npos) continue;
    EXPECT_EQ(line.find("  ", text), std::string::npos) << "line " << i + 1 << " aligns by spaces: " << line;
    EXPECT_EQ(line.find('\t'), std::string::npos) << "line " << i + 1;
  }
}

// What the user reads names run "3" one way, and the kinds of centre line
// in one order: in the batch files, the guide and the tool's own texts.
TEST(UserTexts, NameTheRangeRunOneWayAndTheCentreLinesInOneOrder) {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const char* name : {"KORVEL1.BAT", "KORVEL2.BAT", "KORVEL3.BAT", "KORVELSET.BAT"})
    texts.emplace_back(name, TextToUtf8(platform::AnsiToText(ReadBytes(std::filesystem::path(KORVEL_DIST) / name))));
  texts.emplace_back("korvel-guide.txt", ReadBytes(std::filesystem::path(KORVEL_DIST) / "korvel-guide.txt"));
  for (const auto& [name, text] : texts) {
    EXPECT_EQ(text.find("一括"), std::string::npos) << name << ": the range run is 範囲作図";
    EXPECT_EQ(text.find("線・円・円弧"), std::string::npos) << name << ": 線・円弧・円";
    EXPECT_EQ(text.find("円・円弧"), std::string::npos) << name << ": 線・円弧・円";
  }
  const std::string three = texts[2].second;
  EXPECT_NE(three.find("範囲作図"), std::string::npos);
  EXPECT_NE(three.find("線・円弧・円"), std::string::npos);
  EXPECT_NE(texts[4].second.find("KORVEL3.BAT（範囲作図）"), std::string::npos);
}

}  // namespace
