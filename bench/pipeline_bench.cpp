// A whole headless exchange on a large file: reading it (OpenTempFile),
// re-sending every entity (S_EntAll, S_EntAllp) and writing the answer
// (SaveTempFile), each set against the floor of reading the file's bytes and
// splitting them into lines, with the memory the store needs.
//
//   cmake -S . -B build/perf -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build/perf -j2 pipeline_bench
//   build/perf/bench/pipeline_bench [ENTITIES] [--ansi] [--host] [--keep]
//
// Writes a mixed exchange file of ENTITIES entities (default one million;
// UTF-8 with a byte-order mark, or the ANSI code page with --ansi) into a
// temporary folder: the project's own benchmark file, or with --host one
// shaped like the files the host writes (HostShapedFileGenerator.h: numbers
// of 15 to 17 digits, a third of the records Japanese texts) and measures in a fresh process, so that the peak memory is
// the exchange's and not the generator's. That process first runs the whole
// exchange once untimed, taking the peak resident size after the read and
// after the write; then the measurements alternate six times, S_EntAll and
// S_EntAllp taking turns at going first, and each figure is the best of its
// runs (the machine is shared and noisy, and the first touch of new memory is
// slow, so single runs say little).
//   floor       reading the file's bytes and splitting them into lines;
//   fresh       writing as many bytes as the store holds into new memory,
//               which no reader avoids: floor / (floor + fresh) is the most
//               a reader's share of the floor can be;
//   read        OpenTempFile into a new store;
//   S_EntAll    re-sending every stored entity, from an empty buffer;
//   S_EntAllp   the same, with polylines sent as polylines;
//   save        SaveTempFile of what S_EntAll sent;
//   whole       OpenTempFile, S_Init, S_EntAll and SaveTempFile in one go.
// MB is 10^6 bytes: of the exchange file, except for save, which counts the
// answer it writes. The store's own bytes are its records as counted (count x
// record size for every entity array and the drawing order) plus the
// characters of the texts that live outside their records; neither the unused
// tail of the arrays nor the command buffer counts.
// Then the floor, the read and the whole exchange again, each in processes of
// their own that do nothing else, as the tool does one exchange a process:
// there every byte written into memory is written into memory new to the
// process, while the runs above find memory the earlier runs gave back.
// Last, whole headless runs "1" of the tool on the example exchange file
// against a program of the same build that makes exactly the run's
// file-system calls (bench/StartupRuns.h), and then every figure of the
// exchange's aims in one table, with the aims beside them.
// The aims differ by file: the host-shaped file has aims of its own.
// --keep leaves the file in place for a profiler; measure it again with
//   pipeline_bench --measure FILE ENTITIES [host]
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "ExchangeFileGenerator.h"
#include "FirstBlocks.h"
#include "HostShapedFileGenerator.h"
#include "PeakMemory.h"
#ifdef KORVEL_EXE
#include "StartupRuns.h"
#endif
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "util/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

using korvel_bench::PeakBytes;

// The characters of a text that do not fit inside the string object itself.
double TextBytes(const String& s) {
  const auto* chars = reinterpret_cast<const char*>(s.data());
  const auto* self = reinterpret_cast<const char*>(&s);
  const bool inside = chars >= self && chars < self + sizeof s;
  return inside ? 0.0 : static_cast<double>((s.size() + 1) * sizeof(char16_t));
}

template <typename T>
double RecordBytes(const std::vector<T>&, int32_t count) {
  return static_cast<double>(count) * static_cast<double>(sizeof(T));
}

double StoreBytes(const TJGdata& g) {
  double b = RecordBytes(g.EntNo, g.EntN) + RecordBytes(g.EntLine, g.EntLineN) + RecordBytes(g.EntCirc, g.EntCircN) +
             RecordBytes(g.EntArc, g.EntArcN) + RecordBytes(g.EntText, g.EntTextN) +
             RecordBytes(g.EntPnt, g.EntPntN) + RecordBytes(g.EntMark, g.EntMarkN) +
             RecordBytes(g.EntDim, g.EntDimN) + RecordBytes(g.EntBlk, g.EntBlkN) +
             RecordBytes(g.EntSld2, g.EntSld2N) + RecordBytes(g.EntSld3, g.EntSld3N) +
             RecordBytes(g.EntSld4, g.EntSld4N) + RecordBytes(g.EntSldC, g.EntSldCN) +
             RecordBytes(g.EntSldE, g.EntSldEN) + RecordBytes(g.EntSldO, g.EntSldON) +
             RecordBytes(g.EntSldG, g.EntSldGN);
  for (int32_t i = 0; i < g.EntTextN; ++i) {
    const TJwwEntText& t = g.EntText[static_cast<size_t>(i)];
    b += TextBytes(t.fo) + TextBytes(t.st);
  }
  for (int32_t i = 0; i < g.EntDimN; ++i) {
    const TJwwEntText& t = g.EntDim[static_cast<size_t>(i)].txt;
    b += TextBytes(t.fo) + TextBytes(t.st);
  }
  for (int32_t i = 0; i < g.EntBlkN; ++i) b += TextBytes(g.EntBlk[static_cast<size_t>(i)].nam);
  return b;
}

int32_t CurvesOf(const TJGdata& g) {
  int32_t h = 0;
  for (int32_t i = 0; i < g.EntLineN; ++i) h = std::max(h, g.EntLine[static_cast<size_t>(i)].CrvNo);
  return h;
}

// Calls `line` for each line of `text`, split at CR LF, lone CR and lone LF.
template <typename F>
void ForEachLine(std::string_view text, F&& line) {
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      line(text.substr(start, i - start));
      if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < n) line(text.substr(start));
}

void ReSendAll(TJGdata& g) { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1); }
void ReSendAllp(TJGdata& g) { g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1); }

// An empty buffer and a fresh writer state, as after reading.
void ResetWriter(TJGdata& g) {
  g.StopJwwGaibu();
  g.S_Init();
}

// The floor: the file's bytes read and split into lines. False when the
// file cannot be read.
bool ReadAndSplit(const String& path, uint64_t& sink) {
  std::optional<std::string> data = platform::ReadFileBytes(path);
  if (!data) return false;
  ForEachLine(std::string_view(*data), [&](std::string_view l) { sink += l.size() + 1; });
  return true;
}

void WholeExchange(TJGdata& g, const String& path, const String& answer) {
  g.OpenTempFile(path);
  g.S_Init();
  ReSendAll(g);
  g.SaveTempFile(answer);
}

// One of the floor, the read and the whole exchange, timed in this process,
// which has done nothing before it: as the tool runs, one exchange a process,
// every byte it writes into memory new to it. As in the rounds of Measure,
// the store is destroyed outside the clock. The seconds go to `out`.
int MeasureOnce(std::string_view kind, const std::string& file, const std::string& out) {
  const String path = Utf8ToText(file);
  const String answer = (std::filesystem::path(file).parent_path() / "answer" / "JWC_TEMP.TXT").u16string();
  uint64_t sink = 0;
  double seconds = 0;
  if (kind == "floor") {
    const auto t0 = Clock::now();
    if (!ReadAndSplit(path, sink)) return 2;
    seconds = SecondsSince(t0);
  } else {
    TJGdata g;
    const auto t0 = Clock::now();
    if (kind == "whole") WholeExchange(g, path, answer);
    else g.OpenTempFile(path);
    seconds = SecondsSince(t0);
    sink = static_cast<uint64_t>(g.EntN);
  }
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.9f\n", seconds);
  return sink != 0 && platform::WriteFileBytes(Utf8ToText(out), std::string(text, static_cast<size_t>(n))) ? 0 : 2;
}

struct FreshProcessFigures {
  double floor = 1e300, read = 1e300, whole = 1e300;  // best seconds
};

// The best of `runs` fresh processes for each kind, taking turns.
std::optional<FreshProcessFigures> MeasureInFreshProcesses(const std::string& self, const std::string& file,
                                                          int runs) {
  const std::string out = (std::filesystem::path(file).parent_path() / "once.txt").string();
  auto once = [&](const char* kind, double& best) {
    const std::string command = "\"" + self + "\" --once " + kind + " \"" + file + "\" \"" + out + "\"";
    if (std::system(command.c_str()) != 0) return false;
    const std::optional<std::string> text = platform::ReadFileBytes(Utf8ToText(out));
    if (!text) return false;
    best = std::min(best, std::strtod(text->c_str(), nullptr));
    return true;
  };
  FreshProcessFigures f;
  for (int r = 0; r < runs; ++r)
    if (!once("floor", f.floor) || !once("read", f.read) || !once("whole", f.whole)) return std::nullopt;
  return f;
}

void PrintMemory(const char* what, double peak, double fileBytes, double storeBytes, double entities) {
  const double bound = fileBytes + 2 * storeBytes;
  std::printf("%-16s%8.1f MB   %.1f bytes per entity   peak <= file + 2 x store: %s (%.1f MB <= %.1f MB)\n", what,
              peak / 1e6, peak / entities, peak <= bound ? "yes" : "no", peak / 1e6, bound / 1e6);
}

int Measure(const std::string& self, const std::string& file, int64_t entities, bool hostShaped) {
  const String path = Utf8ToText(file);
  const std::filesystem::path answerDir = std::filesystem::path(file).parent_path() / "answer";
  std::filesystem::create_directories(answerDir);
  const String answer = (answerDir / "JWC_TEMP.TXT").u16string();
  const double fileBytes = static_cast<double>(std::filesystem::file_size(file));
  const double fileMB = fileBytes / 1e6;
  uint64_t sink = 0;

  // The whole exchange once, untimed: its peaks are the exchange's own, and
  // the memory it touched is warm for every run after it.
  double storeBytes = 0, peakRead = 0, peakWhole = 0, answerMB = 0;
  int32_t stored = 0, curves = 0;
  {
    TJGdata g;
    g.OpenTempFile(path);
    peakRead = PeakBytes();
    storeBytes = StoreBytes(g);
    stored = g.EntN;
    curves = CurvesOf(g);
    g.S_Init();
    ReSendAll(g);
    g.SaveTempFile(answer);
    peakWhole = PeakBytes();
    answerMB = static_cast<double>(std::filesystem::file_size(answerDir / "JWC_TEMP.TXT")) / 1e6;
  }
  if (stored != entities) {
    std::fprintf(stderr, "the reader stored %d entities, expected %" PRId64 "\n", stored, entities);
    return 1;
  }

  double floorS = 1e300, freshS = 1e300, readS = 1e300, allS = 1e300, allpS = 1e300, saveS = 1e300, wholeS = 1e300;
  int32_t linesAll = 0, linesAllp = 0;
  for (int r = 0; r < 6; ++r) {
    {
      const auto t0 = Clock::now();
      if (!ReadAndSplit(path, sink)) return 2;
      floorS = std::min(floorS, SecondsSince(t0));
    }
    {
      // Any reader writes the store's bytes into memory it has just been
      // given (here taken from the system in large pages, as the store's
      // large arrays are): with the floor, what no reader can go below.
      const size_t n = static_cast<size_t>(storeBytes);
      const auto t0 = Clock::now();
      platform::MemoryBlock block;
      if (!platform::ResizeBlock(block, n)) return 2;
      std::memset(block.data, 1, n);
      freshS = std::min(freshS, SecondsSince(t0));
      sink += static_cast<const unsigned char*>(block.data)[n / 2];
      platform::FreeBlock(block);
    }
    {
      // Only the work is timed; the store is destroyed outside the clock.
      TJGdata g;
      auto t0 = Clock::now();
      g.OpenTempFile(path);
      readS = std::min(readS, SecondsSince(t0));

      auto reSendAllp = [&] {
        ResetWriter(g);
        const auto t1 = Clock::now();
        ReSendAllp(g);
        allpS = std::min(allpS, SecondsSince(t1));
        linesAllp = g.t_MemN;
      };
      // The first re-send after a read finds memory in another state than
      // the second: each of the two goes first in every other round.
      if (r % 2 == 0) reSendAllp();

      ResetWriter(g);
      t0 = Clock::now();
      ReSendAll(g);
      allS = std::min(allS, SecondsSince(t0));
      linesAll = g.t_MemN;

      t0 = Clock::now();
      g.SaveTempFile(answer);
      saveS = std::min(saveS, SecondsSince(t0));
      if (r % 2 != 0) reSendAllp();
    }
    {
      TJGdata g;
      const auto t0 = Clock::now();
      WholeExchange(g, path, answer);
      wholeS = std::min(wholeS, SecondsSince(t0));
    }
  }

  const double e = static_cast<double>(entities);
  std::printf("file            %8.1f MB   %" PRId64 " entities, %d polylines\n", fileMB, entities, curves);
  std::printf("floor           %8.1f MB/s   %.3f s   (read the bytes, split into lines)\n", fileMB / floorS, floorS);
  std::printf("OpenTempFile    %8.1f MB/s   %.2f M entities/s   %.3f s   %.3f of the floor\n", fileMB / readS,
              e / readS / 1e6, readS, floorS / readS);
  std::printf("S_EntAll        %8.3f s   %.2f M entities/s   %d lines\n", allS, e / allS / 1e6, linesAll);
  std::printf("S_EntAllp       %8.3f s   %.2f M entities/s   %d lines   %.2f x S_EntAll\n", allpS,
              e / allpS / 1e6, linesAllp, allpS / allS);
  std::printf("SaveTempFile    %8.1f MB/s   %.3f s   (%.1f MB answer)\n", answerMB / saveS, saveS, answerMB);
  std::printf("whole exchange  %8.1f MB/s   %.2f M entities/s   %.3f s   %.3f of the floor\n", fileMB / wholeS,
              e / wholeS / 1e6, wholeS, floorS / wholeS);
  std::printf("store's own     %8.1f MB   %.1f bytes per entity\n", storeBytes / 1e6, storeBytes / e);
  std::printf("fresh memory    %8.3f s   to write the store's bytes into new memory; a reader that only read the "
              "bytes, split the lines and wrote the store would reach %.3f of the floor\n",
              freshS, floorS / (floorS + freshS));
  if (peakRead > 0) {
    PrintMemory("peak after read", peakRead, fileBytes, storeBytes, e);
    PrintMemory("peak after write", peakWhole, fileBytes, storeBytes, e);
  } else {
    std::printf("peak memory     n/a on this platform\n");
  }
  const std::optional<FreshProcessFigures> fresh = MeasureInFreshProcesses(self, file, 5);
  if (!fresh) return 2;
  std::printf("in fresh processes, one exchange each, as the tool runs (best of 5):\n");
  std::printf("  floor         %8.1f MB/s   %.3f s\n", fileMB / fresh->floor, fresh->floor);
  std::printf("  OpenTempFile  %8.1f MB/s   %.3f s   %.3f of the floor\n", fileMB / fresh->read, fresh->read,
              fresh->floor / fresh->read);
  std::printf("  whole exchange%8.1f MB/s   %.3f s   %.3f of the floor\n", fileMB / fresh->whole, fresh->whole,
              fresh->floor / fresh->whole);
  std::error_code ec;
  std::filesystem::remove_all(answerDir, ec);

  double startupRatio = 0;
#ifdef KORVEL_EXE
  // The start of a headless run does not depend on the file.
  if (!hostShaped) {
    const std::vector<size_t> blocks =
        korvel_bench::FirstBlockBytes(Utf8ToText(std::string(KORVEL_EXAMPLES) + "/JWC_TEMP.TXT"));
    const korvel_bench::StartupFigures sf = korvel_bench::MeasureStartup(KORVEL_EXE, KORVEL_FILE_CALLS_EXE,
                                                                         KORVEL_TRIVIAL_EXE, KORVEL_EXAMPLES, 300, blocks);
    startupRatio = sf.run / sf.fileCalls;
    std::printf("headless run \"1\" %8.1f us   its file-system calls alone %.1f us   empty program %.1f us   "
                "(medians of 300)\n",
                sf.run * 1e6, sf.fileCalls * 1e6, sf.empty * 1e6);
    std::printf("                 the file-system calls and the store's first blocks for the example (%.1f KB of new "
                "memory) %.1f us: %.2f x the calls alone\n",
                sf.firstBlockBytes / 1e3, sf.fileCallsAndBlocks * 1e6, sf.fileCallsAndBlocks / sf.fileCalls);
  }
#endif

  const double floorMBs = fileMB / floorS;
  const double bound = fileBytes + 2 * storeBytes;
  auto row = [](const char* figure, const std::string& measured, const char* aim, bool met) {
    std::printf("%-44s %14s   %-24s %s\n", figure, measured.c_str(), aim, met ? "met" : "NOT MET");
  };
  auto fmt = [](const char* f, double v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return std::string(b);
  };
  std::printf("\n%-44s %14s   %-24s\n", "figure", "measured", "aim");
  if (hostShaped) {
    // The host's own files: long numbers, many texts.
    row("OpenTempFile, share of the floor's MB/s", fmt("%.3f", floorS / readS), ">= 0.15", floorS / readS >= 0.15);
    row("whole exchange, share of the floor", fmt("%.3f", floorS / wholeS), ">= 0.08", floorS / wholeS >= 0.08);
    if (peakWhole > 0)
      row("peak memory after the write", fmt("%.1f MB", peakWhole / 1e6),
          fmt("<= %.1f MB (file + 2 x store)", bound / 1e6).c_str(), peakWhole <= bound);
    return sink == 0 ? 1 : 0;
  }
  row("OpenTempFile, share of the floor's MB/s", fmt("%.3f", floorS / readS), ">= 0.5", floorS / readS >= 0.5);
  row("S_EntAll, entities per second", fmt("%.2f M", e / allS / 1e6), ">= 10 M", e / allS >= 10e6);
  row("SaveTempFile, share of the floor's MB/s", fmt("%.3f", answerMB / saveS / floorMBs), ">= 0.5",
      answerMB / saveS / floorMBs >= 0.5);
  row("whole exchange, share of the floor", fmt("%.3f", floorS / wholeS), ">= 0.25", floorS / wholeS >= 0.25);
  if (peakWhole > 0)
    row("peak memory after the write", fmt("%.1f MB", peakWhole / 1e6),
        fmt("<= %.1f MB (file + 2 x store)", bound / 1e6).c_str(), peakWhole <= bound);
  row("S_EntAllp / S_EntAll", fmt("%.2f", allpS / allS), "<= 1.1", allpS / allS <= 1.1);
  if (startupRatio > 0)
    row("headless run \"1\" / its file-system calls", fmt("%.2f", startupRatio), "<= 1.2", startupRatio <= 1.2);
  return sink == 0 ? 1 : 0;
}

std::string SelfPath([[maybe_unused]] const char* argv0) {
  return std::filesystem::canonical(
#ifdef __linux__
             "/proc/self/exe"
#else
             argv0
#endif
             )
      .string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::string_view(argv[1]) == "--once") return MeasureOnce(argv[2], argv[3], argv[4]);
  if (argc >= 4 && std::string_view(argv[1]) == "--measure")
    return Measure(SelfPath(argv[0]), argv[2], std::strtoll(argv[3], nullptr, 10),
                   argc >= 5 && std::string_view(argv[4]) == "host");

  korvel_bench::ExchangeFileOptions options;
  bool keep = false, host = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--ansi") options.utf8 = false;
    else if (a == "--keep") keep = true;
    else if (a == "--host") host = true;
    else options.entities = std::max<int64_t>(1, std::strtoll(argv[i], nullptr, 10));
  }

  std::random_device rd;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvel-pipeline-bench-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "JWC_TEMP.TXT";
  int64_t entities = 0;
  {
    korvel_bench::ExchangeFile f =
        host ? korvel_bench::GenerateHostShapedFile(options) : korvel_bench::GenerateExchangeFile(options);
    entities = f.entities;
    if (!platform::WriteFileBytes(file.u16string(), f.bytes)) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("generated %s (%s%s)\n", file.string().c_str(), host ? "shaped like the host's, " : "",
                options.utf8 ? "UTF-8" : "ANSI code page");
    std::fflush(stdout);
  }

  // A fresh process measures, so its peak memory is the exchange's own.
  const std::string self = SelfPath(argv[0]);
  const std::string command = "\"" + self + "\" --measure \"" + file.string() + "\" " + std::to_string(entities) +
                              (host ? " host" : "");
  const int rc = std::system(command.c_str());
  std::error_code ec;
  if (!keep) std::filesystem::remove_all(dir, ec);
  return rc == 0 ? 0 : 1;
}
