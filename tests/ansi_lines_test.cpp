// Lines between the ANSI code page and UTF-8: only the rest of a line from
// its first byte beyond ASCII is converted, the rests of many lines in one
// call. The result must be what converting the whole text gives, whatever
// the line breaks and however damaged the double-byte characters.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "exchange/AnsiLines.h"
#include "platform/Platform.h"
#include "util/Text.h"

namespace {

int calls = 0;

// A double-byte code page in miniature: a byte of 0x80 or more takes the
// next byte with it, whatever it is, except a line feed; alone at the end or
// before a line feed it is a character of its own. So a rest cut anywhere but
// after a line feed would convert differently.
std::optional<std::string> MiniCodePage(std::string_view in) {
  ++calls;
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    out += '[';
    out += kHex[c >> 4];
    out += kHex[c & 15];
    if (i + 1 < in.size() && in[i + 1] != '\n') {
      const auto t = static_cast<unsigned char>(in[++i]);
      out += kHex[t >> 4];
      out += kHex[t & 15];
    } else {
      out += '.';
    }
    out += ']';
  }
  return out;
}

// A converter that makes line feeds of its own: taken whole instead.
std::optional<std::string> FeedMaker(std::string_view in) {
  ++calls;
  std::string out(in);
  for (char& c : out)
    if (static_cast<unsigned char>(c) == 0xFF) c = '\n';
  return out;
}

std::optional<std::string> Refuses(std::string_view) {
  ++calls;
  return std::nullopt;
}

std::string Converted(std::string_view lines, exchange::LineConverter convert) {
  std::string out = "before|";
  EXPECT_TRUE(exchange::AppendConvertedLines(lines, convert, out));
  return out;
}

TEST(AnsiLines, ConvertsAsTheWholeTextWouldBeWhateverTheBreaks) {
  const std::string_view cases[] = {
      "",
      "hk 1\r\n",
      "ch 0 0 1 0 \"\x92\xCA\x82\xE8\r\nhk 2\r\n",
      "ch \"\x82\r\n",                     // a lead byte before a CR LF
      "ch \"\x82\n\x82\xA0\n",             // before an LF, and a character after it
      "ch \"ab\x82",                       // alone at the very end
      "ch \"\x82\xA0 x\rlc2 \x83\r\x81\n",  // lone CRs inside a line's rest
      "\x82\xA0\x82\xA0",                  // no line feed at all
      "a\nb\n\x82\xA0\nc",                 // an ASCII line last
      "\x82\n\x82\n\x82",
  };
  for (std::string_view c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c)));
    EXPECT_EQ(Converted(c, MiniCodePage), "before|" + *MiniCodePage(c));
  }
}

TEST(AnsiLines, RandomLinesConvertAsTheWholeAndInTwoCallsAtMost) {
  std::mt19937 rng(29);
  const char bytes[] = {'a', ' ', '"', '\r', '\n', '\n', '\x81', '\x82', '\xA0', '\x40', '\xE0', '0'};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int n = static_cast<int>(rng() % 60);
    for (int k = 0; k < n; ++k) text += bytes[rng() % sizeof bytes];
    calls = 0;
    const std::string got = Converted(text, MiniCodePage);
    ASSERT_LE(calls, 2) << "one call for the rests, one for a last line without a line feed";
    ASSERT_EQ(got, "before|" + *MiniCodePage(text)) << testing::PrintToString(text);
  }
}

TEST(AnsiLines, AsciiAloneIsNotConverted) {
  calls = 0;
  EXPECT_EQ(Converted("hk 1\r\nlc2\n\r", Refuses), "before|hk 1\r\nlc2\n\r");
  EXPECT_EQ(calls, 0);
}

TEST(AnsiLines, AConverterThatFailsLeavesTheOutputAsItWas) {
  std::string out = "kept";
  EXPECT_FALSE(exchange::AppendConvertedLines("hk 1\r\nch \"\x82\xA0\r\n", Refuses, out));
  EXPECT_EQ(out, "kept");
}

TEST(AnsiLines, AConverterThatMakesLineFeedsIsTakenWhole) {
  const std::string text = "hk 1\r\nch \"\xFF\x82\r\nhk 2\r\nch \"\x82\xFF\r\n";
  EXPECT_EQ(Converted(text, FeedMaker), "before|" + *FeedMaker(text));
}

TEST(AnsiLines, PiecesEndAfterALineBreakAndKeepCrLfWhole) {
  const std::string line(1000, 'x');
  std::string text;
  for (int i = 0; i < 200; ++i) text += line + (i % 2 ? "\r\n" : "\r");
  size_t pieces = 0;
  for (size_t pos = 0, cut = 0; pos < text.size(); pos = cut, ++pieces) {
    cut = exchange::EndOfPiece(text, pos);
    ASSERT_GT(cut, pos);
    if (cut == text.size()) continue;
    ASSERT_TRUE(text[cut - 1] == '\n' || (text[cut - 1] == '\r' && text[cut] != '\n'));
  }
  EXPECT_GT(pieces, 2u);
  EXPECT_EQ(exchange::EndOfPiece("short\r\n", 0), 7u);
}

// The real code page, where it is 932: damaged characters convert as they do
// in the whole text.
TEST(AnsiLines, TheCodePageConvertsAsTheWholeText) {
  if (platform::AnsiToText("\x82\xA0") != u"\u3042") GTEST_SKIP() << "the ANSI code page is not 932";
  auto toUtf8 = [](std::string_view in) -> std::optional<std::string> {
    const std::optional<std::u16string> text = platform::ConvertFromAnsi(in);
    if (!text) return std::nullopt;
    return TextToUtf8(*text);
  };
  const std::string text = "ch \"\x92\xCA\x82\xE8\r\nch \"\x82\r\nch \"\x82\nhk 1\r\nch \"a\x82\x0D\nch \"\xFF\x80\xA0\r\nch \"\x82";
  std::string out;
  ASSERT_TRUE(exchange::AppendConvertedLines(text, +toUtf8, out));
  EXPECT_EQ(out, *toUtf8(text));
}

}  // namespace
