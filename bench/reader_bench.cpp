// Reading speed and memory of OpenTempFile on a large exchange file.
//
//   cmake --preset release && cmake --build build/release --target reader_bench
//   build/release/bench/reader_bench [ENTITIES] [--ansi] [--keep]
//
// Writes a mixed exchange file of ENTITIES entities (default one million;
// UTF-8 with a byte-order mark, or the ANSI code page with --ansi) into a
// temporary folder, then measures in a fresh process, so that the peak memory
// is the reader's and not the generator's:
//   floor   reading the file's bytes and splitting them into lines;
//   decode  the same after decoding the bytes to UTF-16 (what the reader
//           walks), for reference;
//   reader  OpenTempFile into a new store;
//   kept    OpenTempFile into one store kept across runs and emptied by
//           DataInit, which keeps its arrays' room: the reader's own work,
//           without the first touch of the store's new memory.
// After one untimed read, the first three alternate five times, then kept
// runs five times, and each figure is the best of its runs; MB is 10^6 bytes
// of the file. The peak memory is the measuring process's peak resident size
// after that first read alone, so it includes the file's bytes while they are
// read and the program itself.
// --keep leaves the file in place for a profiler; measure it again with
//   reader_bench --measure FILE ENTITIES
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "ExchangeFileGenerator.h"
#include "PeakMemory.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "util/Files.h"
#include "util/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

double BestSeconds(int runs, const std::function<void()>& run) {
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    auto t0 = Clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  return best;
}

using korvel_bench::PeakBytes;

// Calls `line` for each line of `text`, split at CR LF, lone CR and lone LF.
template <typename Char, typename F>
void ForEachLine(std::basic_string_view<Char> text, F&& line) {
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const Char c = text[i];
    if (c == Char('\r') || c == Char('\n')) {
      line(text.substr(start, i - start));
      if (c == Char('\r') && i + 1 < n && text[i + 1] == Char('\n')) ++i;
      start = i + 1;
    }
  }
  if (start < n) line(text.substr(start));
}

int Measure(const std::string& file, int64_t entities) {
  const String path = Utf8ToText(file);
  const double bytes = static_cast<double>(std::filesystem::file_size(file));
  const double mb = bytes / 1e6;
  uint64_t sink = 0;

  auto readFloor = [&] {
    std::optional<std::string> data = platform::ReadFileBytes(path);
    if (!data) std::exit(2);
    ForEachLine(std::string_view(*data), [&](std::string_view l) { sink += l.size() + 1; });
  };
  auto readDecoded = [&] {
    String text;
    TextEncoding enc;
    if (!LoadTextFile(path, text, enc)) std::exit(2);
    ForEachLine(std::u16string_view(text), [&](std::u16string_view l) { sink += l.size() + 1; });
  };
  int64_t stored = 0;
  // Only the read is timed; the store is destroyed outside the clock.
  auto readStore = [&] {
    TJGdata g;
    auto t0 = Clock::now();
    g.OpenTempFile(path);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    stored = g.EntN;
    return s;
  };

  // The same into one store kept across runs, emptied by DataInit, which
  // keeps its arrays' room: the reader's work without the first touch of the
  // store's new memory.
  TJGdata kept;
  auto readKeptStore = [&] {
    kept.DataInit();
    auto t0 = Clock::now();
    kept.OpenTempFile(path);
    return std::chrono::duration<double>(Clock::now() - t0).count();
  };

  // A first, untimed read: its peak is the reader's own, and the memory it
  // touched is warm for every run after it, whichever is measured.
  readStore();
  const double peak = PeakBytes();

  double floorS = 1e300, decodeS = 1e300, readerS = 1e300, keptS = 1e300;
  for (int r = 0; r < 5; ++r) {
    floorS = std::min(floorS, BestSeconds(1, readFloor));
    decodeS = std::min(decodeS, BestSeconds(1, readDecoded));
    readerS = std::min(readerS, readStore());
  }
  readKeptStore();
  for (int r = 0; r < 5; ++r) keptS = std::min(keptS, readKeptStore());

  if (stored != entities) {
    std::fprintf(stderr, "reader stored %" PRId64 " entities, expected %" PRId64 "\n", stored, entities);
    return 1;
  }
  std::printf("file            %.1f MB, %" PRId64 " entities\n", mb, entities);
  std::printf("floor           %8.1f MB/s   (read bytes, split into lines)\n", mb / floorS);
  std::printf("decode          %8.1f MB/s   (read, decode to UTF-16, split into lines)\n", mb / decodeS);
  std::printf("reader          %8.1f MB/s   %.2f M entities/s   %.3f s\n", mb / readerS,
              static_cast<double>(entities) / readerS / 1e6, readerS);
  std::printf("reader, kept    %8.1f MB/s   %.2f M entities/s   %.3f s   (a store whose arrays are already there)\n",
              mb / keptS, static_cast<double>(entities) / keptS / 1e6, keptS);
  std::printf("reader / floor  %8.3f\n", floorS / readerS);
  std::printf("reader / decode %8.3f\n", decodeS / readerS);
  if (peak > 0) {
    std::printf("peak memory     %8.1f MB (%.1f x the file), reader runs only\n", peak / 1e6, peak / bytes);
    std::printf("peak per entity %8.1f bytes\n", peak / static_cast<double>(entities));
  } else {
    std::printf("peak memory     n/a on this platform\n");
  }
  return sink == 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string_view(argv[1]) == "--measure")
    return Measure(argv[2], std::strtoll(argv[3], nullptr, 10));

  korvel_bench::ExchangeFileOptions options;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--ansi") options.utf8 = false;
    else if (a == "--keep") keep = true;
    else options.entities = std::max<int64_t>(1, std::strtoll(argv[i], nullptr, 10));
  }

  std::random_device rd;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvel-bench-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "JWC_TEMP.TXT";
  int64_t entities = 0;
  {
    auto t0 = Clock::now();
    korvel_bench::ExchangeFile f = korvel_bench::GenerateExchangeFile(options);
    entities = f.entities;
    if (!platform::WriteFileBytes(file.u16string(), f.bytes)) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("generated %s in %.2f s (%s, %" PRId64 " lines, %" PRId64 " texts and dimensions)\n",
                file.string().c_str(), std::chrono::duration<double>(Clock::now() - t0).count(),
                options.utf8 ? "UTF-8" : "ANSI", f.lines, f.texts);
    std::fflush(stdout);
  }

  // A fresh process measures, so its peak memory is the reader's own.
  const std::string self = std::filesystem::canonical(
#ifdef __linux__
      "/proc/self/exe"
#else
      argv[0]
#endif
  ).string();
  const std::string command =
      "\"" + self + "\" --measure \"" + file.string() + "\" " + std::to_string(entities);
  int rc = std::system(command.c_str());
  std::error_code ec;
  if (!keep) std::filesystem::remove_all(dir, ec);
  return rc == 0 ? 0 : 1;
}
