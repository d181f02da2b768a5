// Speed of re-sending a large store: S_EntAll, S_EntAllp with many polylines,
// the polyline regrouping alone as it used to be and as it is, and writing
// the answer to disk.
//
//   cmake --preset release && cmake --build build/release --target resend_bench
//   build/release/bench/resend_bench [ENTITIES] [POLYLINES]
//
// Two stores of ENTITIES entities (default one million): one read from a
// generated exchange file, with the host's mix of kinds and polylines; one
// built in memory with POLYLINES polylines (default 100,000) of five lines
// each and a mix of every other kind. Each figure is the best of several
// runs, every run starting from an empty buffer. The regrouping figures time
// the scan alone, the old one on scaled-down stores; the answer written is
// the built store's. MB is 10^6 bytes of the written answer.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ExchangeFileGenerator.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "util/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

double BestSeconds(int runs, const std::function<void()>& prepare, const std::function<void()>& run) {
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    prepare();
    auto t0 = Clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  return best;
}

constexpr int kLinesPerCurve = 5;

// `entities` entities; `polylines` of them are curves of five lines lying
// together in drawing order, as the host writes them, spread evenly among the
// other entities.
void Fill(TJGdata& g, int64_t entities, int64_t polylines) {
  std::mt19937 rng(12345);
  auto coord = [&] { return static_cast<double>(rng() % 2000000) / 1000.0 - 200.0; };
  g.WidF = true;
  const int64_t others = std::max<int64_t>(0, entities - polylines * kLinesPerCurve);
  const int64_t othersPerCurve = polylines > 0 ? others / polylines : others;
  int64_t otherLeft = others;
  int32_t curve = 0;
  auto addOther = [&](int64_t k) {
    if (k % 200 == 0) {
      g.A_LGrp(static_cast<int32_t>(rng() % 16));
      g.A_Lay(static_cast<int32_t>(rng() % 16));
    }
    if (k % 37 == 0) g.A_Col(static_cast<int32_t>(rng() % 9 + 1), 0);
    switch (k % 10) {
      case 0: case 1: case 2: case 3: g.A_Line(coord(), coord(), coord(), coord()); break;
      case 4: g.A_Circle(coord(), coord(), 1 + rng() % 50); break;
      case 5: g.A_Arc(coord(), coord(), 1 + rng() % 50, 0, 90, 1, 0); break;
      case 6: g.A_Text(static_cast<int32_t>(k % 10), coord(), coord(), 1, 0, u"\u901A\u308A\u82AF X1"); break;
      case 7: g.A_Dim(0, 0, coord() + 300, 1, 0, 1, 1, 0, u""); break;
      case 8: g.A_Solid4(0, 0, 10, 0, 10, 10, 0, 10); break;
      default: g.A_Ten(coord(), coord()); break;
    }
  };
  int64_t k = 0;
  for (int64_t p = 0; p < polylines; ++p) {
    for (int64_t o = 0; o < othersPerCurve && otherLeft > 0; ++o, --otherLeft) addOther(k++);
    ++curve;
    double x = coord(), y = coord();
    for (int s = 0; s < kLinesPerCurve; ++s) {
      g.A_Line(x, y, x + 1, y + 2);
      g.EntLine[static_cast<size_t>(g.EntLineN) - 1].CrvNo = curve;
      x += 1;
      y += 2;
    }
  }
  while (otherLeft-- > 0) addOther(k++);
}

// The regrouping pass as it was first written: the whole drawing order once
// per curve number, and from each line of the curve a forward search for the
// next one, which from the curve's last line runs to the end. Only the scan
// is timed, nothing is sent.
int64_t QuadraticScan(const TJGdata& g) {
  int32_t h = 0;
  for (int32_t i = 0; i < g.EntLineN; ++i) h = std::max(h, g.EntLine[static_cast<size_t>(i)].CrvNo);
  auto curveLine = [&](int32_t pos, int32_t j) {
    const TJwwEntNo& e = g.EntNo[static_cast<size_t>(pos)];
    return e.yn == kKindLine && g.EntLine[static_cast<size_t>(e.no)].CrvNo == j;
  };
  int64_t sink = 0;
  for (int32_t j = 1; j <= h; ++j) {
    for (int32_t i = 0; i < g.EntN; ++i) {
      if (!curveLine(i, j)) continue;
      int32_t m = i + 1;
      while (m <= g.EntN - 1 && !curveLine(m, j)) ++m;
      sink += m;
    }
  }
  return sink;
}

// The same regrouping as S_EntAllp does it now, scan only: the curve lines'
// positions bucketed by curve number in one pass, then each curve walked.
int64_t LinearScan(const TJGdata& g) {
  int32_t h = 0;
  std::vector<int32_t> held;
  for (int32_t i = 0; i < g.EntN; ++i) {
    const TJwwEntNo& e = g.EntNo[static_cast<size_t>(i)];
    if (e.yn != kKindLine) continue;
    int32_t crv = g.EntLine[static_cast<size_t>(e.no)].CrvNo;
    if (crv > 0) {
      h = std::max(h, crv);
      held.push_back(i);
    }
  }
  auto crvAt = [&](int32_t pos) {
    return g.EntLine[static_cast<size_t>(g.EntNo[static_cast<size_t>(pos)].no)].CrvNo;
  };
  std::vector<size_t> start(static_cast<size_t>(h) + 2, 0);
  for (int32_t pos : held) ++start[static_cast<size_t>(crvAt(pos)) + 1];
  for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  std::vector<int32_t> byCurve(held.size());
  for (int32_t pos : held) byCurve[start[static_cast<size_t>(crvAt(pos))]++] = pos;
  int64_t sink = 0;
  size_t k = 0;
  for (int32_t j = 1; j <= h; ++j) {
    while (k < byCurve.size() && crvAt(byCurve[k]) == j) {
      bool more = k + 1 < byCurve.size() && crvAt(byCurve[k + 1]) == j;
      sink += more ? byCurve[k + 1] : g.EntN + 1;
      ++k;
    }
  }
  return sink;
}

void Reset(TJGdata& g) {
  g.StopJwwGaibu();
  g.S_Init();
}

// S_EntAll and S_EntAllp on one store, each from an empty buffer.
void ReSendBoth(TJGdata& g, const char* what) {
  const double allS = BestSeconds(3, [&] { Reset(g); }, [&] { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1); });
  const int32_t linesAll = g.t_MemN;
  const double pS = BestSeconds(3, [&] { Reset(g); }, [&] { g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1); });
  const double entitiesM = static_cast<double>(g.EntN) / 1e6;
  std::printf("%s\n", what);
  std::printf("  S_EntAll        %8.3f s   %.2f M entities/s   %d lines\n", allS, entitiesM / allS, linesAll);
  std::printf("  S_EntAllp       %8.3f s   %.2f M entities/s   %d lines\n", pS, entitiesM / pS, g.t_MemN);
  std::printf("  EntAllp/EntAll  %8.2f\n", pS / allS);
}

int32_t CurvesOf(const TJGdata& g) {
  int32_t h = 0;
  for (int32_t i = 0; i < g.EntLineN; ++i) h = std::max(h, g.EntLine[static_cast<size_t>(i)].CrvNo);
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t entities = argc > 1 ? std::max<int64_t>(1, std::strtoll(argv[1], nullptr, 10)) : 1'000'000;
  const int64_t polylines =
      argc > 2 ? std::max<int64_t>(0, std::strtoll(argv[2], nullptr, 10)) : std::min<int64_t>(100'000, entities / 10);

  // A store as the reader leaves it, from a generated exchange file.
  {
    korvel_bench::ExchangeFileOptions options;
    options.entities = entities;
    TJGdata g;
    {
      korvel_bench::ExchangeFile f = korvel_bench::GenerateExchangeFile(options);
      std::random_device rd;
      const std::filesystem::path dir =
          std::filesystem::temp_directory_path() / ("korvel-resend-bench-" + std::to_string(rd()));
      std::filesystem::create_directories(dir);
      const String file = (dir / "JWC_TEMP.TXT").u16string();
      platform::WriteFileBytes(file, f.bytes);
      g.OpenTempFile(file);
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
    std::string what = "read store      " + std::to_string(g.EntN) + " entities, " + std::to_string(CurvesOf(g)) +
                       " polylines (generated exchange file)";
    ReSendBoth(g, what.c_str());
  }

  TJGdata g;
  {
    auto t0 = Clock::now();
    Fill(g, entities, polylines);
    char what[160];
    std::snprintf(what, sizeof what, "built store     %d entities, %" PRId64 " polylines of %d lines, built in %.2f s",
                  g.EntN, polylines, kLinesPerCurve, std::chrono::duration<double>(Clock::now() - t0).count());
    ReSendBoth(g, what);
  }

  // The old scan grows with curves x entities: timed on built stores scaled
  // down by `div` in both, then carried up to the full size by div squared.
  if (polylines > 0) {
    int64_t sink = 0;
    for (int64_t div : {30, 10}) {
      TJGdata small;
      Fill(small, std::max<int64_t>(1, entities / div), polylines / div);
      const double scanS = BestSeconds(2, [] {}, [&] { sink += QuadraticScan(small); });
      std::printf("old regrouping  %8.3f s on %d entities, %" PRId64 " polylines -> about %.0f s at full size\n",
                  scanS, small.EntN, polylines / div, scanS * static_cast<double>(div * div));
    }
    const double newS = BestSeconds(3, [] {}, [&] { sink += LinearScan(g); });
    std::printf("new regrouping  %8.3f s at full size (scan only, as the old figures)\n", newS);
    if (sink == 42) std::printf(" \n");
  }

  // Writing the answer, as the last step of a run does.
  std::random_device rd;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvel-resend-bench-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  const String file = (dir / "JWC_TEMP.TXT").u16string();
  for (bool utf8 : {true, false}) {
    g.MojiCode = utf8;
    const double saveS = BestSeconds(3, [] {}, [&] { g.SaveTempFile(file); });
    const double mb = static_cast<double>(std::filesystem::file_size(dir / "JWC_TEMP.TXT")) / 1e6;
    std::printf("SaveTempFile    %8.1f MB/s   %.1f MB in %.3f s (%s)\n", mb / saveS, mb, saveS,
                utf8 ? "UTF-8" : "ANSI code page");
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
