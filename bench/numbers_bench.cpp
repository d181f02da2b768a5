// Speed of writing numbers as every file holds them (the digits of the
// answer, the settings files), by the kind of number a drawing has.
//
//   cmake --preset release && cmake --build build/release --target numbers_bench
//   build/release/bench/numbers_bench [COUNT]
//
// COUNT numbers of each kind (default one million), written one after the
// other into one buffer, each after a space, as a command line takes them:
//   thousandths  coordinates to the thousandth of a millimetre, from -200 to
//                1800, as the host writes most of them;
//   computed     lengths, angles, sines and cosines at full precision, as an
//                intersection or an angle leaves them;
//   wide         any finite double, of any exponent.
// Each figure is the best of fifteen runs; ns is per number.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "util/NumberText.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Kind {
  const char* name;
  std::vector<double> values;
};

std::vector<Kind> MakeKinds(size_t count) {
  std::mt19937_64 rng(20261216);
  auto unit = [&] { return static_cast<double>(rng() >> 11) * (1.0 / 9007199254740992.0); };
  std::vector<Kind> kinds{{"thousandths", {}}, {"computed", {}}, {"wide", {}}};
  for (Kind& k : kinds) k.values.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    kinds[0].values.push_back(static_cast<double>(static_cast<int64_t>(rng() % 2000001) - 200000) / 1000.0);
    const double u = unit();
    kinds[1].values.push_back(i % 3 == 0 ? u * 9000 + 1 : i % 3 == 1 ? u * 360 : std::cos(u * 6.283185307179586));
    double wide;
    do wide = std::bit_cast<double>(rng());
    while (!std::isfinite(wide));
    kinds[2].values.push_back(wide);
  }
  return kinds;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t count = argc > 1 ? std::max<size_t>(1, std::strtoull(argv[1], nullptr, 10)) : 1'000'000;
  const std::vector<Kind> kinds = MakeKinds(count);
  std::vector<char> out(count * (numbers::kMaxRealChars + 1) + numbers::kRealRoom);
  for (const Kind& k : kinds) {
    double best = 1e300;
    size_t bytes = 0;
    for (int run = 0; run < 15; ++run) {
      const auto t0 = Clock::now();
      char* p = out.data();
      for (double v : k.values) {
        *p++ = ' ';
        p = numbers::PutReal(v, p);
      }
      best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
      bytes = static_cast<size_t>(p - out.data());
    }
    std::printf("%-12s %7.2f ns a number   %5.2f bytes a number\n", k.name, best * 1e9 / static_cast<double>(count),
                static_cast<double>(bytes) / static_cast<double>(count) - 1);
  }
}
