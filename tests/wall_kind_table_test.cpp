// The wall-kind table's file: what each form of line reads as, where a
// damaged file does not read, and that what is written reads back the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/WallKindTable.h"

namespace {

using Key = WallKindTable::Key;
using Target = WallKindTable::Target;

// What a slot holds when no line sets it: a default-built target equals the one read from a line
// such as `3=current`, so the tests compare both against this.
const Target kCurrent{};
const Target kSkip{Target::Kind::Skip, 0};
Target Setting(int32_t n) { return {Target::Kind::Setting, n}; }

// Widens byte by byte, so it is right for ASCII only; a UTF-8 sequence of three bytes would become
// three characters. Texts that may hold more go through Utf8ToText.
String U(const std::string& s) { return String(s.begin(), s.end()); }

const Target kErase{Target::Kind::Erase, 0};
using Problem = WallKindTableProblem;

// A text that must read without a problem. Each pair in `targets` starts with a slot, not the name
// in the line: for colours and line types the names 1 to 9 sit in slots 0 to 8 and `other` in slot
// 9, so `9=12` is {8, Setting(12)}. Layers sit at their own hexadecimal value, so `F=skip` is {15,
// kSkip}.
struct Case {
  const char* name;
  std::string text;
  Key key;
  std::vector<std::pair<size_t, Target>> targets;  // the rest are current
};

// Every spelling a user may type reads as the tool writes it.
TEST(WallKindTable, ReadsEveryFormOfLineWhateverTheCase) {
  const std::vector<Case> cases = {
      {"no text", "", Key::None, {}},
      {"blank lines alone", "\r\n  \r\n\t\n", Key::None, {}},
      {"the key alone", "key=colour\r\n", Key::Colour, {}},
      {"every kind of target", "key=colour\r\n1=3\r\n2=skip\r\n3=current\r\n4=erase\r\nother=45\r\n", Key::Colour,
       {{0, Setting(3)}, {1, kSkip}, {3, kErase}, {9, Setting(45)}}},
      {"spaces, empty lines and lone breaks", "\n\n  key = linetype \r 9 =  12\n\n other= skip\r\n", Key::LineType,
       {{8, Setting(12)}, {9, kSkip}}},
      {"color is colour", "key=color\r\n2=erase\r\n", Key::Colour, {{1, kErase}}},
      {"words in any case", "KEY=Colour\r\n1=Skip\r\n2=ERASE\r\n3=Current\r\nOther=7\r\n", Key::Colour,
       {{0, kSkip}, {1, kErase}, {9, Setting(7)}}},
      {"Color, LineType, Layer", "Key=LineType\r\n1=2\r\n", Key::LineType, {{0, Setting(2)}}},
      {"layers in either case", "key=Layer\r\n0=1\r\na=2\r\nF=skip\r\nb=erase\r\n", Key::Layer,
       {{0, Setting(1)}, {10, Setting(2)}, {11, kErase}, {15, kSkip}}},
      {"a leading zero", "key=colour\r\n1=07\r\n", Key::Colour, {{0, Setting(7)}}},
      {"key none", "key=None\r\n", Key::None, {}},
  };
  for (const Case& c : cases) {
    const WallKindTableRead read = ReadWallKindTable(Utf8ToText(c.text));
    EXPECT_FALSE(read.problem) << c.name << ": line " << (read.problem ? read.problem->line : 0);
    EXPECT_EQ(read.table.key, c.key) << c.name;
    // All sixteen slots start as current and the listed ones are set over them. Comparing the full
    // array also catches a target that landed in the wrong slot, or in 10 to 15, which colours and
    // line types do not use.
    std::array<Target, 16> want{};
    for (const auto& [v, target] : c.targets) want[v] = target;
    for (size_t v = 0; v < 16; ++v) EXPECT_EQ(read.table.targets[v], want[v]) << c.name << ", value " << v;
  }
}

// A table that does not read names its first bad line and what is wrong
// with it; the lines that do read stay, for the dialog to show.
TEST(WallKindTable, ADamagedTableNamesItsFirstBadLine) {
  struct Damaged {
    const char* name;
    std::string text;
    Problem problem;
    Key key;  // as far as it read
  } cases[] = {
      {"an unknown key", "key=pen\r\n1=3\r\n", {Problem::Kind::UnknownKey, 1, u"key=pen"}, Key::None},
      {"a misspelt key", "\r\nkey=colur\r\n", {Problem::Kind::UnknownKey, 2, u"key=colur"}, Key::None},
      {"no key line", "1=3\r\n2=skip\r\n", {Problem::Kind::NoKeyLine, 1, u"1=3"}, Key::None},
      {"no key line after blank ones", "\r\n\r\n  other = erase  \r\n",
       {Problem::Kind::NoKeyLine, 3, u"other = erase"}, Key::None},
      {"a key line without =", "colour\r\n", {Problem::Kind::NotNameAndTarget, 1, u"colour"}, Key::None},
      {"a value line without =", "key=colour\r\n1=3\r\n5\r\n", {Problem::Kind::NotNameAndTarget, 3, u"5"},
       Key::Colour},
      {"nothing after =", "key=colour\r\n1=\r\n", {Problem::Kind::NotNameAndTarget, 2, u"1="}, Key::Colour},
      {"a full-width digit", "key=colour\r\n1=\xEF\xBC\x93\r\n", {Problem::Kind::NotNameAndTarget, 2, u"1=３"},
       Key::Colour},
      {"an ideographic space", "key=colour\r\n1=3\xE3\x80\x80\r\n", {Problem::Kind::NotNameAndTarget, 2, u"1=3"},
       Key::Colour},
      {"a setting beyond 45", "key=colour\r\n1=46\r\n", {Problem::Kind::UnknownTarget, 2, u"1=46"}, Key::Colour},
      {"setting 0", "key=colour\r\n1=0\r\n", {Problem::Kind::UnknownTarget, 2, u"1=0"}, Key::Colour},
      {"a negative setting", "key=colour\r\n1=-1\r\n", {Problem::Kind::UnknownTarget, 2, u"1=-1"}, Key::Colour},
      {"a word that is no target", "key=colour\r\n1=delete\r\n", {Problem::Kind::UnknownTarget, 2, u"1=delete"},
       Key::Colour},
      {"colour 10", "key=colour\r\n10=5\r\n", {Problem::Kind::UnknownName, 2, u"10=5"}, Key::Colour},
      {"a name of words", "key=colour\r\nred=5\r\n", {Problem::Kind::UnknownName, 2, u"red=5"}, Key::Colour},
      {"a layer beyond F", "key=layer\r\nG=3\r\n", {Problem::Kind::UnknownName, 2, u"G=3"}, Key::Layer},
      {"other for layers", "key=layer\r\nother=3\r\n", {Problem::Kind::UnknownName, 2, u"other=3"}, Key::Layer},
      {"a value under key none", "key=none\r\n1=3\r\n", {Problem::Kind::UnknownName, 2, u"1=3"}, Key::None},
      {"a second key line", "key=colour\r\nkey=layer\r\n", {Problem::Kind::UnknownName, 2, u"key=layer"},
       Key::Colour},
      {"a name given twice", "key=colour\r\n1=3\r\n1=4\r\n", {Problem::Kind::NameTwice, 3, u"1=4"}, Key::Colour},
      {"a layer twice in two cases", "key=layer\r\na=3\r\nA=3\r\n", {Problem::Kind::NameTwice, 3, u"A=3"},
       Key::Layer},
      {"6=7=8", "key=colour\r\n6=7=8\r\n", {Problem::Kind::UnknownTarget, 2, u"6=7=8"}, Key::Colour},
  };
  for (const Damaged& c : cases) {
    const WallKindTableRead read = ReadWallKindTable(Utf8ToText(c.text));
    // The lines below dereference the optional problem, so the test has to stop here if there is
    // none.
    ASSERT_TRUE(read.problem) << c.name;
    EXPECT_EQ(*read.problem, c.problem) << c.name << ": line " << read.problem->line << " \""
                                        << TextToUtf8(read.problem->text) << "\"";
    EXPECT_EQ(read.table.key, c.key) << c.name;
  }
  // Only the first bad line is named; the good lines around it stay.
  const WallKindTableRead read = ReadWallKindTable(u"key=colour\r\n1=3\r\n2=46\r\n3=skip\r\nred=1\r\n");
  ASSERT_TRUE(read.problem);
  // `2=46` is the third line. `red=1` in the fifth is bad as well, but goes unnamed.
  EXPECT_EQ(read.problem->line, 3u);
  EXPECT_EQ(read.table.targets[0], Setting(3));
  // The refused line leaves its slot as it was, while `3=skip` below shows that reading goes on
  // past the bad line.
  EXPECT_EQ(read.table.targets[1], kCurrent);
  EXPECT_EQ(read.table.targets[2], kSkip);
}

TEST(WallKindTable, WritesTheWholeTableAndReadsItBack) {
  for (Key key : {Key::None, Key::Colour, Key::LineType, Key::Layer}) {
    WallKindTable t;
    t.key = key;
    // Only the key's own slots are filled, since the others get no line and could not come back.
    // The remainder by 4 deals out the four kinds in turn; the settings are odd and all different,
    // from 7 at slot 3 to 31 at slot 15, within the 45 a file may hold.
    for (size_t v = 0; v < WallKindTable::ValueCount(key); ++v)
      t.targets[v] = v % 4 == 0   ? kCurrent
                     : v % 4 == 1 ? kSkip
                     : v % 4 == 2 ? kErase
                                  : Setting(static_cast<int32_t>(v * 2 + 1));
    const std::vector<String> lines = WallKindTableLines(t);
    ASSERT_EQ(lines.size(), 1 + WallKindTable::ValueCount(key));
    EXPECT_EQ(lines[0], U("key=" + WallKindTable::KeyName(key)));
    String text;
    // The lines come without their breaks, so they are added before reading.
    for (const String& l : lines) text += l + u"\r\n";
    EXPECT_EQ(ReadWallKindTable(text).table, t) << WallKindTable::KeyName(key);
    EXPECT_FALSE(ReadWallKindTable(text).problem);
  }
  // Reading back cannot show a misspelling that reader and writer share, so one table is also
  // checked word for word. Slot 1 is written as `2`, slot 4 as `5` and slot 9 as `other`, and
  // current values get their lines too.
  WallKindTable colour;
  colour.key = Key::Colour;
  colour.targets[1] = Setting(2);
  colour.targets[9] = kSkip;
  colour.targets[4] = kErase;
  EXPECT_EQ(WallKindTableLines(colour),
            (std::vector<String>{u"key=colour", u"1=current", u"2=2", u"3=current", u"4=current", u"5=erase",
                                 u"6=current", u"7=current", u"8=current", u"9=current", u"other=skip"}));
}

TEST(WallKindTable, ItsFileIsUtf8WithAMarkAndCrLfAndAMissingOrEmptyOneIsNone) {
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
  // Compared as raw bytes, because loading accepts a file with or without the mark and with either
  // line break.
  EXPECT_EQ(ReadBytes(dir / "korvel.wal"), want);
  EXPECT_EQ(LoadWallKindTable(dir.Text("korvel.wal")).table, t);

  // As an editor may leave it: no mark, LF, lower case.
  WriteBytes(dir / "edited.wal", "key=layer\na = 45\nf=skip\n");
  // Only layers A and F have lines here; the fourteen left out read as current, which makes the
  // table equal to the one saved in full.
  EXPECT_EQ(LoadWallKindTable(dir.Text("edited.wal")).table, t);
  EXPECT_FALSE(LoadWallKindTable(dir.Text("edited.wal")).problem);
  // A new text file, never filled in.
  WriteBytes(dir / "empty.wal", "");
  EXPECT_EQ(LoadWallKindTable(dir.Text("empty.wal")).table, WallKindTable{});
  EXPECT_FALSE(LoadWallKindTable(dir.Text("empty.wal")).problem);
  EXPECT_EQ(LoadWallKindTable(dir.Text("missing.wal")).table, WallKindTable{});
  EXPECT_FALSE(LoadWallKindTable(dir.Text("missing.wal")).problem);
  // A folder under the file's name also gives the default table.
  std::filesystem::create_directory(dir / "folder.wal");
  EXPECT_EQ(LoadWallKindTable(dir.Text("folder.wal")).table, WallKindTable{});
}

TEST(WallKindTable, AnEntityTakesTheTargetOfItsColourLineTypeOrLayer) {
  // One array serves every key, so changing `key` alone changes what a slot means: slot 1 is
  // colour 2, line type 2 or layer 1.
  WallKindTable t;
  t.targets[0] = Setting(1);
  t.targets[1] = Setting(2);
  t.targets[9] = kSkip;
  t.targets[15] = Setting(15);
  EXPECT_EQ(t.TargetOf(1, 2, 15), kCurrent) << "without a key every line is of the current setting";
  t.key = Key::Colour;
  EXPECT_EQ(t.TargetOf(1, 9, 0), Setting(1));
  // Line type 1 or layer 0 would give Setting(1), so this answer can only come from the colour.
  EXPECT_EQ(t.TargetOf(2, 1, 0), Setting(2));
  EXPECT_EQ(t.TargetOf(0, 1, 0), kSkip) << "colour 0 is other";
  EXPECT_EQ(t.TargetOf(10, 1, 0), kSkip) << "colour 10 is other";
  t.key = Key::LineType;
  EXPECT_EQ(t.TargetOf(5, 2, 0), Setting(2));
  // Line types above 9 fall to `other` in slot 9, as colours do.
  EXPECT_EQ(t.TargetOf(5, 12, 0), kSkip);
  t.key = Key::Layer;
  EXPECT_EQ(t.TargetOf(5, 5, 15), Setting(15));
  // Layers are not shifted by one: layer 1 is slot 1, where colour 1 is slot 0.
  EXPECT_EQ(t.TargetOf(5, 5, 1), Setting(2));
}

// Only an erase among the key's own values removes anything.
TEST(WallKindTable, ErasesOnlyWhereAValueOfItsKeyIsErased) {
  WallKindTable t;
  // The erase stays in this slot while only the key changes. Colours reach no further than slot 9;
  // for layers, slot 12 is layer C.
  t.targets[12] = kErase;
  EXPECT_FALSE(t.Erases()) << "key none";
  t.key = Key::Colour;
  EXPECT_FALSE(t.Erases()) << "value 12 is no colour";
  t.key = Key::Layer;
  EXPECT_TRUE(t.Erases());
  EXPECT_EQ(t.TargetOf(1, 1, 12), kErase);
}

}  // namespace
