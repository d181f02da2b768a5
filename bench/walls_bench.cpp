// Speed and economy of the walls along a range selection ("3"): finding where
// centre lines meet must not grow with the square of their number on any
// plan shape, and the fill should take about as few solids as a drafter
// would draw.
//
//   cmake --preset release && cmake --build --preset release --target walls_bench
//   build/release/bench/walls_bench
//
// For every network it prints the elements (centre lines), the time of the
// whole construction (walls, stop lines and fills), the time per element, the
// walls, the solids of the fill, a lower bound of those solids and the ratio
// of the two, with the aim beside a figure where there is one:
//   1. grids of short segments, every cell edge its own centre line, at
//      2,520, 9,940 and 40,044 elements; 100 + 100 long lines crossing 10,000
//      times; the 9,940-element grid drawn by hand (ends off by up to 1 mm,
//      one in five running up to 40 mm past) and in three kinds;
//   2. scale: N wall stubs (+-75, stop lines, filled) and N single-line
//      partition stubs (40 / 40) in a field of rooms (StubField in
//      WallNetworks.h: partitions meeting their wall in a T, ending inside
//      its band, or free), N = 2,000 to 16,000, the time per element at
//      32,000 elements against that at 4,000; each kind of stub alone at
//      16,000; the field with its walls in three kinds;
//   3. the small drawings that once took the most time or solids, and the
//      grid with its ends jittered by 1 mm beside the same grid drawn
//      exactly;
//   4. the union of the bands alone by a general polygon clipper on the same
//      grids, beside the whole construction: built where Debian's
//      libpolyclipping-dev is installed, "clipper: not installed" where it
//      is not (BandsUnion.h);
//   5. a whole run "3" on the 9,940-element grid: read, give back, walls,
//      answer;
// and ends with every aim that has a number, met or not.
// Walls at +-75 with stop lines and fill unless a row says otherwise. The
// lower bound is worked out from the centre lines, not from the plan: one
// solid per straight run (straight centre lines of one kind that continue
// straight into each other, collinear within the plan's straight-
// continuation tolerance of about 0.01 radians) plus one per arc or circle,
// counting only kinds that fill; SolidsLowerBound.h defines it exactly.
// Each time is the best of up to five runs (fewer for a slow network, so
// that the whole benchmark stays within about two minutes).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BandsUnion.h"
#include "SolidsLowerBound.h"
#include "WallNetworks.h"
#include "app/ToolRun.h"
#include "app/walls/Plan.h"

namespace {

using bench::CentreLine;
using bench::WallSetting;

// The best of five runs, or of fewer once the runs so far took this long.
constexpr double kRunsBudgetSeconds = 3;

double BestSeconds(const std::function<void()>& run) {
  double best = 1e300, spent = 0;
  for (int i = 0; i < 5 && (i < 2 || spent < kRunsBudgetSeconds); ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    best = std::min(best, s);
    spent += s;
  }
  return best;
}

const WallSetting kWall{75, -75, 0, true, true};
const WallSetting kSingleLine{40, 40, 0, true, false};

// A plan of three kinds: walls of 150 filled, 100 and 60 filled.
const std::vector<WallSetting> kThreeKinds = {kWall, {50, -50, 0, true, false}, {30, -30, 0, true, true}};
// The same with single-line partitions as a fourth.
const std::vector<WallSetting> kFourKinds = {kThreeKinds[0], kThreeKinds[1], kThreeKinds[2], kSingleLine};

struct Measured {
  size_t elements = 0;
  double seconds = 0;
  size_t walls = 0, solids = 0, bound = 0;
  double PerElement() const { return elements ? seconds / static_cast<double>(elements) : 0; }
};

Measured Measure(const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds) {
  walls::WallPlan plan;
  Measured m;
  m.elements = lines.size();
  m.seconds = BestSeconds([&] { plan = walls::PlanWalls(lines, kinds); });
  m.walls = plan.walls.size();
  m.solids = plan.fills.size();
  m.bound = bench::SolidsLowerBound(lines, kinds);
  return m;
}

// Every figure that has an aim of at most some number, for the summary at
// the end: which aims the walls meet, in one place.
class Aims {
 public:
  // The figure, kept with its aim.
  double Check(const std::string& figure, double value, double most, const char* aim) {
    aims_.push_back({figure, value, most, aim});
    return value;
  }
  void Print() const {
    std::printf("\nAims\n");
    for (const Aim& a : aims_)
      std::printf("%-78s %7.2f  %-7s %s\n", a.figure.c_str(), a.value, a.value <= a.most ? "met" : "NOT MET",
                  a.aim.c_str());
  }

 private:
  struct Aim {
    std::string figure;
    double value = 0, most = 0;
    std::string aim;
  };
  std::vector<Aim> aims_;
};

void PrintHeading(const char* what) {
  std::printf("\n%s\n%-44s %8s %9s %8s %6s %6s %6s %6s\n", what, "network", "elements", "time ms", "us/elem",
              "walls", "solids", "bound", "ratio");
}

void PrintRow(const char* what, const Measured& m, const char* aim = "") {
  const double ratio = m.bound ? static_cast<double>(m.solids) / static_cast<double>(m.bound) : 0;
  std::printf("%-44s %8zu %9.2f %8.2f %6zu %6zu %6zu %6.2f  %s\n", what, m.elements, m.seconds * 1e3,
              m.PerElement() * 1e6, m.walls, m.solids, m.bound, ratio, aim);
}

Measured Report(const char* what, const std::vector<CentreLine>& lines, const std::vector<WallSetting>& kinds,
                const char* aim = "") {
  const Measured m = Measure(lines, kinds);
  PrintRow(what, m, aim);
  return m;
}

// A 10,000-element network walled well under a second.
Measured ReportUnderASecond(Aims& aims, const char* what, const std::vector<CentreLine>& lines,
                            const std::vector<WallSetting>& kinds) {
  const char* aim = "aim: 10,000 elements well under 1 s";
  const Measured m = Report(what, lines, kinds, aim);
  aims.Check(std::string(what) + ", s", m.seconds, 1, aim);
  return m;
}

// The wall stubs of a field given the three double kinds in turn, the
// partitions the single line.
std::vector<CentreLine> InFourKinds(std::vector<CentreLine> field) {
  size_t wall = 0;
  for (CentreLine& c : field) c.setting = c.setting == 0 ? static_cast<int32_t>(wall++ % 3) : 3;
  return field;
}

void PrintGrowth(Aims& aims, const char* what, const Measured& small, const Measured& large) {
  const std::string figure = std::string(what) + ", time per element at " + std::to_string(large.elements) +
                             " / at " + std::to_string(small.elements);
  std::printf("%-78s %6.2f  aim: at most 1.5\n", figure.c_str(),
              aims.Check(figure, large.PerElement() / small.PerElement(), 1.5, "aim: at most 1.5"));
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

struct Grid {
  const char* name;
  std::vector<CentreLine> lines;
  std::vector<WallSetting> kinds;
  bool underASecond = false;  // a plan of about 10,000 elements: walled well under a second
  Measured walls;
};

void CompareWithUnion(Aims& aims, const std::vector<Grid>& grids) {
  std::printf("\n4. The union of the bands alone, beside the whole walls (a general polygon clipper, in\n"
              "   micrometres, arcs in chords of 0.01 mm)\n");
  if (!bench::kHaveClipper) {
    std::printf("clipper: not installed\n");
    return;
  }
  std::printf("%-44s %8s %9s %9s %6s\n", "network", "elements", "walls ms", "union ms", "ratio");
  const char* aim = "aim: within 3 times the union alone";
  for (const Grid& g : grids) {
    const double s = BestSeconds([&] { bench::UnionOfBands(g.lines, g.kinds); });
    std::printf("%-44s %8zu %9.2f %9.2f %6.2f  %s\n", g.name, g.walls.elements, g.walls.seconds * 1e3, s * 1e3,
                aims.Check(std::string(g.name) + ", walls / union", g.walls.seconds / s, 3, aim), aim);
  }
}

}  // namespace

int main() {
  using namespace bench;
  const std::vector<WallSetting> wall{kWall};
  Aims aims;

  PrintHeading("1. Grids");
  std::vector<Grid> grids = {
      {"grid of cells 35 x 35", CellGrid(35), wall, false, {}},
      {"grid of cells 70 x 70", CellGrid(70), wall, true, {}},
      {"grid of cells 141 x 141", CellGrid(141), wall, false, {}},
      {"100 + 100 long lines, 10,000 crossings", LongGrid(100), wall, false, {}},
      {"grid 70 x 70, ends off by up to 1 mm", DrawnByHand(70, 1, true), wall, true, {}},
      {"grid 70 x 70 of three kinds", OfThreeKinds(CellGrid(70)), kThreeKinds, true, {}},
  };
  for (Grid& g : grids)
    g.walls = g.underASecond ? ReportUnderASecond(aims, g.name, g.lines, g.kinds) : Report(g.name, g.lines, g.kinds);
  std::printf("%-78s %6.2f  (about 1 when not quadratic)\n", "grid 141 x 141, time per element / grid 70 x 70",
              grids[2].walls.PerElement() / grids[1].walls.PerElement());

  PrintHeading(
      "2. Scale: a field of N wall stubs (+-75, stop lines, filled) and N single-line partition stubs (40 / 40)");
  const std::vector<WallSetting> stubKinds{kWall, kSingleLine};
  std::vector<Measured> field;
  for (int n : {2000, 4000, 8000, 16000}) {
    const std::string what = "N = " + std::to_string(n) + " of each";
    field.push_back(Report(what.c_str(), StubField(n, 0, 1), stubKinds));
  }
  PrintGrowth(aims, "wall and single-line stubs", field.front(), field.back());
  Report("wall stubs alone, 16,000", StubField(16000, 0, -1), stubKinds);
  Report("single-line stubs alone, 16,000", StubField(16000, -1, 1), stubKinds);
  const std::vector<CentreLine> mixedSmall = InFourKinds(StubField(2000, 0, 1));
  const std::vector<CentreLine> mixedLarge = InFourKinds(StubField(16000, 0, 1));
  const Measured small = Report("N = 2000 of each, walls of three kinds", mixedSmall, kFourKinds);
  const Measured large = Report("N = 16000 of each, walls of three kinds", mixedLarge, kFourKinds);
  PrintGrowth(aims, "stubs of four kinds", small, large);

  PrintHeading("3. Drawings that took the most time or solids");
  const std::vector<WallSetting> wide{{500, -500, 0, true, true}};
  Report("two circles r 250, 300 apart, walls +-500", InDrawingOrder({C(0, 0, 250), C(300, 0, 250)}),
         wide);
  Report("circle r 1000 inside r 2000, tangent", InDrawingOrder({C(0, 0, 2000), C(1000, 0, 1000)}),
         wall);
  Report("two circles r 2000, 2500 apart", InDrawingOrder({C(0, 0, 2000), C(2500, 0, 2000)}), wall);
  Report("rounded rectangle 3000 x 2000, fillets r 60", RoundedRectangle(3000, 2000, 60), wall);
  const Measured& exact = grids[1].walls;
  PrintRow("grid of cells 70 x 70 (as in 1.)", exact);
  Grid jittered{"grid 70 x 70, ends jittered by 1 mm", DrawnByHand(70, 1, false), wall, true, {}};
  jittered.walls = ReportUnderASecond(aims, jittered.name, jittered.lines, jittered.kinds);
  const char* fewer = "aim: at most 1.2";
  std::printf("%-78s %6.2f  %s\n", "solids of the jittered grid / of the exact grid",
              aims.Check("solids of the jittered grid / of the exact grid",
                    static_cast<double>(jittered.walls.solids) / static_cast<double>(exact.solids), 1.2, fewer),
              fewer);
  grids.push_back(std::move(jittered));

  CompareWithUnion(aims, grids);

  std::printf("\n5. A whole run: read, give back, walls, answer\n%-44s %8zu %9.2f\n",
              "whole run \"3\" on the 70 x 70 grid", CellGrid(70).size(), WholeRun(CellGrid(70)) * 1e3);

  aims.Print();
}
