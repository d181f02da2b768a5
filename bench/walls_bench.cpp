// Speed of walls along a large selection of centre lines: finding where the
// elements meet must not grow with the square of their number.
//
//   cmake --preset release && cmake --build build/release --target walls_bench
//   build/release/bench/walls_bench
//
// Grids of short segments, every cell edge its own centre line (the drawing of
// a user who drew each wall separately), at 2,500, 10,000 and 40,000
// elements; a grid of 100 + 100 long lines crossing 10,000 times; the
// 10,000-element grid drawn sloppily (ends off by up to 1 mm, some running
// past), and with walls of three kinds; and a whole run with "3" on the
// 10,000-element grid: read, give back, walls, answer.
// Walls at +-75 with stop lines and fill. Each figure is the best of five runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/ToolRun.h"
#include "app/walls/Plan.h"

namespace {

using walls::CentreLine;

double BestSeconds(const std::function<void()>& run) {
  double best = 1e300;
  for (int i = 0; i < 5; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

CentreLine Segment(double x1, double y1, double x2, double y2, int32_t order) {
  CentreLine c;
  c.a = {x1, y1};
  c.b = {x2, y2};
  c.order = order;
  return c;
}

// n x n cells of 1000, each edge a line of its own: 2 n (n + 1) elements.
std::vector<CentreLine> CellGrid(int n) {
  std::vector<CentreLine> lines;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) {
      lines.push_back(
          Segment(j * 1000.0, i * 1000.0, (j + 1) * 1000.0, i * 1000.0, static_cast<int32_t>(lines.size())));
      lines.push_back(
          Segment(i * 1000.0, j * 1000.0, i * 1000.0, (j + 1) * 1000.0, static_cast<int32_t>(lines.size())));
    }
  return lines;
}

std::vector<CentreLine> LongGrid(int n) {
  std::vector<CentreLine> lines;
  for (int i = 0; i < n; ++i) {
    lines.push_back(Segment(-500, i * 1000.0, n * 1000.0, i * 1000.0, static_cast<int32_t>(lines.size())));
    lines.push_back(Segment(i * 1000.0, -500, i * 1000.0, n * 1000.0, static_cast<int32_t>(lines.size())));
  }
  return lines;
}

// The same grid as drawn by hand: every end off by up to 1 mm, one in five
// running up to 40 mm past where it should stop.
std::vector<CentreLine> SloppyGrid(int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> off(-1, 1), past(0, 40);
  std::vector<CentreLine> lines = CellGrid(n);
  for (CentreLine& c : lines) {
    const walls::Pt u = (c.b - c.a) * (1 / walls::Dist(c.a, c.b));
    if (rng() % 5 == 0) c.b = c.b + u * past(rng);
    c.a = c.a + walls::Pt{off(rng), off(rng)};
    c.b = c.b + walls::Pt{off(rng), off(rng)};
  }
  return lines;
}

const walls::WallSetting kSetting{75, -75, 0, true, true};

// A plan of three kinds: walls of 150 filled, 100 and 60, each centre line
// taking one by where it lies in the grid.
const std::vector<walls::WallSetting> kThreeKinds = {kSetting, {50, -50, 0, true, false}, {30, -30, 0, true, true}};

std::vector<CentreLine> OfThreeKinds(std::vector<CentreLine> lines) {
  for (size_t i = 0; i < lines.size(); ++i) lines[i].setting = static_cast<int32_t>((i / 3 + i) % 3);
  return lines;
}

void ReportKinds(const char* what, const std::vector<CentreLine>& lines, const char* aim) {
  walls::WallPlan plan;
  const double s = BestSeconds([&] { plan = walls::PlanWalls(lines, kThreeKinds); });
  std::printf("%-34s %6zu elements %7.3f s  (%zu walls, %zu fills)  %s\n", what, lines.size(), s, plan.walls.size(),
              plan.fills.size(), aim);
}

void Report(const char* what, const std::vector<CentreLine>& lines, const char* aim) {
  walls::WallPlan plan;
  const double s = BestSeconds([&] { plan = walls::PlanWalls(lines, kSetting); });
  std::printf("%-34s %6zu elements %7.3f s  (%zu walls, %zu fills)  %s\n", what, lines.size(), s, plan.walls.size(),
              plan.fills.size(), aim);
}

double WholeRun(const std::vector<CentreLine>& lines) {
  const auto dir = std::filesystem::temp_directory_path() / "korvel-walls-bench";
  std::filesystem::create_directories(dir);
  std::string exchange = "lg0\r\nly0\r\n";
  for (const CentreLine& c : lines)
    exchange += std::to_string(c.a.x) + " " + std::to_string(c.a.y) + " " + std::to_string(c.b.x) + " " +
                std::to_string(c.b.y) + "\r\n";
  std::ofstream(dir / "korvel.dat", std::ios::binary)
      << "50\r\n50\r\n1\r\n\r\n75\r\n-75\r\n0\r\n1\r\n0\r\n0\r\n0\r\n-1\r\n1\r\n";
  const double s = BestSeconds([&] {
    std::ofstream(dir / "JWC_TEMP.TXT", std::ios::binary) << exchange;
    ToolRun run((dir / "korvel").u16string());
    run.Start({u"3"});
  });
  std::filesystem::remove_all(dir);
  return s;
}

}  // namespace

int main() {
  Report("grid of cells 35 x 35", CellGrid(35), "");
  Report("grid of cells 70 x 70", CellGrid(70), "aim: 10,000 elements well under 1 s");
  Report("grid of cells 141 x 141", CellGrid(141), "(4x the elements: about 4x the time when not quadratic)");
  Report("100 + 100 long lines, 10,000 crossings", LongGrid(100), "");
  Report("grid 70 x 70, ends off by up to 1 mm", SloppyGrid(70), "aim: 10,000 sloppy elements well under 1 s");
  ReportKinds("grid 70 x 70 of three kinds", OfThreeKinds(CellGrid(70)), "aim: 10,000 elements of 3 kinds well under 1 s");
  std::printf("%-34s %6zu elements %7.3f s\n", "whole run \"3\" on the 70 x 70 grid", CellGrid(70).size(),
              WholeRun(CellGrid(70)));
}
