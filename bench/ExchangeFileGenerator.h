// Large, realistic exchange files for the benchmark programs: the document
// header the host writes, then a seeded mix of attribute records and entities
// of every kind the store holds, with Japanese texts.
//
//   korvel_bench::ExchangeFile f = korvel_bench::GenerateExchangeFile({.entities = 100000});
//   platform::WriteFileBytes(path, f.bytes);
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "util/Numbers.h"
#include "util/Text.h"

namespace korvel_bench {

// Builds a synthetic exchange file in memory, as text lines ended by CR LF. The generator first
// writes the header records, then repeatedly draws a number from 0 to 99 to choose the next kind
// of record until the requested entity count is reached. Each line goes through a short-lived
// Writer that appends to the result's byte string and, at End, raises its line count. One Random
// supplies every draw in order, so adding, dropping or moving a single draw changes all the output
// after it. Text is composed in UTF-8 and converted as a whole at the end when the ANSI form is
// wanted.
struct ExchangeFileOptions {
  int64_t entities = 1'000'000;  // entities the reader will store
  uint64_t seed = 0x6b6f7276656cULL;
  bool utf8 = true;  // UTF-8 with a byte-order mark; otherwise the ANSI code page
};

// The Writer keeps `lines`; the generator raises `entities` and `texts` by hand in each branch, so
// a new kind of record must do the same or the main loop miscounts.
struct ExchangeFile {
  std::string bytes;
  int64_t entities = 0;  // what a reader stores: a dimension counts once, its line not at all
  int64_t lines = 0;
  int64_t texts = 0;  // texts and dimensions, whose records carry a string
};

namespace detail {

// SplitMix64: fast, seedable, the same sequence on every platform.
class Random {
 public:
  explicit Random(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // The result runs from 0 to n - 1, and n must be positive, since it is the divisor after a cast
  // to unsigned.
  int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint64_t>(n)); }
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
  // can be 0 but stays below 1.
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

 private:
  uint64_t s_;
};

// Composes one line at a time, with a single space between its fields. It holds references to the
// string and the counter, so both must outlive it, and nothing ends a line but a call of End.
class Writer {
 public:
  Writer(std::string& out, int64_t& lines) : out_(out), lines_(lines) {}

  Writer& Word(std::string_view w) {
    Sep();
    out_ += w;
    return *this;
  }
  Writer& Int(int64_t v) {
    char buf[24];
    int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    return Word(std::string_view(buf, static_cast<size_t>(n)));
  }
  // A drawing coordinate as the host writes most of them: to the thousandth
  // of a millimetre, without trailing zeros.
  Writer& Milli(int64_t thousandths) {
    // The sign is written apart because the whole part loses it below one millimetre: -50 divides
    // to 0, yet must come out as "-0.05".
    Sep();
    if (thousandths < 0) {
      out_ += '-';
      thousandths = -thousandths;
    }
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(thousandths / 1000));
    out_.append(buf, static_cast<size_t>(n));
    int frac = static_cast<int>(thousandths % 1000);
    if (frac != 0) {
      // Three digits with leading zeros kept: 50 gives "050", trimmed to ".05". The trimming loop
      // needs no lower bound, since a non-zero fraction has a digit to stop at.
      char f[4] = {static_cast<char>('0' + frac / 100), static_cast<char>('0' + frac / 10 % 10),
                   static_cast<char>('0' + frac % 10), 0};
      int len = 3;
      while (f[len - 1] == '0') --len;
      out_ += '.';
      out_.append(f, static_cast<size_t>(len));
    }
    return *this;
  }
  // A computed value (an intersection, an angle) at full precision.
  Writer& Real(double v) {
    Sep();
    // The cast suits digits, signs and points, which are the same in ASCII and UTF-16.
    for (char16_t c : RealToText(v)) out_ += static_cast<char>(c);
    return *this;
  }
  // The rest of the line, opened by a double quote so that spaces stay.
  Writer& Quoted(std::string_view utf8) {
    // No closing quote is written, so this has to be the last field before End.
    Sep();
    out_ += '"';
    out_ += utf8;
    return *this;
  }
  void End() {
    out_ += "\r\n";
    ++lines_;
    open_ = false;
  }

 private:
  void Sep() {
    if (open_) out_ += ' ';
    open_ = true;
  }
  std::string& out_;
  int64_t& lines_;
  bool open_ = false;
};

// The document's settings as the host writes them after the file name: the
// scales of the layer groups, the paper, the text kinds and the colours.
template <typename Line>
void DocumentSettings(Line line, Random& rnd, int paperWidth, int paperHeight) {
  line().Word("hk").Int(0).End();
  {
    Writer w = line();
    w.Word("hs");
    for (int k = 0; k < 16; ++k) w.Int(k < 4 ? 100 : 50);
    w.End();
  }
  line().Word("hzs").Int(paperWidth).Int(paperHeight).End();
  for (const char* key : {"hcw", "hch", "hcd", "hcc"}) {
    Writer w = line();
    w.Word(key);
    for (int k = 1; k <= 10; ++k) {
      // The key's third letter picks the values: "hcc" gets whole numbers 2 to 9, then 1 and 2;
      // "hcd" gets 0.25 to 2.5; "hcw" and "hch" get 1.5 to 6.
      if (key[2] == 'c') w.Int(k % 9 + 1);
      else if (key[2] == 'd') w.Milli(k * 250);
      else w.Milli(1000 + k * 500);
    }
    w.End();
  }
  Writer w = line();
  w.Word("hrgb");
  for (int k = 0; k < 356; ++k) w.Int(rnd.Below(16777216));
  w.End();
}

}  // namespace detail

inline ExchangeFile GenerateExchangeFile(const ExchangeFileOptions& options) {
  using detail::Random;
  using detail::Writer;
  static constexpr std::string_view kTexts[] = {
      "通り芯 X1",     "寸法 1200",           "ＲＣ造 3階建",     "Ａ－Ａ' 断面図", "ｶﾞﾗｽ FIX",
      "床 ﾌﾛｰﾘﾝｸﾞ t=12", "𠮷野 様邸 新築工事", "W=1800 H=2000", "天井高 CH=2400", "給排水衛生設備図",
      "GL+150",        "キッチン",           "洋室 (6.5帖)",     "電気 配線図",    "縮尺 1/100"};
  static constexpr std::string_view kFonts[] = {"ＭＳ ゴシック", "ＭＳ 明朝", "Arial", "游ゴシック"};
  static constexpr std::string_view kTextKeys[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"};

  ExchangeFile f;
  std::string& out = f.bytes;
  // An estimate of 56 bytes an entity plus 64 KiB for the header, to spare the string repeated
  // regrowth; a million entities reserve about 56 MB.
  out.reserve(static_cast<size_t>(options.entities) * 56 + 65536);
  Random rnd(options.seed);
  auto line = [&] { return Writer(out, f.lines); };
  // Thousandths of a millimetre, from -200 mm to 1799.999 mm.
  auto coord = [&] { return static_cast<int64_t>(rnd.Below(2'000'000)) - 200'000; };

  if (options.utf8) out += "\xEF\xBB\xBF";
  line().Word("file=C:\\jww\\work\\新築工事 平面図.jww").End();
  detail::DocumentSettings(line, rnd, 841, 594);
  line().Word("hn").Int(0).Int(0).Int(841000).Int(594000).End();
  for (int g = 0; g < 16; ++g) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "lg%X", g);
    line().Word(buf).Int(g == 0 ? 2 : 1).End();
    std::string name = "lgn";
    name += "\"グループ ";
    name += std::to_string(g);
    line().Word(name).End();
    for (int l = 0; l < 16; l += 5) {
      std::snprintf(buf, sizeof buf, "ly%X", l);
      line().Word(buf).Int(1).End();
      line().Word("lyn\"レイヤ ").Int(l).End();
    }
  }
  line().Word("lg0").End();
  line().Word("ly0").End();
  line().Word("lc1").End();
  line().Word("lt1").End();
  line().Word("lw1").End();
  line().Word("cn1").End();
  line().Word("cn\"$ＭＳ ゴシック").End();
  line().Word("hp1").Milli(coord()).Milli(coord()).End();
  line().Word("hp2ln").Milli(coord()).Milli(coord()).End();
  line().Word("hp3-").Milli(coord()).Milli(coord()).End();

  auto plainLine = [&] {
    line().Milli(coord()).Milli(coord()).Milli(coord()).Milli(coord()).End();
  };
  while (f.entities < options.entities) {
    // Also true at the start, when the count is 0. A polyline adds several entities at once, so
    // the count may step over a multiple, say from 198 to 201, and no switch is written then.
    if (f.entities % 200 == 0) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "lg%X", rnd.Below(16));
      line().Word(buf).End();
      std::snprintf(buf, sizeof buf, "ly%X", rnd.Below(16));
      line().Word(buf).End();
    }
    // The bounds below are cumulative shares of the picks, not of the entities: polylines take 8
    // picks in 100 but add 3 to 6 entities each, about 28 % of the total.
    const int32_t pick = rnd.Below(100);
    if (pick < 38) {
      plainLine();
      ++f.entities;
    } else if (pick < 46) {
      line().Word("pl").End();
      int64_t x = coord(), y = coord();
      const int32_t segments = 3 + rnd.Below(4);
      // The second condition cuts a polyline short at the requested count, so the total is met
      // exactly; the closing "#" still follows.
      for (int32_t k = 0; k < segments && f.entities < options.entities; ++k) {
        const int64_t nx = x + rnd.Below(20000) - 10000, ny = y + rnd.Below(20000) - 10000;
        line().Milli(x).Milli(y).Milli(nx).Milli(ny).End();
        x = nx, y = ny;
        ++f.entities;
      }
      line().Word("#").End();
    } else if (pick < 53) {
      line().Word("ci").Milli(coord()).Milli(coord()).Milli(rnd.Below(50000) + 1).End();
      ++f.entities;
    } else if (pick < 60) {
      // Drawn beforehand because the end angle builds on it. The end isn't wrapped: 300 plus a
      // sweep of 120 is written as 420.
      const double sa = rnd.Unit() * 360.0;
      line()
          .Word("ci")
          .Milli(coord())
          .Milli(coord())
          .Real(rnd.Unit() * 9000.0 + 1.0)
          .Real(sa)
          .Real(sa + rnd.Unit() * 180.0)
          .Int(1)
          .Real(rnd.Unit() * 90.0)
          .End();
      ++f.entities;
    } else if (pick < 70) {
      // Each of these tests uses up a draw even when it writes nothing. The indexes further down
      // rely on the tables' sizes: 4 fonts, 10 keys and 15 texts.
      if (rnd.Below(10) == 0) line().Word("cn" + std::to_string(rnd.Below(11))).End();
      if (rnd.Below(20) == 0) line().Word("cc" + std::to_string(rnd.Below(9))).End();
      if (rnd.Below(50) == 0) line().Word("cn\"$" + std::string(kFonts[rnd.Below(4)])).End();
      const double ang = rnd.Unit() * 6.283185307179586;
      line()
          .Word(kTextKeys[static_cast<size_t>(rnd.Below(10))])
          .Milli(coord())
          .Milli(coord())
          .Real(std::cos(ang))
          .Real(std::sin(ang))
          .Quoted(kTexts[static_cast<size_t>(rnd.Below(15))])
          .End();
      ++f.entities;
      ++f.texts;
    } else if (pick < 75) {
      if (rnd.Below(4) == 0) line().Word("lc10").Int(rnd.Below(16777216)).End();
      // The added 1 keeps both sides above zero, and the corners are written in order round the
      // rectangle.
      const int64_t x = coord(), y = coord(), w = rnd.Below(30000) + 1, h = rnd.Below(30000) + 1;
      line().Word("sl").Milli(x).Milli(y).Milli(x + w).Milli(y).Milli(x + w).Milli(y + h).Milli(x).Milli(y + h).End();
      ++f.entities;
    } else if (pick < 78) {
      const int64_t x = coord(), y = coord();
      line().Word("sl").Milli(x).Milli(y).Milli(x + 5000).Milli(y).Milli(x).Milli(y + 5000).End();
      ++f.entities;
    } else if (pick < 81) {
      static constexpr std::string_view kRound[] = {"sc", "se", "so", "sg"};
      const int32_t kind = rnd.Below(4);
      Writer w = line();
      w.Word(kRound[kind]).Milli(coord()).Milli(coord()).Milli(rnd.Below(20000) + 1).Int(1).Int(0);
      w.Real(rnd.Unit() * 360.0).Real(rnd.Unit() * 360.0);
      // The last field depends on the kind: a whole number 0 to 3 for "sc" and "se", a value below
      // 10 for "so" and "sg".
      if (kind < 2) w.Int(rnd.Below(4));
      else w.Milli(rnd.Below(10000));
      w.End();
      ++f.entities;
    } else if (pick < 88) {
      // Three lines make one dimension: the marker, the measured line and its label. They must
      // stay together and in this order, and count as one entity.
      const int64_t x = coord(), y = coord(), len = rnd.Below(20000) + 100;
      line().Word("msg").End();
      line().Milli(x).Milli(y).Milli(x + len).Milli(y).End();
      // The label sits half a millimetre above the line's middle and is cut to one decimal, not
      // rounded: 12345 gives "12.3", 12050 gives "12.0" and 12000 gives "12".
      line()
          .Word("cs")
          .Milli(x + len / 2)
          .Milli(y + 500)
          .Int(1)
          .Int(0)
          .Quoted(std::to_string(len / 1000) + (len % 1000 ? "." + std::to_string(len % 1000 / 100) : ""))
          .End();
      ++f.entities;
      ++f.texts;
    } else if (pick < 91) {
      if (rnd.Below(5) == 0) line().Word("pn" + std::to_string(rnd.Below(9) + 1)).End();
      line().Word("pt").Milli(coord()).Milli(coord()).End();
      ++f.entities;
    } else if (pick < 93) {
      line().Word("pt").Milli(coord()).Milli(coord()).Int(1).Real(rnd.Unit() * 360.0).Int(rnd.Below(9)).End();
      ++f.entities;
    } else if (pick < 95) {
      line().Word("BL").Milli(coord()).Milli(coord()).Word("ユニットバス_1616").End();
      ++f.entities;
    } else {
      // An attribute record adds no entity, so a plain line follows it and every pass of the loop
      // moves the count on. "lc" comes up twice as often as the others, through case 0 and the
      // default.
      switch (rnd.Below(6)) {
        case 0: line().Word("lc" + std::to_string(rnd.Below(9) + 1)).End(); break;
        case 1: line().Word("lt" + std::to_string(rnd.Below(9) + 1)).End(); break;
        case 2: line().Word("lw" + std::to_string(rnd.Below(4) + 1)).End(); break;
        case 3: line().Word("z" + std::to_string(rnd.Below(5) + 1)).End(); break;
        case 4: line().Word("hhp" + std::to_string(rnd.Below(3) + 1) + "ln").End(); break;
        default: line().Word("lc" + std::to_string(rnd.Below(9) + 1)).End(); break;
      }
      plainLine();
      ++f.entities;
    }
  }

  // Converting last lets all the literals above stay UTF-8. The counts remain valid, but the byte
  // length changes, and for a moment the UTF-8 string, its decoded text and the result are all in
  // memory.
  if (!options.utf8) out = platform::TextToAnsi(Utf8ToText(out));
  return f;
}

}  // namespace korvel_bench
