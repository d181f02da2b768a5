// Cutting a line of the exchange file into tokens, and reading numbers from
// them. A layer-group name record ("lgn") joins all its tokens with single
// spaces, which makes the token list visible.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "StoreProbe.h"
#include "exchange/JwwGaibu.h"
#include "util/Numbers.h"

namespace {

std::string U8(const String& s) { return TextToUtf8(s); }

String TokensOf(const String& line) {
  TJGdata g;
  TJGdataProbe(g).ReadLine(u"lgn" + line);
  return g.LGrpName[0];
}

TEST(ReaderTokens, SplitAtSpacesAndTabsUntilAQuoteOrAnEqualsSign) {
  struct Case {
    const char16_t* line;  // after "lgn"
    const char16_t* tokens;  // the rest of token 0, then " " and each further token
  } cases[] = {
      {u"A b c", u"A b c"},
      {u"  a \t\t b", u" a b"},                // no empty tokens from repeated separators
      {u"A b ", u"A b "},                      // but a final separator opens one, counted
      {u"A b \"c  d\" e\t", u"A b c  d\" e"},  // a quote: the rest of the line is one token
      {u"A\"b c", u"Ab c"},                    // ... also inside a token
      {u"A=b c \"d", u"A=b c \"d"},            // "=" stays and stops splitting too
      {u"A \"b\tc\x01" u"d", u"A bcd"},         // after the quote tabs are dropped as well
      {u"A\x01" u"B\x7F\r\nC D", u"AB\x7F" u"C D"},  // control characters are dropped, DEL is not
      {u"\U00020BB7 \u3042\u3000x", u"\U00020BB7 \u3042\u3000x"},  // pairs stay, U+3000 is no separator
  };
  for (const Case& c : cases) EXPECT_EQ(U8(TokensOf(c.line)), U8(c.tokens)) << U8(c.line);
}

TEST(ReaderTokens, BlankLinesAndTheTokenCount) {
  TJGdata g;
  TJGdataProbe w(g);
  for (const char16_t* blank : {u"", u"   ", u"\t \t", u"\"", u"\x01\x02", u"\" \t"}) w.ReadLine(blank);
  EXPECT_EQ(g.EntN, 0);
  EXPECT_EQ(g.ZumenFile, u"");

  w.ReadLine(u"ci 10 20 5");
  w.ReadLine(u"  ci\t10  20\t5");
  w.ReadLine(u"ci 10 20 5 ");  // N = 5: no rule
  w.ReadLine(u"ci 10 20 5 \"");
  ASSERT_EQ(g.EntCircN, 2);
  EXPECT_EQ(g.EntN, 2);
  EXPECT_EQ(g.EntCirc[1].cy, 20.0);
}

TEST(ReaderTokens, TokensPastTheFourHundredthHaveNoPlace) {
  String line = u"lgn";
  for (int k = 1; k <= 450; ++k) line += u" t" + IntToText(k);
  TJGdata g;
  TJGdataProbe w(g);
  w.ReadLine(line);
  const String& name = g.LGrpName[0];
  EXPECT_EQ(name.substr(name.size() - 5), u" t399");
  EXPECT_EQ(TextPos(u" t400", name), -1);

  // The colour table takes 356 values; the fields after it stay untouched.
  String rgb = u"hrgb";
  for (int k = 1; k <= 399; ++k) rgb += u" " + IntToText(k);
  w.ReadLine(rgb);
  EXPECT_EQ(g.RGB[0], 1);
  EXPECT_EQ(g.RGB[355], 356);
  EXPECT_FALSE(g.Zusun);
  EXPECT_EQ(g.AreaX1, 0.0);
  EXPECT_EQ(g.CurLGrp, 0);

  // A line of 400 numbers or more is no line record.
  String many;
  for (int k = 0; k < 100'000; ++k) many += u"1 ";
  w.ReadLine(many);
  EXPECT_EQ(g.EntN, 0);
}

// Numbers in records read exactly as TextToReal and TextToInt read them.
TEST(ReaderTokens, NumbersReadAsTheTextHelpersReadThem) {
  std::vector<String> texts = {
      u"0", u"-0", u"12.5", u"-3.25", u"5.", u".5", u"-.5", u"+7", u"1e3", u"1E-2", u"1.5E+20", u"1e", u".",
      u"1,5", u"1.2.3", u"abc", u"$A", u"$a", u"$", u"0x1f", u"X10", u"-$FFFFFFFF", u"$100000000", u"2147483647",
      u"2147483648", u"-2147483648", u"-2147483649", u"1e400", u"-1e-400", u"4.9e-324", u"\uFF11",
      u"9007199254740993", u"0.30000000000000004", u"123456789012345678901234567890",
      u"0.1000000000000000055511151231257827", u"00000000000000000000001.5", u"1" + String(70, u'0'),
      u"0." + String(400, u'0') + u"1"};
  std::mt19937_64 rnd(7);
  for (int k = 0; k < 2000; ++k) {
    // Coordinates as the host writes them: up to fifteen significant digits.
    const double v = std::ldexp(static_cast<double>(rnd() >> 11), static_cast<int>(rnd() % 80) - 80);
    texts.push_back(RealToText(k % 2 ? v : -v));
    texts.push_back(IntToText(static_cast<int32_t>(rnd() % 2000001) - 1000000) + u"." +
                    IntToText(static_cast<int32_t>(rnd() % 1000)));
  }
  for (const String& t : texts) {
    TJGdata g;
    TJGdataProbe w(g);
    w.ReadLine(u"hk " + t);
    w.ReadLine(u"pn" + t);
    const double expected = TextToReal(t);
    EXPECT_EQ(std::signbit(g.Jikukaku), std::signbit(expected)) << U8(t);
    EXPECT_EQ(g.Jikukaku, expected) << U8(t);
    EXPECT_EQ(w.PtCol, TextToInt(t)) << U8(t);
  }
}

}  // namespace
