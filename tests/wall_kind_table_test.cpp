// The wall-kind table's file: what each form of line reads as, what a
// damaged file falls back to, and that what is written reads back the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/WallKindTable.h"

namespace {

using Key = WallKindTable::Key;
using Target = WallKindTable::Target;

const Target kCurrent{};
const Target kSkip{Target::Kind::Skip, 0};
Target Setting(int32_t n) { return {Target::Kind::Setting, n}; }

String U(const std::string& s) { return String(s.begin(), s.end()); }

struct Case {
  const char* name;
  std::string text;
  Key key;
  std::vector<std::pair<size_t, Target>> targets;  // the rest are current
};

TEST(WallKindTable, ReadsEveryFormOfLineAndFallsBackWhereOneDoesNot) {
  const std::vector<Case> cases = {
      {"no text", "", Key::None, {}},
      {"no key line", "1=3\r\n2=skip\r\n", Key::None, {}},
      {"an unknown key", "key=pen\r\n1=3\r\n", Key::None, {}},
      {"the key alone", "key=colour\r\n", Key::Colour, {}},
      {"every kind of target", "key=colour\r\n1=3\r\n2=skip\r\n3=current\r\nother=45\r\n", Key::Colour,
       {{0, Setting(3)}, {1, kSkip}, {9, Setting(45)}}},
      {"spaces, empty lines and lone breaks", "\n\n  key = linetype \r 9 =  12\n\n other= skip\r\n", Key::LineType,
       {{8, Setting(12)}, {9, kSkip}}},
      {"layers in either case", "key=layer\r\n0=1\r\na=2\r\nF=skip\r\n", Key::Layer,
       {{0, Setting(1)}, {10, Setting(2)}, {15, kSkip}}},
      {"damaged lines are ignored", "key=colour\r\n1=46\r\n2=0\r\n3=-1\r\n4=two\r\n10=5\r\nred=5\r\n5\r\n6=7=8\r\n7=7\r\n",
       Key::Colour, {{6, Setting(7)}}},
      {"a layer name that is no layer", "key=layer\r\nG=3\r\n10=3\r\nother=3\r\n", Key::Layer, {}},
      {"a later line for the same name wins", "key=colour\r\n1=3\r\n1=4\r\n", Key::Colour, {{0, Setting(4)}}},
      {"text beyond ASCII on a line", "key=colour\r\n1=3\xE3\x80\x80\r\n2=5\r\n", Key::Colour, {{1, Setting(5)}}},
  };
  for (const Case& c : cases) {
    const WallKindTable t = ReadWallKindTable(Utf8ToText(c.text));
    EXPECT_EQ(t.key, c.key) << c.name;
    std::array<Target, 16> want{};
    for (const auto& [v, target] : c.targets) want[v] = target;
    for (size_t v = 0; v < 16; ++v) EXPECT_EQ(t.targets[v], want[v]) << c.name << ", value " << v;
  }
}

TEST(WallKindTable, WritesTheWholeTableAndReadsItBack) {
  for (Key key : {Key::None, Key::Colour, Key::LineType, Key::Layer}) {
    WallKindTable t;
    t.key = key;
    for (size_t v = 0; v < WallKindTable::ValueCount(key); ++v)
      t.targets[v] = v % 3 == 0 ? kCurrent : v % 3 == 1 ? kSkip : Setting(static_cast<int32_t>(v * 3 + 1));
    const std::vector<String> lines = WallKindTableLines(t);
    ASSERT_EQ(lines.size(), 1 + WallKindTable::ValueCount(key));
    EXPECT_EQ(lines[0], U("key=" + WallKindTable::KeyName(key)));
    String text;
    for (const String& l : lines) text += l + u"\r\n";
    EXPECT_EQ(ReadWallKindTable(text), t) << WallKindTable::KeyName(key);
  }
  WallKindTable colour;
  colour.key = Key::Colour;
  colour.targets[1] = Setting(2);
  colour.targets[9] = kSkip;
  EXPECT_EQ(WallKindTableLines(colour),
            (std::vector<String>{u"key=colour", u"1=current", u"2=2", u"3=current", u"4=current", u"5=current",
                                 u"6=current", u"7=current", u"8=current", u"9=current", u"other=skip"}));
}

TEST(WallKindTable, ItsFileIsUtf8WithAMarkAndCrLfAndAMissingOrUnreadableOneIsNone) {
  TempDir dir;
  WallKindTable t;
  t.key = Key::Layer;
  t.targets[10] = Setting(45);
  t.targets[15] = kSkip;
  ASSERT_EQ(SaveWallKindTable(dir.Text("korvel.wal"), t), platform::WriteResult::Written);
  std::string want = "\xEF\xBB\xBFkey=layer\r\n";
  for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"}) {
    const std::string n = name;
    want += n + "=" + (n == "A" ? "45" : n == "F" ? "skip" : "current") + "\r\n";
  }
  EXPECT_EQ(ReadBytes(dir / "korvel.wal"), want);
  EXPECT_EQ(LoadWallKindTable(dir.Text("korvel.wal")), t);

  // As an editor may leave it: no mark, LF, lower case.
  WriteBytes(dir / "edited.wal", "key=layer\na = 45\nf=skip\n");
  EXPECT_EQ(LoadWallKindTable(dir.Text("edited.wal")), t);
  EXPECT_EQ(LoadWallKindTable(dir.Text("missing.wal")), WallKindTable{});
  std::filesystem::create_directory(dir / "folder.wal");
  EXPECT_EQ(LoadWallKindTable(dir.Text("folder.wal")), WallKindTable{});
}

TEST(WallKindTable, AnEntityTakesTheTargetOfItsColourLineTypeOrLayer) {
  WallKindTable t;
  t.targets[0] = Setting(1);
  t.targets[1] = Setting(2);
  t.targets[9] = kSkip;
  t.targets[15] = Setting(15);
  EXPECT_EQ(t.TargetOf(1, 2, 15), kCurrent) << "without a key every line is of the current setting";
  t.key = Key::Colour;
  EXPECT_EQ(t.TargetOf(1, 9, 0), Setting(1));
  EXPECT_EQ(t.TargetOf(2, 1, 0), Setting(2));
  EXPECT_EQ(t.TargetOf(0, 1, 0), kSkip) << "colour 0 is other";
  EXPECT_EQ(t.TargetOf(10, 1, 0), kSkip) << "colour 10 is other";
  t.key = Key::LineType;
  EXPECT_EQ(t.TargetOf(5, 2, 0), Setting(2));
  EXPECT_EQ(t.TargetOf(5, 12, 0), kSkip);
  t.key = Key::Layer;
  EXPECT_EQ(t.TargetOf(5, 5, 15), Setting(15));
  EXPECT_EQ(t.TargetOf(5, 5, 1), Setting(2));
}

}  // namespace
