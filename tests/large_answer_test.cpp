// Large exchanges: the answer is built line by line and converted in pieces,
// and the arrays are sized ahead from a rough count of the file's records;
// neither may change a byte or an entity.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "util/Numbers.h"

namespace {

TEST(LargeAnswer, IsEncodedAsTheWholeTextWouldBe) {
  TempDir dir;
  TJGdata g;
  String whole;
  for (int i = 0; i < 30'000; ++i) {
    String line = u"ch 0 0 1 0 \"\u901A\u308A\u82AF X" + IntToText(i);
    if (i % 7 == 0) line += u"\uFF76\uFF9E";            // half-width katakana: one byte each in the code page
    if (i == 12'345) line = String(70'000, u'\u5BA4');  // longer than any piece
    g.SendMem(line);
    whole += line + u"\r\n";
  }
  g.SaveTempFile(dir.Text("a.txt"));
  EXPECT_TRUE(ReadBytes(dir / "a.txt") == platform::TextToAnsi(whole));

  // UTF-8: a pair beyond U+FFFF is one character, a lone surrogate U+FFFD.
  const String odd = u"h#\U0001F600\xD800x\xDC00";
  g.SendMem(odd);
  whole += odd + u"\r\n";
  g.MojiCode = true;
  g.SaveTempFile(dir.Text("u.txt"));
  EXPECT_TRUE(ReadBytes(dir / "u.txt") == "\xEF\xBB\xBF" + TextToUtf8(whole));
}

// Tabs, doubled spaces, lone CRs and a dimension spread over its records all
// make the rough count differ from what is stored; the store must not care.
TEST(LargeFile, RecordsTheCountMisjudgesAreStoredAlike) {
  TempDir dir;
  std::string bytes = "\xEF\xBB\xBF";
  for (int i = 0; i < 2500; ++i) {
    bytes += "0\t0 1 1\r\n";    // a line with a tab
    bytes += "ci  1 2 3\r";     // a circle with a doubled space, lone CR
    bytes += "msg\n1 1 2 2\n";  // a dimension: its line is no entity
    bytes += "cs 1 1 1 0 \"a b c\r\n";
    bytes += "sl 0 0 1 0 1 1 0 1 \"\r\n";  // four points and a stray quote: a solid
  }
  WriteBytes(dir / "JWC_TEMP.TXT", bytes);
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(dir.Text("JWC_TEMP.TXT")));
  EXPECT_EQ(g.EntLineN, 2500);
  EXPECT_EQ(g.EntCircN, 2500);
  EXPECT_EQ(g.EntDimN, 2500);
  EXPECT_EQ(g.EntSld4N, 2500);
  EXPECT_EQ(g.EntN, 10'000);
  EXPECT_EQ(g.EntLine.size(), 3000u);
  EXPECT_EQ(g.EntDim[2499].txt.st, u"a b c");
  EXPECT_EQ(g.EntDim[2499].lin.x2, 2.0);
  EXPECT_EQ(g.EntNo[9999].yn, kKindSolid4);
}

}  // namespace
