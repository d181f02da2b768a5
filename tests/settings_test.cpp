// The settings file (45 line settings) and the previous-run file.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "app/LineSettings.h"
#include "platform/Platform.h"
#include "util/Numbers.h"

namespace {

// Settings whose file lies in a temporary folder.
struct SettingsFixture : ::testing::Test {
  TempDir dir;
  LineSettings settings;
  // Members are built in the order they are declared, so this path has to stay below `dir`, which
  // it is made from.
  const String file = dir.Text("korvel.dat");

  // The bytes go to the file as given, so each test picks its own encoding, byte-order mark and
  // line ends.
  void WriteDat(const std::string& bytes) { WriteBytes(dir / "korvel.dat", bytes); }
  // n lines "1", "2", ... as a settings file without a byte-order mark.
  static std::string NumberedLines(int n, const char* eol = "\r\n") {
    // Each line holds its own number, so a value read back tells which line of the file it came
    // from.
    std::string s;
    for (int i = 1; i <= n; ++i) s += std::to_string(i) + eol;
    return s;
  }
};

// An entry the file says nothing about: empty, zero and false throughout, except the width, whose
// default is -1 because 0 is a width a file may hold.
void ExpectDefaults(const TLineTable& e) {
  EXPECT_TRUE(e.Comment.empty());
  EXPECT_EQ(e.dist1, 0);
  EXPECT_EQ(e.dist2, 0);
  EXPECT_EQ(e.dist3, 0);
  EXPECT_FALSE(e.tome || e.zusu || e.sldf || e.sldn);
  EXPECT_EQ(e.col, 0);
  EXPECT_EQ(e.ltp, 0);
  EXPECT_EQ(e.wid, -1);
  EXPECT_EQ(e.sldc, 0);
  EXPECT_EQ(e.sldd, 0);
}

TEST_F(SettingsFixture, NoFileGivesTheStarterSettings) {
  // The state is spoiled first, so the checks below pass only if Load resets it. Entry 9 lies
  // beyond the seven starter rows and is caught by the loop over the remaining entries.
  settings.windowLeft = settings.windowTop = 7;
  settings.current = 4;
  settings.Entry(9).dist1 = 9;
  settings.Load(file);
  EXPECT_EQ(settings.windowLeft, 50);
  EXPECT_EQ(settings.windowTop, 50);
  EXPECT_EQ(settings.current, 1);
  struct Row {
    const char* comment;
    double dist1, dist2;
    bool sldf;
    int32_t sldd;
  } rows[] = {
      {"壁 150 芯振分", 75, -75, false, 0}, {"壁 120 芯振分", 60, -60, false, 0},
      {"壁 100 芯振分", 50, -50, false, 0}, {"RC壁 180 塗り", 90, -90, true, 12632256},
      {"間仕切 60", 30, -30, false, 0},     {"片側 +150", 0, 150, false, 0},
      {"片側 -150", 0, -150, false, 0},
  };
  // Entries count from 1. After the seven rows `n` stands at 8, and the last loop goes on from
  // there to 45.
  int n = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(n);
    const TLineTable& e = settings.Entry(n++);
    EXPECT_EQ(TextToUtf8(e.Comment), r.comment);
    EXPECT_EQ(e.dist1, r.dist1);
    EXPECT_EQ(e.dist2, r.dist2);
    EXPECT_EQ(e.dist3, 0);
    EXPECT_TRUE(e.tome);
    EXPECT_FALSE(e.zusu);
    EXPECT_EQ(e.col, 0);
    EXPECT_EQ(e.ltp, 0);
    EXPECT_EQ(e.wid, -1);
    EXPECT_EQ(e.sldf, r.sldf);
    EXPECT_EQ(e.sldc, 0);
    // Only the filled row uses the free colour, so `sldn` goes with `sldf` here.
    EXPECT_EQ(e.sldn, r.sldf);
    EXPECT_EQ(e.sldd, r.sldd);
  }
  for (; n <= 45; ++n) ExpectDefaults(settings.Entry(n));
  // Reading is all it does: nothing is written until the dialog's OK.
  EXPECT_FALSE(std::filesystem::exists(dir / "korvel.dat"));
}

// A file that exists but holds nothing counts as read: the starter rows are for a missing file
// only, and entry 1 stays blank here.
TEST_F(SettingsFixture, AnEmptyFileGivesTheDefaultsNotTheStarterSettings) {
  WriteDat("");
  settings.Load(file);
  EXPECT_EQ(settings.current, 1);
  for (int n = 1; n <= 45; ++n) ExpectDefaults(settings.Entry(n));
}

TEST_F(SettingsFixture, SavesAndReadsBackAllEntries) {
  // The values differ from entry to entry and stay inside the limits Load applies, for example
  // widths from 100 to 4500, so a swapped field or a shifted entry shows up in the comparison.
  for (int n = 1; n <= 45; ++n) {
    TLineTable& e = settings.Entry(n);
    e.Comment = u"\u58C1 " + IntToText(n);
    e.dist1 = n / 3.0;
    e.dist2 = -n * 1.25;
    e.dist3 = 0.1 * n;
    e.tome = n % 2;
    e.zusu = n % 3 == 0;
    e.col = n;
    e.ltp = 50 - n;
    e.wid = n * 100;
    e.sldf = n % 5 == 0;
    e.sldc = 265 - n;
    e.sldn = n % 7 == 0;
    e.sldd = 16777215 - n;
  }
  settings.windowLeft = -20;
  settings.windowTop = 300;
  settings.current = 45;
  settings.Save(file);

  std::string bytes = ReadBytes(dir / "korvel.dat");
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  // The header is the window's left, its top and the current setting, one per line: 5 + 5 + 4 = 14
  // bytes with their line ends.
  EXPECT_EQ(bytes.substr(3, 14), "-20\r\n300\r\n45\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // 3 header lines and 45 entries of 13 lines each make 3 + 585 = 588. The line end closing the
  // file adds no empty line to the count.
  EXPECT_EQ(SplitLines(Utf8ToText(bytes.substr(3))).size(), 588u);

  // A second object does the reading, so nothing left in the first can stand in for a value
  // missing from the file.
  LineSettings again;
  again.Load(file);
  EXPECT_EQ(again.windowLeft, -20);
  EXPECT_EQ(again.windowTop, 300);
  EXPECT_EQ(again.current, 45);
  for (int n = 1; n <= 45; ++n) {
    const TLineTable &a = settings.Entry(n), &b = again.Entry(n);
    EXPECT_EQ(a.Comment, b.Comment);
    // The file keeps 15 significant digits, so a third does not come back bit for bit. The
    // expected value takes the same way through text; `dist2`, a multiple of 1.25, survives
    // exactly and is compared directly.
    EXPECT_EQ(TextToReal(RealToText(a.dist1)), b.dist1);
    EXPECT_EQ(a.dist2, b.dist2);
    EXPECT_EQ(TextToReal(RealToText(a.dist3)), b.dist3);
    EXPECT_EQ(a.tome, b.tome);
    EXPECT_EQ(a.zusu, b.zusu);
    EXPECT_EQ(a.col, b.col);
    EXPECT_EQ(a.ltp, b.ltp);
    EXPECT_EQ(a.wid, b.wid);
    EXPECT_EQ(a.sldf, b.sldf);
    EXPECT_EQ(a.sldc, b.sldc);
    EXPECT_EQ(a.sldn, b.sldn);
    EXPECT_EQ(a.sldd, b.sldd);
  }
}

TEST_F(SettingsFixture, AShortFileKeepsWhatItHasAndDefaultsTheRest) {
  // 100 lines: entries 1 to 7 whole, entry 8 up to zusu.
  WriteDat(NumberedLines(100, "\n"));
  settings.Load(file);
  EXPECT_EQ(settings.windowLeft, 1);
  EXPECT_EQ(settings.windowTop, 2);
  EXPECT_EQ(settings.current, 3);
  EXPECT_EQ(settings.Entry(7).sldd, 94);
  const TLineTable& e8 = settings.Entry(8);
  EXPECT_EQ(e8.Comment, u"95");
  EXPECT_EQ(e8.dist1, 96);
  EXPECT_EQ(e8.dist3, 98);
  EXPECT_FALSE(e8.tome);  // "99" and "100" are no true words
  EXPECT_FALSE(e8.zusu);
  EXPECT_EQ(e8.col, 0);
  // A width line that is absent gives -1, while one that is there but unreadable gives 0, as the
  // width cases of the next test show.
  EXPECT_EQ(e8.wid, -1);
  for (int n = 9; n <= 45; ++n) ExpectDefaults(settings.Entry(n));
}

// The current setting must lie within 1 to 45 or it falls back to 1, without spoiling the window
// position read before it. A width is kept from -1 to 30000; 30001 and -2 both become -1.
TEST_F(SettingsFixture, RangeRulesForTheCurrentSettingAndTheWidth) {
  for (const char* linN : {"46", "0", "abc", "-1"}) {
    WriteDat(std::string("10\r\n20\r\n") + linN + "\r\n");
    settings.Load(file);
    EXPECT_EQ(settings.current, 1) << linN;
    EXPECT_EQ(settings.windowLeft, 10);
  }
  struct Case {
    const char* text;
    int32_t wid;
  } cases[] = {{"30001", -1}, {"-2", -1}, {"30000", 30000}, {"-1", -1}, {"0", 0}, {"abc", 0}, {"5000", 5000}};
  for (const Case& c : cases) {
    WriteDat(std::string("1\n2\n3\nc\n0\n0\n0\n0\n0\n0\n0\n") + c.text + "\n");
    settings.Load(file);
    EXPECT_EQ(settings.Entry(1).wid, c.wid) << c.text;
  }
}

TEST_F(SettingsFixture, BooleanWordsAndEncodings) {
  // UTF-16 LE with a byte-order mark, lone CR line ends.
  String text = u"1\r2\r4\r\u30B3\u30E1\u30F3\u30C8\r1.5\r2.5\r0\rTRUE\ryes\r";
  std::string bytes = "\xFF\xFE";
  // Little-endian order: the low byte of each unit goes first, matching the FF FE mark.
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  WriteDat(bytes);
  settings.Load(file);
  EXPECT_EQ(settings.current, 4);
  EXPECT_EQ(settings.Entry(1).Comment, u"\u30B3\u30E1\u30F3\u30C8");
  EXPECT_EQ(settings.Entry(1).dist2, 2.5);
  // Case does not matter for the true word, but "yes" is not one, so the next flag stays false.
  EXPECT_TRUE(settings.Entry(1).tome);
  EXPECT_FALSE(settings.Entry(1).zusu);

  // No byte-order mark: the ANSI code page (932 here).
  WriteDat("1\r\n2\r\n3\r\n\x82\xA0\r\n");
  // 0x82 cannot begin a UTF-8 sequence, so these bytes are left to the code page.
  settings.Load(file);
  EXPECT_EQ(settings.Entry(1).Comment, u"\u3042");
}

// Without a byte-order mark, as text editors save UTF-8 now: bytes that are
// valid UTF-8 beyond ASCII are UTF-8, anything else the ANSI code page.
TEST_F(SettingsFixture, UnmarkedFilesAreUtf8WhenTheyAreValidUtf8BeyondAscii) {
  struct Case {
    const char* name;
    std::string comment;  // the bytes of entry 1's comment line
    String read;
  } cases[] = {
      {"UTF-8 Japanese", "壁 150 芯振分", u"壁 150 芯振分"},
      {"UTF-8 beyond the first plane", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"code page 932", "\x95\xC7 150", u"壁 150"},
      {"ASCII alone", "wall 150", u"wall 150"},
      // Not UTF-8: a surrogate, an overlong form, a cut sequence.
      {"UTF-8 of a surrogate", "\xED\xA0\x80", platform::AnsiToText("\xED\xA0\x80")},
      {"an overlong form", "\xC0\xAF", platform::AnsiToText("\xC0\xAF")},
      {"a sequence cut short", "\xE5\xA3", platform::AnsiToText("\xE5\xA3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDat("10\r\n20\r\n2\r\n" + c.comment + "\r\n75\r\n-75\r\n");
    settings.Load(file);
    EXPECT_EQ(settings.current, 2);
    EXPECT_EQ(settings.Entry(1).Comment, c.read);
    // The distance two lines below the comment shows that decoding odd bytes did not swallow a
    // line end and move the fields.
    EXPECT_EQ(settings.Entry(1).dist2, -75);
  }
  // One valid line does not make a file UTF-8 when another is not.
  WriteDat("1\r\n2\r\n3\r\n\xE3\x82\xA2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
           "\x95\xC7\r\n");
  // The encoding is chosen once for the whole file. Entry 1's bytes alone would be valid UTF-8,
  // but entry 2's are not, so both go through the code page.
  settings.Load(file);
  EXPECT_EQ(settings.Entry(1).Comment, platform::AnsiToText("\xE3\x82\xA2"));
  EXPECT_EQ(settings.Entry(2).Comment, u"壁");

  // Written back with a mark, whatever the file was read as.
  WriteDat("50\r\n50\r\n1\r\n壁 150 芯振分\r\n");
  settings.Load(file);
  settings.Save(file);
  // The literal is split after the mark because a hex escape takes every hex digit that follows:
  // "\xBF50" would be read as one escape. Only the start is compared, since Save writes all 45
  // entries.
  const std::string start = "\xEF\xBB\xBF" "50\r\n50\r\n1\r\n壁 150 芯振分\r\n";
  EXPECT_EQ(ReadBytes(dir / "korvel.dat").substr(0, start.size()), start);
}

TEST_F(SettingsFixture, ALineBreakInACommentCannotShiftTheFile) {
  // Each CR and each LF becomes one space, so the pair leaves two. Written raw, they would push
  // entry 2 down and its distance would be read from the wrong line.
  settings.Entry(1).Comment = u"a\r\nb\rc";
  settings.Entry(2).dist1 = 7;
  settings.Save(file);
  settings.Load(file);
  EXPECT_EQ(settings.Entry(1).Comment, u"a  b c");
  EXPECT_EQ(settings.Entry(2).dist1, 7);
}

TEST_F(SettingsFixture, AFailedSaveKeepsTheOldPresets) {
  WriteDat("\xEF\xBB\xBF" "5\r\n6\r\n2\r\n");
  // The new file cannot be made beside the old one.
  std::filesystem::create_directory(dir / "korvel.dat.new");
  // Differs from the 2 on disk, so a save that got through would change the bytes compared below.
  settings.current = 9;
  settings.Save(file);
  EXPECT_EQ(ReadBytes(dir / "korvel.dat"), "\xEF\xBB\xBF" "5\r\n6\r\n2\r\n");
}

TEST_F(SettingsFixture, AFailedSaveSaysSo) {
  EXPECT_EQ(settings.Save(file), platform::WriteResult::Written);
  // A directory holding the temporary file's name makes the second save fail, though the first one
  // succeeded.
  std::filesystem::create_directory(dir / "korvel.dat.new");
  EXPECT_NE(settings.Save(file), platform::WriteResult::Written);
  std::filesystem::create_directory(dir / "korvel.pre.new");
  EXPECT_FALSE(SaveReferenceLine(dir.Text("korvel.pre"), TJwwEntLine{}));
}

TEST_F(SettingsFixture, PreviousRunFileHoldsTheReferenceLine) {
  TJwwEntLine line{};
  line.x1 = 1.5;
  line.y1 = -2;
  line.x2 = 1.0 / 3.0;
  line.y2 = 1e20;
  SaveReferenceLine(dir.Text("korvel.pre"), line);
  // Four lines, x1, y1, x2, y2, behind a mark: a third is cut to 15 digits and the large value is
  // written with an exponent.
  EXPECT_EQ(ReadBytes(dir / "korvel.pre"), "\xEF\xBB\xBF" "1.5\r\n-2\r\n0.333333333333333\r\n1E20\r\n");

  TJwwEntLine later{};
  LoadReferenceLine(dir.Text("korvel.pre"), later);
  EXPECT_EQ(later.x1, 1.5);
  EXPECT_EQ(later.y2, 1e20);

  WriteBytes(dir / "two.pre", "3\n4\n");
  TJwwEntLine partial{};
  LoadReferenceLine(dir.Text("two.pre"), partial);
  EXPECT_EQ(partial.x1, 3);
  EXPECT_EQ(partial.y1, 4);
  EXPECT_EQ(partial.x2, 0);
  EXPECT_EQ(partial.y2, 0);

  // A missing file leaves the caller's line as it was, so the 3 read before is still there.
  LoadReferenceLine(dir.Text("missing.pre"), partial);
  EXPECT_EQ(partial.x1, 3);
}

}  // namespace
