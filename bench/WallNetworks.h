// The networks of centre lines the walls benchmark draws: grids drawn line by
// line, exactly and by hand, long crossing lines, fields of short stubs as
// a large plan of rooms has them, and the small drawings that once cost the
// most. Every network lists its centre lines in drawing order.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "WallCases.h"
#include "app/walls/Network.h"

namespace bench {

using walls::CentreLine;
using walls::Pt;
using walls::WallSetting;

inline constexpr double kDegree = walls::kPi / 180;

// Each centre line's position in the drawing order is its index.
inline std::vector<CentreLine> InDrawingOrder(std::vector<CentreLine> lines) {
  return walls::cases::Ordered(std::move(lines));
}

inline CentreLine Segment(double x1, double y1, double x2, double y2, int32_t setting = 0) {
  CentreLine c = walls::cases::L(x1, y1, x2, y2);
  c.setting = setting;
  return c;
}

using walls::cases::A;
using walls::cases::C;

// n x n cells of 1000, each edge a line of its own (a user who drew each wall
// separately): 2 n (n + 1) elements.
inline std::vector<CentreLine> CellGrid(int n) {
  std::vector<CentreLine> lines;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) {
      lines.push_back(Segment(j * 1000.0, i * 1000.0, (j + 1) * 1000.0, i * 1000.0));
      lines.push_back(Segment(i * 1000.0, j * 1000.0, i * 1000.0, (j + 1) * 1000.0));
    }
  return InDrawingOrder(lines);
}

// n lines each way, crossing n * n times.
inline std::vector<CentreLine> LongGrid(int n) {
  std::vector<CentreLine> lines;
  for (int i = 0; i < n; ++i) {
    lines.push_back(Segment(-500, i * 1000.0, n * 1000.0, i * 1000.0));
    lines.push_back(Segment(i * 1000.0, -500, i * 1000.0, n * 1000.0));
  }
  return InDrawingOrder(lines);
}

// The cell grid with every end moved by up to `off` mm in x and in y; with
// `runsPast`, one line in five also runs up to 40 mm past where it should
// stop (the grid as drawn by hand).
inline std::vector<CentreLine> DrawnByHand(int n, double off, bool runsPast) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> offset(-off, off), past(0, 40);
  std::vector<CentreLine> lines = CellGrid(n);
  for (CentreLine& c : lines) {
    const Pt u = (c.b - c.a) * (1 / walls::Dist(c.a, c.b));
    if (runsPast && rng() % 5 == 0) c.b = c.b + u * past(rng);
    c.a = c.a + Pt{offset(rng), offset(rng)};
    c.b = c.b + Pt{offset(rng), offset(rng)};
  }
  return lines;
}

// Each centre line of the grid given one of three kinds by where it lies.
inline std::vector<CentreLine> OfThreeKinds(std::vector<CentreLine> lines) {
  for (size_t i = 0; i < lines.size(); ++i) lines[i].setting = static_cast<int32_t>((i / 3 + i) % 3);
  return lines;
}

// A field of rooms' worth of short walls: `cells` spots 3000 apart on a
// square, each with a wall stub of 1800 (horizontal and vertical in turn)
// and a partition stub of 1200 square to it from its middle. A third of the
// partitions end exactly on the wall's centre line (a T), a third end 30 mm
// short of it, inside its band (drawn by hand: the end is joined), and a
// third stop 600 short, free. Stubs of different spots never meet.
//   wall, partition: the kinds of the two stubs; -1 leaves that stub out.
inline std::vector<CentreLine> StubField(int cells, int32_t wall, int32_t partition) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cells))));
  std::vector<CentreLine> lines;
  for (int k = 0; k < cells; ++k) {
    const double x = (k % side) * 3000.0, y = (k / side) * 3000.0;
    const bool across = (k % side + k / side) % 2 == 0;
    // In the spot's own frame the wall runs along u, the partition comes in
    // along v towards the wall's middle.
    const Pt o{x, y}, u = across ? Pt{1, 0} : Pt{0, 1}, v = across ? Pt{0, 1} : Pt{-1, 0};
    const double gap = k % 3 == 0 ? 0 : k % 3 == 1 ? 30 : 600;
    auto at = [&](double along, double up) { return o + u * along + v * up; };
    if (wall >= 0) {
      const Pt a = at(0, 0), b = at(1800, 0);
      lines.push_back(Segment(a.x, a.y, b.x, b.y, wall));
    }
    if (partition >= 0) {
      const Pt a = at(900, gap + 1200), b = at(900, gap);
      lines.push_back(Segment(a.x, a.y, b.x, b.y, partition));
    }
  }
  return InDrawingOrder(lines);
}

// A rectangle w x h with its corners rounded by fillets of radius f.
inline std::vector<CentreLine> RoundedRectangle(double w, double h, double f) {
  return InDrawingOrder({Segment(f, 0, w - f, 0), A(w - f, f, f, 270, 360), Segment(w, f, w, h - f),
                         A(w - f, h - f, f, 0, 90), Segment(w - f, h, f, h), A(f, h - f, f, 90, 180),
                         Segment(0, h - f, 0, f), A(f, f, f, 180, 270)});
}

}  // namespace bench
