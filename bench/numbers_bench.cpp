// Speed of writing and reading numbers as every file holds them (the digits
// of the answer, the settings files, the host's exchange file), by the kind
// of number a drawing has.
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
// Then the same numbers read back from the bytes as the reader takes them
// (numbers::ScanPlainReal, and ParseReal for what is not in the plain form),
// as the writing gave them (15 digits at most) and as the host prints them
// (the shortest text that reads back as the double, 15 to 17 digits for
// computed values).
// Each figure is the best of fifteen runs; ns is per number.
#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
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
    std::printf("write %-12s %7.2f ns a number   %5.2f bytes a number\n", k.name,
                best * 1e9 / static_cast<double>(count), static_cast<double>(bytes) / static_cast<double>(count) - 1);
  }
  // Reading: texts of numbers, each after a space, as a record holds them.
  for (const Kind& k : kinds) {
    for (int host = 0; host < 2; ++host) {
      std::string text;
      for (double v : k.values) {
        char buf[64];
        char* const end = host ? std::to_chars(buf, buf + sizeof buf, v).ptr : numbers::PutReal(v, buf);
        text += ' ';
        text.append(buf, end);
      }
      double best = 1e300, sum = 0;
      size_t read = 0;
      for (int run = 0; run < 15; ++run) {
        const auto t0 = Clock::now();
        const char* p = text.data();
        const char* const end = p + text.size();
        read = 0;
        while (p < end) {
          double v = 0;
          const char* stop = numbers::ScanPlainReal(p + 1, end, v);
          if (stop != nullptr) {
            ++read;
          } else {  // the full grammar's form, as the reader takes it
            const auto* space = static_cast<const char*>(std::memchr(p + 1, ' ', static_cast<size_t>(end - p - 1)));
            stop = space != nullptr ? space : end;
            v = numbers::ParseReal(std::string_view(p + 1, static_cast<size_t>(stop - p - 1)));
          }
          sum += v;
          p = stop;
        }
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
      }
      std::printf("read  %-12s %7.2f ns a number   %5.2f bytes a number   %s, %.1f %% in the plain form%s\n",
                  k.name, best * 1e9 / static_cast<double>(count),
                  static_cast<double>(text.size()) / static_cast<double>(count) - 1,
                  host ? "as the host prints them" : "as written", 100.0 * static_cast<double>(read) / count,
                  sum == 0.123 ? " " : "");
    }
  }
}
