// Reading whole exchange files: encodings, line breaks, missing files and
// files that are damaged, huge or hostile.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "StoreProbe.h"
#include "TestFiles.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "util/Files.h"
#include "util/Numbers.h"

namespace {

using namespace std::string_literals;

std::string Fixture(const std::string& name) {
  return ReadBytes(std::filesystem::path(KORVEL_FIXTURES) / "reader" / name);
}

std::string U8(const String& s) { return TextToUtf8(s); }

// Everything a file can change in a store, as text, so two stores compare in
// one assertion and a difference shows where it is.
std::string Dump(TJGdata& g) {
  std::ostringstream o;
  o.precision(17);
  TJGdataProbe w(g);
  auto att = [&](const TJwwEntAttr& a) {
    o << " att " << a.IPNo << ',' << a.LGrp << ',' << a.Lay << ',' << a.Col << ',' << a.Ltp << ',' << a.Wid << ','
      << a.Attr;
  };
  auto text = [&](const TJwwEntText& t) {
    att(t.att);
    o << " text " << t.no << ' ' << t.cc << ' ' << t.cn << ' ' << t.mw << ' ' << t.mh << ' ' << t.md << ' ' << t.x1
      << ' ' << t.y1 << ' ' << t.x2 << ' ' << t.y2 << " [" << U8(t.fo) << "] [" << U8(t.st) << ']';
  };
  o << "file [" << U8(g.ZumenFile) << "] hk " << g.Jikukaku << " paper " << g.ZumenXsize << 'x' << g.ZumenYsize
    << " bz " << g.Zusun << " area " << g.AreaX1 << ' ' << g.AreaY1 << ' ' << g.AreaX2 << ' ' << g.AreaY2 << '\n';
  o << "scales";
  for (double s : g.LGrpScale) o << ' ' << s;
  o << "\nkinds";
  for (int k = 1; k <= 10; ++k)
    o << ' ' << g.Mojisyu[k].mw << '/' << g.Mojisyu[k].mh << '/' << g.Mojisyu[k].md << '/' << g.Mojisyu[k].mc;
  o << "\nrgb";
  for (int32_t v : g.RGB) o << ' ' << v;
  o << "\ncurrent " << g.CurLGrp << ' ' << g.CurLay << ' ' << g.CurCol << ' ' << g.CurLtp << ' ' << g.CurWid << ' '
    << g.CurMjs << ' ' << g.CurMjsW << ' ' << g.CurMjsH << ' ' << g.CurMjsD << ' ' << g.CurMjsC << " ["
    << U8(g.CurFont) << "] widf " << g.WidF << '\n';
  o << "working " << w.LGrp << ' ' << w.Lay << ' ' << w.Col << ' ' << w.Ltp << ' ' << w.Wid << ' ' << w.Mjs << ' '
    << w.Mbs << " [" << U8(w.Font) << "] " << w.PtCol << ' ' << w.SlCol << ' ' << w.CrvNo << ' ' << w.CrvFl << ' '
    << w.DimFl << '\n';
  for (int k = 0; k < 100; ++k) {
    const TJwwIndPoint& p = g.IPoints[k];
    if (p.flg) o << "hp" << k << ' ' << p.x << ' ' << p.y << ' ' << p.sta << '\n';
  }
  o << "points read " << g.IPointN << '\n';
  for (int k = 0; k < 256; ++k) {
    if (k < 16 && (g.LGrpStat[k] || !g.LGrpName[k].empty()))
      o << "group " << k << ' ' << g.LGrpStat[k] << " [" << U8(g.LGrpName[k]) << "]\n";
    if (g.LayStat[k] || !g.LayName[k].empty())
      o << "layer " << k << ' ' << g.LayStat[k] << " [" << U8(g.LayName[k]) << "]\n";
  }
  for (int32_t i = 0; i < g.EntN; ++i) {
    const TJwwEntNo e = g.EntNo[i];
    o << e.yn << ':' << e.no;
    switch (e.yn) {
      case kKindLine: {
        const auto& x = g.EntLine[e.no];
        att(x.att);
        o << " crv " << x.CrvNo << ' ' << x.x1 << ' ' << x.y1 << ' ' << x.x2 << ' ' << x.y2;
        break;
      }
      case kKindCircle: {
        const auto& x = g.EntCirc[e.no];
        att(x.att);
        o << ' ' << x.cx << ' ' << x.cy << ' ' << x.cr;
        break;
      }
      case kKindArc: {
        const auto& x = g.EntArc[e.no];
        att(x.att);
        o << ' ' << x.cx << ' ' << x.cy << ' ' << x.cr << ' ' << x.sa << ' ' << x.ea << ' ' << x.he << ' ' << x.ka;
        break;
      }
      case kKindText: text(g.EntText[e.no]); break;
      case kKindPoint: {
        const auto& x = g.EntPnt[e.no];
        att(x.att);
        o << ' ' << x.px << ' ' << x.py;
        break;
      }
      case kKindMark: {
        const auto& x = g.EntMark[e.no];
        att(x.att);
        o << ' ' << x.px << ' ' << x.py << ' ' << x.bai << ' ' << x.ang << ' ' << x.cod;
        break;
      }
      case kKindDim: {
        const auto& x = g.EntDim[e.no];
        att(x.att);
        o << " line";
        att(x.lin.att);
        o << ' ' << x.lin.CrvNo << ' ' << x.lin.x1 << ' ' << x.lin.y1 << ' ' << x.lin.x2 << ' ' << x.lin.y2;
        text(x.txt);
        break;
      }
      case kKindBlock: {
        const auto& x = g.EntBlk[e.no];
        att(x.att);
        o << ' ' << x.px << ' ' << x.py << " [" << U8(x.nam) << ']';
        break;
      }
      case kKindSolid2: {
        const auto& x = g.EntSld2[e.no];
        att(x.att);
        o << ' ' << x.Color << ' ' << x.x1 << ' ' << x.y1 << ' ' << x.x2 << ' ' << x.y2;
        break;
      }
      case kKindSolid3: {
        const auto& x = g.EntSld3[e.no];
        att(x.att);
        o << ' ' << x.Color << ' ' << x.x1 << ' ' << x.y1 << ' ' << x.x2 << ' ' << x.y2 << ' ' << x.x3 << ' ' << x.y3;
        break;
      }
      case kKindSolid4: {
        const auto& x = g.EntSld4[e.no];
        att(x.att);
        o << ' ' << x.Color << ' ' << x.x1 << ' ' << x.y1 << ' ' << x.x2 << ' ' << x.y2 << ' ' << x.x3 << ' ' << x.y3
          << ' ' << x.x4 << ' ' << x.y4;
        break;
      }
      case kKindSolidC:
      case kKindSolidE: {
        const auto& x = e.yn == kKindSolidC ? g.EntSldC[e.no] : g.EntSldE[e.no];
        att(x.att);
        o << ' ' << x.Color << ' ' << x.cx << ' ' << x.cy << ' ' << x.cr << ' ' << x.he << ' ' << x.ka << ' ' << x.sa
          << ' ' << x.da << ' ' << x.fl;
        break;
      }
      default: {
        const auto& x = e.yn == kKindSolidO ? g.EntSldO[e.no] : g.EntSldG[e.no];
        att(x.att);
        o << ' ' << x.Color << ' ' << x.cx << ' ' << x.cy << ' ' << x.cr << ' ' << x.he << ' ' << x.ka << ' ' << x.sa
          << ' ' << x.da << ' ' << x.ri;
        break;
      }
    }
    o << '\n';
  }
  return o.str();
}

class ReaderFile : public ::testing::Test {
 protected:
  // Writes the bytes as the exchange file and reads them into `g`.
  bool Read(const std::string& bytes) {
    WriteBytes(dir_ / "JWC_TEMP.TXT", bytes);
    return g.OpenTempFile(dir_.Text("JWC_TEMP.TXT"));
  }
  TempDir dir_;
  TJGdata g;
};

TEST_F(ReaderFile, TheSameRecordsReadAlikeInEveryEncoding) {
  ASSERT_TRUE(Read(Fixture("sample.utf8.txt")));
  EXPECT_TRUE(g.MojiCode);
  const std::string expected = Dump(g);

  // A close look at what the UTF-8 file gave, so the comparison below means something.
  EXPECT_EQ(g.ZumenFile, u"C:\\jww\\現場 A\\平面図.jww");
  EXPECT_EQ(g.LGrpScale[1], 50.0);
  EXPECT_EQ(g.LGrpName[1], u"1階 平面");
  EXPECT_EQ(g.LayName[1 * 16 + 2], u"通り芯");
  EXPECT_EQ(g.CurFont, u"ＭＳ 明朝");
  EXPECT_EQ(g.IPointN, 3);
  EXPECT_EQ(g.IPoints[2].sta, 2);
  EXPECT_EQ(g.IPoints[2].y, -20.25);
  EXPECT_EQ(g.EntN, 12);
  EXPECT_EQ(g.EntLineN, 3);
  EXPECT_EQ(g.EntLine[1].CrvNo, 1);
  EXPECT_EQ(g.EntDimN, 1);
  EXPECT_EQ(g.EntDim[0].lin.y1, -50.0);
  EXPECT_EQ(g.EntDim[0].txt.st, u"1000");
  EXPECT_EQ(g.EntText[0].st, u"通り芯 Ｘ１");
  EXPECT_EQ(g.EntBlk[0].nam, u"浴室ユニット");
  EXPECT_EQ(g.EntSld4[0].Color, 16711680);
  EXPECT_EQ(g.EntSldC[0].fl, 2);

  for (const char* name : {"sample.cp932.txt", "sample.utf16le.txt", "sample.utf16be.txt"}) {
    SCOPED_TRACE(name);
    TJGdata other;
    WriteBytes(dir_ / "JWC_TEMP.TXT", Fixture(name));
    ASSERT_TRUE(other.OpenTempFile(dir_.Text("JWC_TEMP.TXT")));
    EXPECT_FALSE(other.MojiCode) << "only a UTF-8 file is answered in UTF-8";
    EXPECT_EQ(Dump(other), expected);
  }
}

// The reader decodes line by line (the ANSI code page in pieces of whole
// lines); the store must be what decoding the whole file would give.
TEST_F(ReaderFile, LargeFilesReadAsTheirWholeDecodedText) {
  const char16_t* breaks[] = {u"\r\n", u"\r", u"\n"};
  String text = u"BL 0 0 " + String(32767 - 7, u'x') + u"\r\n";  // its CR LF straddles the first piece's end
  for (int k = 0; k < 4000; ++k) {
    text += u"BL " + IntToText(k) + u" 0 \u6D74\u5BA4" + String(static_cast<size_t>(k % 37), u'\u30E6');
    text += breaks[k % 3];
    if (k == 2000) text += u"BL 0 0 " + String(100'000, u'\u5BA4') + u"\r\n";  // longer than a piece
  }
  for (bool ansi : {true, false}) {
    SCOPED_TRACE(ansi ? "ANSI" : "UTF-8");
    const std::string bytes = ansi ? platform::TextToAnsi(text) : "\xEF\xBB\xBF" + TextToUtf8(text);
    WriteBytes(dir_ / "JWC_TEMP.TXT", bytes);
    TJGdata read;
    ASSERT_TRUE(read.OpenTempFile(dir_.Text("JWC_TEMP.TXT")));
    TJGdata whole;
    TJGdataProbe probe(whole);
    TextEncoding encoding;
    for (const String& line : SplitLines(DecodeText(bytes, encoding))) probe.ReadLine(line);
    EXPECT_EQ(read.MojiCode, !ansi);
    EXPECT_EQ(read.EntBlkN, 4002);
    EXPECT_EQ(read.EntBlk[4001].nam, u"\u6D74\u5BA4" + String(3999 % 37, u'\u30E6'));
    EXPECT_TRUE(Dump(read) == Dump(whole));
  }
}

// Found by fuzzing: an empty number token read as whatever its reader had
// last held, where it must read as 0; damaged lines around it too.
TEST_F(ReaderFile, DamagedLinesReadAsTheirWholeDecodedText) {
  const char kBytes[] = "\xEF\xBB\xBFplci 1 \n1c\r1 i O1\0 2 2\ri 4 4ad\x81\xE3 c\n\ri ad\x81\xE3 i5 \nc\r 5"
                        "\nhk 1.5\nhk \nhk\t2.5 \nhk \"\n";
  const std::string bytes(kBytes, sizeof kBytes - 1);
  WriteBytes(dir_ / "JWC_TEMP.TXT", bytes);
  TJGdata read;
  ASSERT_TRUE(read.OpenTempFile(dir_.Text("JWC_TEMP.TXT")));
  TJGdata whole;
  TJGdataProbe probe(whole);
  TextEncoding encoding;
  for (const String& line : SplitLines(DecodeText(bytes, encoding))) probe.ReadLine(line);
  EXPECT_TRUE(Dump(read) == Dump(whole));
  EXPECT_EQ(read.Jikukaku, 0.0);  // the last "hk" has an empty token: 0, not 2.5
}

// Records of a keyword and plain numbers are cut and read in one go while a
// file is read; wherever such a line departs from that form, and at every
// kind of line break, it must still read as the line alone reads.
TEST_F(ReaderFile, RecordsOfNumbersReadAsTheLineAloneReads) {
  std::string many = "hrgb", full = "lgn", over = "lgn";
  for (int k = 1; k <= 398; ++k) many += " " + std::to_string(k);
  for (int k = 1; k <= 399; ++k) full += " " + std::to_string(k);
  for (int k = 1; k <= 420; ++k) over += " " + std::to_string(k);
  const std::string lines[] = {
      "ci 1 2 3", "ci 1.5 -2.25 +3 0 360 1 0", "ci 1 2 3 ", "ci 1  2 3", "ci\t1 2 3", " ci 1 2 3", "ci 1 2\t3",
      "ci 1 2 3\"", "ci 1 2 3\"x", "ci 1 2 \"3", "ci 1 2 3=4", "ci=1 2 3", "ci_x 1 2 3", "ci 1 2 3e0", "ci 1 2 1.2.3",
      "ci 1 2 5.", "ci .5 -.5 -0", "ci 1 2 x3", "ci 1 2 3\x01", "ci 1 \x7F 3", "ci 1 2 \xE3\x81\x82",
      "ci 1 2 12345678901234567890", "ci 1 2 9007199254740993", "hk", "hk ", "hk 1.5", "hk \"", "pl", "#", "msg",
      "1 2 3 4", "cs 5 6 1 0 \"dim", "ch 1 2 3 4 \"a b  c", "BL 1 2 name", "pt 1 2", "pt 1 2 1.5 45 3",
      "sl 0 0 1 0 1 1 0 1", "sc 1 2 3 1 0 0 360 2", "lc10 8851277", "lgn1 a b", "lgn 2 3 4", "hhp1ln 5 6",
      "hp3 7 8 1", "1 2 3 4 5", "-1 2 3 4 x", ".5 1 2 3", "1 2 3 4\"", "1 2 3 4 ", many, full, over, "",
  };
  for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(lineBreak[0] == '\r' && lineBreak[1] == '\n' ? "CR LF" : lineBreak[0] == '\n' ? "LF" : "CR");
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string& line : lines) bytes += line + lineBreak;
    for (bool finalBreak : {true, false}) {
      // Without its final break the last line ends at the end of the file.
      const std::string file = finalBreak ? bytes + "ci 9 9 9" + lineBreak : bytes + "ci 9 9 9";
      ASSERT_TRUE(Read(file));
      TJGdata alone;
      TJGdataProbe probe(alone);
      TextEncoding encoding;
      for (const String& line : SplitLines(DecodeText(file, encoding))) probe.ReadLine(line);
      EXPECT_TRUE(Dump(g) == Dump(alone)) << Dump(g) << "\n----\n" << Dump(alone);
      EXPECT_EQ(g.EntCircN, 20);
      g.DataInit();
    }
  }
}

// A large file's records are counted before they are read, so that each
// array takes its room once: 2001 records of a kind leave room for 3000
// (rounded up to whole large pages where the system has them), where
// growing block by block would have doubled the room to 4000, and where a
// count short by one would have left room for 2000 and then doubled it.
TEST_F(ReaderFile, EachArrayTakesItsRoomOnceFromACountAhead) {
  const char* records[] = {
      "1 2 3 4",           "ci 1 2 3",         "ci 1 2 3 0 90 1 0", "ch 1 2 3 4 \"x", "pt 1 2",
      "pt 1 2 1 0 3",      "msg\r\n1 2 3 4\r\ncs 1 2 3 4 \"10", "BL 1 2 name", "sl 0 0 1 1",
      "sl 0 0 1 0 1 1",    "sl 0 0 1 0 1 1 0 1", "sc 1 2 3 1 0 0 360 2", "se 1 2 3 1 0 0 360 2",
      "so 1 2 3 1 0 0 360 2", "sg 1 2 3 1 0 0 360 2",
      "msg\r\n#"};  // "#" ends what "msg" began: the next line is a line again
  // Texts of every kind, and keywords after separators, count as well.
  const char* texts[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"};
  std::string bytes = "pl\r\n";
  for (int k = 0; k < 2001; ++k) {
    for (const char* r : records) bytes += std::string(k % 7 == 0 ? " \t" : "") + r + "\r\n";
    bytes.replace(bytes.rfind("ch 1"), 2, texts[k % 10]);
  }
  bytes += "#\r\n";
  ASSERT_TRUE(Read(bytes));
  auto expect = [](const auto& arr, int32_t count, const char* name) {
    using T = typename std::decay_t<decltype(arr)>::value_type;
    const size_t room = std::max<size_t>(3000, platform::BytesFillingLargePages(3000 * sizeof(T)) / sizeof(T));
    EXPECT_EQ(count, 2001) << name;
    EXPECT_EQ(arr.capacity(), room) << name;
  };
  EXPECT_EQ(g.EntN, 15 * 2001);
  EXPECT_EQ(g.EntNo.capacity(),
            std::max<size_t>(31000, platform::BytesFillingLargePages(31000 * sizeof(TJwwEntNo)) / sizeof(TJwwEntNo)));
  expect(g.EntLine, g.EntLineN, "lines");
  expect(g.EntCirc, g.EntCircN, "circles");
  expect(g.EntArc, g.EntArcN, "arcs");
  expect(g.EntText, g.EntTextN, "texts");
  expect(g.EntPnt, g.EntPntN, "points");
  expect(g.EntMark, g.EntMarkN, "marks");
  expect(g.EntDim, g.EntDimN, "dimensions");
  expect(g.EntBlk, g.EntBlkN, "blocks");
  expect(g.EntSld2, g.EntSld2N, "two-point solids");
  expect(g.EntSld3, g.EntSld3N, "three-point solids");
  expect(g.EntSld4, g.EntSld4N, "four-point solids");
  expect(g.EntSldC, g.EntSldCN, "sc");
  expect(g.EntSldE, g.EntSldEN, "se");
  expect(g.EntSldO, g.EntSldON, "so");
  expect(g.EntSldG, g.EntSldGN, "sg");
}

TEST_F(ReaderFile, LinesBreakAtCrLfLoneCrAndLoneLf) {
  ASSERT_TRUE(Read("ci 1 1 1\r\nci 2 2 2\rci 3 3 3\nci 4 4 4\n\r\nci 5 5 5"));
  ASSERT_EQ(g.EntCircN, 5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(g.EntCirc[k].cr, k + 1.0);
}

TEST_F(ReaderFile, AMissingOrUnreadableFileLeavesTheStoreAsItWas) {
  TJGdata fresh;
  const std::string before = Dump(g);
  g.MojiCode = true;
  EXPECT_FALSE(g.OpenTempFile(dir_.Text("JWC_TEMP.TXT")));
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(Dump(g), before);

  std::filesystem::create_directory(dir_ / "JWC_TEMP.TXT");
  EXPECT_FALSE(g.OpenTempFile(dir_.Text("JWC_TEMP.TXT")));
  EXPECT_FALSE(g.OpenTempFile(u""));
  EXPECT_EQ(Dump(g), Dump(fresh));
}

TEST_F(ReaderFile, EmptyOrBlankFilesChangeNothingButTheEncodingFlag) {
  const std::string fresh = Dump(g);
  for (const std::string& bytes :
       {std::string(), std::string("\xEF\xBB\xBF"), std::string("\r\n\r\n   \t\n\"\n"), std::string("\xFF\xFE")}) {
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(Dump(g), fresh);
  }
  ASSERT_TRUE(Read("\xEF\xBB\xBF\r\n \r\n"));
  EXPECT_TRUE(g.MojiCode);
}

TEST_F(ReaderFile, ASecondFileAddsToTheFirst) {
  ASSERT_TRUE(Read("\xEF\xBB\xBFlc3\r\nci 1 2 3\r\npl\r\n0 0 1 1\r\n"));
  ASSERT_TRUE(Read("0 0 2 2\r\nci 4 5 6\r\n"));
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.EntCircN, 2);
  EXPECT_EQ(g.EntN, 4);
  EXPECT_EQ(g.EntNo[3].yn, kKindCircle);
  EXPECT_EQ(g.EntNo[3].no, 1);
  EXPECT_EQ(g.EntCirc[1].att.Col, 3) << "the working attributes carry over";
  EXPECT_EQ(g.EntLine[1].CrvNo, 1) << "and so does an open polyline";
}

TEST_F(ReaderFile, DamagedBytesNeverStopTheReading) {
  // NUL bytes and other control characters inside records are dropped.
  ASSERT_TRUE(Read("ci 1\0 2 3\r\nc\x01i 4 5 6\r\nBL 0 0 a\0b\r\n"s));
  ASSERT_EQ(g.EntCircN, 2);
  EXPECT_EQ(g.EntCirc[0].cx, 1.0);
  EXPECT_EQ(g.EntCirc[1].cr, 6.0);
  EXPECT_EQ(g.EntBlk[0].nam, u"ab");

  // Invalid UTF-8 after the mark reads as replacement characters, exactly as
  // the text helpers decode it, and breaks no line.
  TJGdata utf8;
  const std::string bad = "a\xFF\xC0\xAF\xE3\x81\xED\xA0\x80\xF4\x90\x80\x80\xE3\x81";
  WriteBytes(dir_ / "JWC_TEMP.TXT", "\xEF\xBB\xBF" "BL 1 2 " + bad + "\nBL 3 4 \xF0\x9F\x98\x80\r");
  ASSERT_TRUE(utf8.OpenTempFile(dir_.Text("JWC_TEMP.TXT")));
  ASSERT_EQ(utf8.EntBlkN, 2);
  EXPECT_EQ(utf8.EntBlk[0].nam, Utf8ToText(bad));
  EXPECT_EQ(utf8.EntBlk[1].nam, u"\U0001F600");

  // An odd number of bytes after a UTF-16 mark: the half unit is no character.
  TJGdata utf16;
  std::string le("\xFF\xFE", 2);
  for (char c : std::string("ci 1 2 3\r\nci 4 5 6")) le += std::string{c, '\0'};
  WriteBytes(dir_ / "JWC_TEMP.TXT", le + "\x37");
  ASSERT_TRUE(utf16.OpenTempFile(dir_.Text("JWC_TEMP.TXT")));
  ASSERT_EQ(utf16.EntCircN, 2);
  EXPECT_EQ(utf16.EntCirc[1].cr, 6.0);
}

TEST_F(ReaderFile, ATruncatedLastRecordIsJudgedByWhatArrived) {
  ASSERT_TRUE(Read("ci 1 2 3\r\nci 4 5"));
  EXPECT_EQ(g.EntCircN, 1);
  ASSERT_TRUE(Read("ch 0 0 1 0 \"ab"));
  EXPECT_EQ(g.EntText[0].st, u"ab");
  ASSERT_TRUE(Read("sl 0 0 1 0 1 1 0"));  // eight tokens: no rule
  EXPECT_EQ(g.EntN, 2);
}

TEST_F(ReaderFile, HugeLinesDoNoHarm) {
  // Ten million characters without a separator, a line of 100,000 tokens, a
  // text of a million characters, then ordinary records that must still be
  // read correctly.
  std::string bytes(10'000'000, '7');
  bytes += "\r\n";
  for (int k = 0; k < 100'000; ++k) bytes += "1.5 ";
  bytes += "\r\nlgn";
  for (int k = 0; k < 100'000; ++k) bytes += " x";
  bytes += "\r\nch 1 2 3 4 \"" + std::string(1'000'000, 'y') + "\r\nci 1 2 3\r\n";
  ASSERT_TRUE(Read(bytes));
  EXPECT_EQ(g.EntN, 2);
  EXPECT_EQ(g.EntText[0].st.size(), 1'000'000u);
  EXPECT_EQ(g.EntCirc[0].cr, 3.0);
  EXPECT_EQ(g.LGrpName[0].size(), 399u * 2) << "the token list keeps 400 tokens";
}

}  // namespace
