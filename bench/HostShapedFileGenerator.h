// Large exchange files shaped like the ones the host writes, for the
// benchmark programs: coordinates of a plan drawn at an angle, printed as the
// host prints its numbers (the shortest text that reads back as the double,
// 15 to 17 significant digits for nearly every computed value), about a third
// of the records texts in Japanese, arcs and ellipses with tilt, polylines,
// solids of every kind, dimensions, points, marks and block insertions, each
// kind of attribute record the reader knows, in UTF-8 with a byte-order mark
// or in the ANSI code page.
//
//   korvel_bench::ExchangeFile f = korvel_bench::GenerateHostShapedFile({.entities = 100000});
//
// The same options give the same bytes on every platform: the random numbers
// are the generator's own and the angles go through portable::Sin and Cos.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "ExchangeFileGenerator.h"
#include "platform/Platform.h"
#include "util/PortableMath.h"
#include "util/Text.h"

namespace korvel_bench {

namespace detail {

// A plan on the drawing: points in millimetres on the plan's own grid, turned
// by an angle and moved, as the host holds them after a rotation.
class RotatedPlan {
 public:
  explicit RotatedPlan(double degrees)
      : degrees_(degrees), c_(portable::Cos(degrees * kRadian)), s_(portable::Sin(degrees * kRadian)) {}
  double X(double u, double v) const { return kOriginX + u * c_ - v * s_; }
  double Y(double u, double v) const { return kOriginY + u * s_ + v * c_; }
  double Degrees() const { return degrees_; }

  static constexpr double kRadian = 3.14159265358979323846 / 180.0;

 private:
  static constexpr double kOriginX = -12345.678, kOriginY = 9876.5432;
  double degrees_, c_, s_;
};

// The host's form of a number: the shortest text that reads back as the
// double, in plain notation where to_chars chooses it.
inline void AppendHostNumber(std::string& out, double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, static_cast<size_t>(r.ptr - buf));
}

}  // namespace detail

inline ExchangeFile GenerateHostShapedFile(const ExchangeFileOptions& options) {
  using detail::Random;
  using detail::Writer;
  // Every text can be written in code page 932 as well.
  static constexpr std::string_view kTexts[] = {
      "洋室 (6.5帖)",       "和室 8帖",         "キッチン",             "浴室 1616",         "洗面・脱衣室",
      "玄関ホール",         "収納",             "ＷＩＣ",               "廊下",              "トイレ",
      "天井高 CH=2400",     "床 ﾌﾛｰﾘﾝｸﾞ t=12",  "壁 PB t=12.5 ｸﾛｽ貼り", "巾木 H=60",         "腰壁 H=900",
      "給排水衛生設備図",   "電気 配線図",      "通り芯 X1",            "ＲＣ造 3階建",      "Ａ－Ａ' 断面図",
      "縮尺 1/100",         "GL+150",           "FL±0",                 "隣地境界線",        "道路中心線",
      "※ 寸法は芯々とする", "○○様邸 新築工事", "外壁 ｻｲﾃﾞｨﾝｸﾞ t=16",   "屋根 ｶﾞﾙﾊﾞﾘｳﾑ鋼板", "基礎 ﾍﾞﾀ基礎"};
  static constexpr std::string_view kFonts[] = {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック"};
  static constexpr std::string_view kTextKeys[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"};
  static constexpr std::string_view kBlocks[] = {"ユニットバス_1616", "洗面台_750", "便器", "両開き扉_1800"};

  ExchangeFile f;
  std::string& out = f.bytes;
  out.reserve(static_cast<size_t>(options.entities) * 96 + 65536);
  Random rnd(options.seed);
  const detail::RotatedPlan plan(17.35);
  auto line = [&] { return Writer(out, f.lines); };
  // A host number as a word of its own.
  auto number = [&](Writer& w, double v) {
    std::string text;
    detail::AppendHostNumber(text, v);
    w.Word(text);
  };
  // A point of the plan: on a 0.5 mm grid, turned, as the host computed it.
  auto gridU = [&] { return static_cast<double>(rnd.Below(80'000)) * 0.5 - 2'000.0; };
  auto point = [&](Writer& w, double u, double v) {
    number(w, plan.X(u, v));
    number(w, plan.Y(u, v));
  };

  if (options.utf8) out += "\xEF\xBB\xBF";
  line().Word("file=C:\\jww\\work\\○○様邸 新築工事 平面図.jww").End();
  detail::DocumentSettings(line, rnd, 594, 420);
  {
    Writer w = line();
    w.Word("hn");
    point(w, -2000, -2000);
    point(w, 38000, 38000);
    w.End();
  }
  line().Word("bz").End();
  for (int g = 0; g < 16; ++g) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "lg%X", g);
    line().Word(buf).Int(g == 0 ? 2 : 1).End();
    line().Word("lgn\"グループ " + std::to_string(g)).End();
    for (int l = 0; l < 16; l += 3) {
      std::snprintf(buf, sizeof buf, "ly%X", l);
      line().Word(buf).Int(1).End();
      line().Word("lyn\"レイヤ " + std::to_string(l)).End();
    }
  }
  line().Word("lg0").End();
  line().Word("ly0").End();
  line().Word("lc1").End();
  line().Word("lt1").End();
  line().Word("lw1").End();
  line().Word("cn0").Milli(2500).Milli(2500).Milli(0).Int(1).End();
  line().Word("cn\"$ＭＳ ゴシック").End();
  line().Word("cc0").End();
  line().Word("pn2").End();
  for (const char* hp : {"hp1", "hp2ln", "hp3-", "hp4ci", "hp5ch"}) {
    Writer w = line();
    w.Word(hp);
    point(w, gridU(), gridU());
    w.End();
  }

  // An angle as the host prints it: degrees of a computed direction.
  auto degrees = [&] { return rnd.Unit() * 360.0; };
  auto text = [&](std::string_view key, double u, double v) {
    const double a = (rnd.Below(4) == 0 ? degrees() : 0.0) * detail::RotatedPlan::kRadian;
    Writer w = line();
    w.Word(key);
    point(w, u, v);
    number(w, portable::Cos(a));
    number(w, portable::Sin(a));
    w.Quoted(kTexts[static_cast<size_t>(rnd.Below(std::size(kTexts)))]);
    w.End();
  };
  auto plainLine = [&] {
    const double u = gridU(), v = gridU();
    const bool across = rnd.Below(2) == 0;
    const double length = static_cast<double>(rnd.Below(8000) + 1) * 0.5;
    Writer w = line();
    point(w, u, v);
    point(w, across ? u + length : u, across ? v : v + length);
    w.End();
  };
  while (f.entities < options.entities) {
    if (f.entities % 300 == 0) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "lg%X", rnd.Below(16));
      line().Word(buf).End();
      std::snprintf(buf, sizeof buf, "ly%X", rnd.Below(16));
      line().Word(buf).End();
    }
    const int32_t pick = rnd.Below(100);
    if (pick < 27) {
      plainLine();
      ++f.entities;
    } else if (pick < 33) {
      line().Word("pl").End();
      double u = gridU(), v = gridU();
      const int32_t segments = 3 + rnd.Below(6);
      for (int32_t k = 0; k < segments && f.entities < options.entities; ++k) {
        const double nu = u + static_cast<double>(rnd.Below(6000) - 3000) * 0.5;
        const double nv = v + static_cast<double>(rnd.Below(6000) - 3000) * 0.5;
        Writer w = line();
        point(w, u, v);
        point(w, nu, nv);
        w.End();
        u = nu, v = nv;
        ++f.entities;
      }
      line().Word("#").End();
    } else if (pick < 36) {
      Writer w = line();
      w.Word("ci");
      point(w, gridU(), gridU());
      number(w, static_cast<double>(rnd.Below(4000) + 1) * 0.5);
      w.End();
      ++f.entities;
    } else if (pick < 42) {
      // An arc, or an elliptical one with its flatness and tilt: the angles
      // are turned with the plan.
      const bool ellipse = rnd.Below(3) == 0;
      const double sa = degrees() + plan.Degrees();
      Writer w = line();
      w.Word("ci");
      point(w, gridU(), gridU());
      number(w, static_cast<double>(rnd.Below(4000) + 1) * 0.5);
      number(w, sa);
      number(w, sa + rnd.Unit() * 270.0);
      number(w, ellipse ? 0.25 + rnd.Unit() * 0.7 : 1.0);
      number(w, ellipse ? degrees() : plan.Degrees());
      w.End();
      ++f.entities;
    } else if (pick < 75) {
      if (rnd.Below(8) == 0) {
        const int32_t kind = rnd.Below(11);
        if (kind == 0) line().Word("cn0").Milli(rnd.Below(5000) + 1000).Milli(rnd.Below(5000) + 1000).Milli(0).Int(rnd.Below(9) + 1).End();
        else line().Word("cn" + std::to_string(kind)).End();
      }
      if (rnd.Below(20) == 0) line().Word("cc" + std::to_string(rnd.Below(9))).End();
      if (rnd.Below(40) == 0) line().Word("cn\"$" + std::string(kFonts[rnd.Below(3)])).End();
      if (rnd.Below(30) == 0) line().Word("hhp" + std::to_string(rnd.Below(5) + 1)).End();
      text(kTextKeys[static_cast<size_t>(rnd.Below(10))], gridU(), gridU());
      ++f.entities;
      ++f.texts;
    } else if (pick < 80) {
      if (rnd.Below(4) == 0) line().Word("lc10").Int(rnd.Below(16777216)).End();
      const double u = gridU(), v = gridU(), du = static_cast<double>(rnd.Below(3000) + 1),
                   dv = static_cast<double>(rnd.Below(3000) + 1);
      Writer w = line();
      w.Word("sl");
      switch (rnd.Below(3)) {
        case 0:  // a band: two points
          point(w, u, v);
          point(w, u + du, v);
          break;
        case 1:  // a triangle
          point(w, u, v);
          point(w, u + du, v);
          point(w, u, v + dv);
          break;
        default:  // a quadrilateral
          point(w, u, v);
          point(w, u + du, v);
          point(w, u + du, v + dv);
          point(w, u, v + dv);
          break;
      }
      w.End();
      ++f.entities;
    } else if (pick < 82) {
      static constexpr std::string_view kRound[] = {"sc", "se", "so", "sg"};
      const int32_t kind = rnd.Below(4);
      Writer w = line();
      w.Word(kRound[kind]);
      point(w, gridU(), gridU());
      number(w, static_cast<double>(rnd.Below(4000) + 1) * 0.5);
      number(w, kind == 1 || kind == 3 ? 0.3 + rnd.Unit() * 0.6 : 1.0);
      number(w, plan.Degrees());
      number(w, degrees());
      number(w, rnd.Unit() * 360.0);
      if (kind < 2) w.Int(rnd.Below(4));
      else number(w, static_cast<double>(rnd.Below(2000)) * 0.5);
      w.End();
      ++f.entities;
    } else if (pick < 90) {
      const double u = gridU(), v = gridU(), length = static_cast<double>(rnd.Below(9000) + 91);
      line().Word("msg").End();
      {
        Writer w = line();
        point(w, u, v);
        point(w, u + length, v);
        w.End();
      }
      Writer w = line();
      w.Word("cs");
      point(w, u + length / 2, v + 250);
      number(w, portable::Cos(plan.Degrees() * detail::RotatedPlan::kRadian));
      number(w, portable::Sin(plan.Degrees() * detail::RotatedPlan::kRadian));
      char dim[32];
      std::snprintf(dim, sizeof dim, "%d,%03d", static_cast<int>(length) / 1000, static_cast<int>(length) % 1000);
      w.Quoted(length >= 1000 ? dim : std::to_string(static_cast<int>(length)));
      w.End();
      ++f.entities;
      ++f.texts;
    } else if (pick < 93) {
      if (rnd.Below(5) == 0) line().Word("pn" + std::to_string(rnd.Below(9) + 1)).End();
      Writer w = line();
      w.Word("pt");
      point(w, gridU(), gridU());
      w.End();
      ++f.entities;
    } else if (pick < 95) {
      Writer w = line();
      w.Word("pt");
      point(w, gridU(), gridU());
      number(w, 1.0);
      number(w, degrees());
      w.Int(rnd.Below(9) + 1);
      w.End();
      ++f.entities;
    } else if (pick < 96) {
      Writer w = line();
      w.Word("BL");
      point(w, gridU(), gridU());
      w.Word(kBlocks[static_cast<size_t>(rnd.Below(std::size(kBlocks)))]);
      w.End();
      ++f.entities;
    } else {
      switch (rnd.Below(6)) {
        case 0: line().Word("lc" + std::to_string(rnd.Below(9) + 1)).End(); break;
        case 1: line().Word("lt" + std::to_string(rnd.Below(9) + 1)).End(); break;
        case 2: line().Word("lw" + std::to_string(rnd.Below(4) + 1)).End(); break;
        case 3: line().Word("z" + std::to_string(rnd.Below(5) + 1)).End(); break;
        case 4: line().Word("hhp" + std::to_string(rnd.Below(5) + 1) + "ln").End(); break;
        default: line().Word("lc" + std::to_string(rnd.Below(9) + 1)).End(); break;
      }
      plainLine();
      ++f.entities;
    }
  }

  if (!options.utf8) out = platform::TextToAnsi(Utf8ToText(out));
  return f;
}

}  // namespace korvel_bench
