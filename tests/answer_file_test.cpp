// The answer file: every buffered line with CR LF, in the encoding of the
// host's file, and never a partial answer.
#include <gtest/gtest.h>

#include "StoreProbe.h"
#include "TestFiles.h"
#include "exchange/JwwGaibu.h"

namespace {

TEST(AnswerFile, AnEmptyBufferAnswersHq) {
  TempDir dir;
  TJGdata g;
  EXPECT_TRUE(g.SaveTempFile(dir.Text("JWC_TEMP.TXT")));
  EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), "hq\r\n");
  g.MojiCode = true;
  g.SaveTempFile(dir.Text("JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), "\xEF\xBB\xBFhq\r\n");
}

TEST(AnswerFile, WritesEveryLineOnceInSendingOrderInBothEncodings) {
  TempDir dir;
  TJGdata g;
  g.SendMem(u"ch 0 0 1 0 \"\"");
  g.SendMem(u"");
  g.SendMem(u"ch 0 0 1 0 \"\u3042");
  g.SaveTempFile(dir.Text("a.txt"));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "ch 0 0 1 0 \"\"\r\n\r\nch 0 0 1 0 \"\x82\xA0\r\n");
  g.MojiCode = true;
  g.SaveTempFile(dir.Text("u.txt"));
  EXPECT_EQ(ReadBytes(dir / "u.txt"), "\xEF\xBB\xBF" "ch 0 0 1 0 \"\"\r\n\r\nch 0 0 1 0 \"\xE3\x81\x82\r\n");
}

TEST(AnswerFile, ACharacterTheCodePageLacksBecomesItsDefaultCharacter) {
  TempDir dir;
  TJGdata g;
  g.SendMem(u"h#\u00E9\U0001F600");
  g.SaveTempFile(dir.Text("a.txt"));
  std::string bytes = ReadBytes(dir / "a.txt");
  EXPECT_EQ(bytes.substr(0, 2), "h#");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(bytes.find_first_not_of("h#?\r\n"), std::string::npos) << bytes;
}

TEST(AnswerFile, ALoneSurrogateCostsOnlyItself) {
  TempDir dir;
  TJGdata g;
  g.SendMem(String(u"a") + char16_t(0xD800));
  g.SendMem(String(u"b") + char16_t(0xD800) + u"c");
  g.SaveTempFile(dir.Text("a.txt"));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "a?\r\nb?c\r\n");
}

TEST(AnswerFile, ALoneSurrogateIsWrittenAsAReplacementCharacterInUtf8) {
  TempDir dir;
  TJGdata g;
  g.MojiCode = true;
  g.SendMem(String(u"a") + char16_t(0xDC00) + u"\U0001F600" + char16_t(0xD800));
  g.SaveTempFile(dir.Text("u.txt"));
  EXPECT_EQ(ReadBytes(dir / "u.txt"), "\xEF\xBB\xBF" "a\xEF\xBF\xBD\xF0\x9F\x98\x80\xEF\xBF\xBD\r\n");
}

// The buffer holds the answer's bytes; t_Mem gives each line back as the text
// that was sent, and t_MemN stays the count a caller may set.
TEST(CommandBuffer, LinesReadBackAsSent) {
  TJGdata g;
  const String sent[] = {u"lg0", u"", String(u"x") + char16_t(0xD83D) + u"y", u"a\rb\nc", u"\u3042\U0001F600"};
  for (const String& s : sent) g.SendMem(s);
  ASSERT_EQ(g.t_MemN, 5);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(g.t_Mem[i], sent[i]) << i;
  EXPECT_EQ(g.t_Mem[5], u"");  // within the block, as the zero records were
  EXPECT_EQ(g.t_Mem.size(), 1000u);

  TempDir dir;
  g.t_MemN = 2;  // a caller drops the lines after the second
  g.SaveTempFile(dir.Text("a.txt"));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "lg0\r\n\r\n");
  g.SendMem(u"ly1");
  EXPECT_EQ(g.t_MemN, 3);
  EXPECT_EQ(g.t_Mem[2], u"ly1");
  g.t_MemN = 5;  // ... or counts lines never sent: they are empty
  g.SaveTempFile(dir.Text("a.txt"));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "lg0\r\n\r\nly1\r\n\r\n\r\n");
}

TEST(AnswerFile, ALaterSaveWritesTheWholeBufferAgain) {
  TempDir dir;
  TJGdata g;
  g.SendMem(u"lg0");
  g.SaveTempFile(dir.Text("a.txt"));
  g.SendMem(u"ly1");
  g.SaveTempFile(dir.Text("a.txt"));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "lg0\r\nly1\r\n");
  EXPECT_EQ(g.t_MemN, 2);
}

TEST(AnswerFile, AFailedWriteLeavesNoExchangeFileBehind) {
  TempDir dir;
  TJGdata g;
  g.SendMem(u"0 0 1 1");
  // A folder where the file should be: it can be neither written nor deleted.
  std::filesystem::create_directory(dir / "JWC_TEMP.TXT");
  EXPECT_FALSE(g.SaveTempFile(dir.Text("JWC_TEMP.TXT")));
  // A path in a folder that does not exist.
  EXPECT_FALSE(g.SaveTempFile(dir.Text("missing/JWC_TEMP.TXT")));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(DocumentCommands, CommentAndArea) {
  TJGdata g;
  g.S_Comment(u"x");
  g.S_Comment(u"");
  g.S_Comment(u"a\r\nlc5");  // a comment can never start a command of its own
  g.AreaX2 = 420;
  g.AreaY2 = 297;
  g.S_Area();
  ASSERT_EQ(g.t_MemN, 4);
  EXPECT_EQ(g.t_Mem[0], u"h#x");
  EXPECT_EQ(g.t_Mem[1], u"h#");
  EXPECT_EQ(g.t_Mem[2], u"h#a  lc5");
  EXPECT_EQ(g.t_Mem[3], u"hn 0 0 420 297");
}

TEST(SInit, ResetsTheWritersMemoryButNotTheBufferOrTheHostsValues) {
  TJGdata g;
  TJGdataProbe w(g);
  w.FlgCol = false;
  w.Col = 7;
  w.CrvNo = 3;
  w.Attr = 4;
  g.CurCol = 9;
  g.SendMem(u"lc7");
  g.S_Init();
  EXPECT_TRUE(w.AllFlagsSet());
  EXPECT_EQ(w.Col, 1);
  EXPECT_EQ(w.CrvNo, 3);
  EXPECT_EQ(w.Attr, 4);
  EXPECT_EQ(g.CurCol, 9);
  EXPECT_EQ(g.t_MemN, 1);
}

}  // namespace
