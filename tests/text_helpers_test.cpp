// The text-part functions the reader walks lines with, and the file helpers.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "util/Files.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace {

// Pins the edge behaviour of the text, colour, path, file and decoding helpers by calling them
// with literal inputs. The text cases stay in memory, while the file cases put real bytes into a
// temporary folder and go through the helpers to find, remove or load them. Decoding is checked in
// two steps: first how a byte-order mark picks the encoding, then how the loader for the tool's
// own files differs from the exchange loader on unmarked bytes. Each test makes its own data, so
// none relies on another having run.
TEST(TextParts, CountFromZeroAndClampOutOfRangeIndexes) {
  EXPECT_EQ(TextPos(u"file=", u"file=C:\\a.jww"), 0);
  EXPECT_EQ(TextPos(u"ln", u"hp12ln"), 4);
  EXPECT_EQ(TextPos(u"x", u"abc"), -1);
  // An empty search text counts as not found, unlike the standard string find, which would report
  // a match at 0.
  EXPECT_EQ(TextPos(u"", u"abc"), -1);
  EXPECT_EQ(TextPos(u"a", u""), -1);
  EXPECT_EQ(TextMid(u"hp12ln", 2, 2), u"12");
  // A negative start moves to 0 and the count stays whole: -3 with count 2 still gives two
  // characters.
  EXPECT_EQ(TextMid(u"abc", -3, 2), u"ab");
  EXPECT_EQ(TextMid(u"abc", 1, -1), u"");
  EXPECT_EQ(TextMid(u"abc", 1, 99), u"bc");
  EXPECT_EQ(TextFrom(u"lc10", 2), u"10");
  EXPECT_EQ(TextFrom(u"ab", 5), u"");
  EXPECT_EQ(TextFrom(u"ab", -1), u"ab");
  EXPECT_EQ(TextChar(u"abc", 1), u"b");
  // Length is in UTF-16 units: one for U+3042 and two for the surrogate pair of U+1F600, so 3.
  EXPECT_EQ(TextLen(u"\u3042\U0001F600"), 3);
}

TEST(TextStrip, DropsSpacesIdeographicSpacesAndControlCharacters) {
  EXPECT_EQ(TextStrip(u"a b\u3000c\td\r\n"), u"abcd");
  EXPECT_EQ(TextStrip(u" \u3000\t "), u"");
  EXPECT_EQ(TextStrip(u"\u3042\uFF21~"), u"\u3042\uFF21~");
}

TEST(CharacterKinds, HalfWidthAndSurrogates) {
  for (const char16_t* c : {u" ", u"~", u"A", u"\uFF61", u"\uFF9F"}) EXPECT_TRUE(IsHankaku(c));
  // U+FF60, U+FFA0 and 0x7F lie one step outside the accepted ranges, whose end characters the
  // loop above takes.
  for (const char16_t* c : {u"\t", u"\u3042", u"\uFF21", u"\uFF60", u"\uFFA0", u"\x7F", u"\xD83D"})
    EXPECT_FALSE(IsHankaku(c));
  String pair = u"\U0001F600";
  EXPECT_EQ(SurrogateKind(pair.substr(0, 1)), 1);
  EXPECT_EQ(SurrogateKind(pair.substr(1, 1)), 2);
  EXPECT_EQ(SurrogateKind(u"a"), 0);
  EXPECT_EQ(SurrogateKind(u""), 0);
}

TEST(RGBPack, PutsRedInTheLowestByte) {
  EXPECT_EQ(RGBPack(255, 0, 0), 255);
  EXPECT_EQ(RGBPack(0, 0, 255), 16711680);
  // Green is shifted by eight bits: 255 + 128 * 256 = 33023.
  EXPECT_EQ(RGBPack(255, 128, 0), 33023);
}

TEST(FileHelpers, AFolderIsNoFileAndFailuresAreAbsorbed) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  WriteBytes(dir / "file.txt", "x");
  EXPECT_FALSE(FileFound(dir.Text("folder")));
  EXPECT_TRUE(FileFound(dir.Text("file.txt")));
  EXPECT_FALSE(FileFound(u""));
  EXPECT_FALSE(FileRemove(dir.Text("missing.txt")));
  // The folder is empty, so the standard library's remove would delete it; the helper must refuse,
  // and the folder is checked to be still there below.
  EXPECT_FALSE(FileRemove(dir.Text("folder")));
  EXPECT_FALSE(FileRemove(u""));
  EXPECT_TRUE(std::filesystem::exists(dir / "folder"));
  EXPECT_TRUE(FileRemove(dir.Text("file.txt")));
  EXPECT_FALSE(FileFound(dir.Text("file.txt")));
}

TEST(SplitLines, BreaksAtCrLfLoneCrAndLoneLfWithoutATrailingEmptyLine) {
  EXPECT_EQ(SplitLines(u"a\r\nb\rc\nd"), (std::vector<String>{u"a", u"b", u"c", u"d"}));
  EXPECT_EQ(SplitLines(u"a\r\n"), (std::vector<String>{u"a"}));
  EXPECT_EQ(SplitLines(u"a\r\n\r\n"), (std::vector<String>{u"a", u""}));
  // LF then CR is two breaks, each ending an empty line; only CR followed by LF counts as one.
  EXPECT_EQ(SplitLines(u"\n\r"), (std::vector<String>{u"", u""}));
  EXPECT_TRUE(SplitLines(u"").empty());
}

TEST(DecodeText, TheByteOrderMarkChoosesTheEncoding) {
  TextEncoding enc;
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF\xE3\x81\x82", enc), u"\u3042");
  EXPECT_EQ(enc, TextEncoding::Utf8);
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE\x42\x30", 4), enc), u"\u3042");
  EXPECT_EQ(enc, TextEncoding::Utf16LE);
  EXPECT_EQ(DecodeText(std::string("\xFE\xFF\x30\x42\x30", 5), enc), u"\u3042");  // odd byte dropped
  EXPECT_EQ(enc, TextEncoding::Utf16BE);
  EXPECT_EQ(DecodeText("\x82\xA0", enc), u"\u3042");  // the ANSI code page is 932
  EXPECT_EQ(enc, TextEncoding::Ansi);
  // The literals are split because a hex escape swallows every hex digit after it, and a and b are
  // such digits. The byte FF is never valid in UTF-8, so it becomes U+FFFD and decoding carries on
  // with b.
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF" "a\xFF" "b", enc), u"a\uFFFD" u"b");
}

// The exchange file keeps to its mark; the tool's own files, which users
// edit, are UTF-8 without one too when their bytes are valid UTF-8 and more
// than ASCII.
TEST(LoadOwnTextFile, UnmarkedValidUtf8BeyondAsciiIsUtf8) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"Japanese", "\xE5\xA3\x81 150", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"the largest character", "\xF4\x8F\xBF\xBF", true},
      {"ASCII alone", "wall 150", false},
      {"code page 932", "\x95\xC7 150", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"an overlong form", "\xE0\x80\xAF", false},
      {"a sequence cut short at the end", "a\xE5\xA3", false},
      {"a lone continuation byte", "\xE5\xA3\x81\x81", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Plain ASCII is valid UTF-8, yet its row says false because the loader reports it as Ansi, so
    // that row is excepted here.
    EXPECT_EQ(platform::IsUtf8(c.bytes), c.utf8 || c.bytes == "wall 150");
    WriteBytes(dir / "f.txt", c.bytes);
    String own, exchange;
    TextEncoding ownEncoding, exchangeEncoding;
    ASSERT_TRUE(LoadOwnTextFile(dir.Text("f.txt"), own, ownEncoding));
    ASSERT_TRUE(LoadTextFile(dir.Text("f.txt"), exchange, exchangeEncoding));
    EXPECT_EQ(exchangeEncoding, TextEncoding::Ansi);
    EXPECT_EQ(exchange, platform::AnsiToText(c.bytes));
    EXPECT_EQ(ownEncoding, c.utf8 ? TextEncoding::Utf8 : TextEncoding::Ansi);
    EXPECT_EQ(own, c.utf8 ? Utf8ToText(c.bytes) : exchange);
  }
  // A mark decides as it always does.
  WriteBytes(dir / "f.txt", "\xFF\xFE\x42\x30");
  String text;
  TextEncoding enc;
  ASSERT_TRUE(LoadOwnTextFile(dir.Text("f.txt"), text, enc));
  EXPECT_EQ(text, u"\u3042");
  EXPECT_EQ(enc, TextEncoding::Utf16LE);
  EXPECT_FALSE(LoadOwnTextFile(dir.Text("missing.txt"), text, enc));
}

TEST(Paths, FilesBesideTheExecutable) {
  EXPECT_EQ(DirectoryOf(u"C:\\Tools\\korvel.exe"), u"C:\\Tools\\");
  EXPECT_EQ(DirectoryOf(u"/opt/korvel/korvel"), u"/opt/korvel/");
  EXPECT_EQ(ChangeExtension(u"C:\\Tools\\korvel.exe", u".dat"), u"C:\\Tools\\korvel.dat");
  EXPECT_EQ(ChangeExtension(u"/opt/korvel/korvel", u".pre"), u"/opt/korvel/korvel.pre");
  // The dot in the folder name k.v1 starts no extension; the file name has none, so the new one is
  // appended.
  EXPECT_EQ(ChangeExtension(u"/opt/k.v1/korvel", u".pre"), u"/opt/k.v1/korvel.pre");
}

}  // namespace
