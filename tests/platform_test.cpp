// The operating-system services under the portable core: the executable's own
// path, files by UTF-16 names, the replace-when-complete write, and the ANSI
// code page in which answers go back to a host that wrote no byte-order mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.h"
#include "platform/Platform.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Listing(const fs::path& dir) {
  std::vector<fs::path> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Restores the working directory however the test ends.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
  ~ScopedWorkingDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

TEST(ExecutablePath, NamesThisProgramWhateverTheWorkingDirectory) {
  platform::Path before = platform::ExecutablePath();
  fs::path exe(before);
  EXPECT_TRUE(exe.is_absolute()) << exe;
  EXPECT_EQ(exe.stem(), "korvel_tests");
  EXPECT_TRUE(platform::IsRegularFile(before));

  TempDir elsewhere;
  ScopedWorkingDirectory cd(elsewhere.path());
  EXPECT_EQ(platform::ExecutablePath(), before);
}

TEST(Files, UnicodeNamesReachTheFileSystemUnchanged) {
  TempDir dir;
  // A kanji name and a character beyond U+FFFF, which UTF-16 holds as a pair.
  const std::u16string name = u"\u56F3\u9762\U0001F4D0.txt";
  platform::Path path = dir.Text("") + name;
  ASSERT_TRUE(platform::WriteFileBytes(path, "abc"));
  EXPECT_EQ(Listing(dir.path()), std::vector<fs::path>{fs::path(name)});
  EXPECT_TRUE(platform::IsRegularFile(path));
  EXPECT_EQ(platform::ReadFileBytes(path), std::optional<std::string>("abc"));
  EXPECT_TRUE(platform::RemoveFile(path));
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_FALSE(platform::IsRegularFile(path));
}

TEST(Files, FoldersAndMissingFilesAreNoFiles) {
  TempDir dir;
  fs::create_directory(dir / "folder");
  WriteBytes(dir / "folder" / "inside.txt", "x");
  EXPECT_FALSE(platform::IsRegularFile(dir.Text("folder")));
  EXPECT_FALSE(platform::IsRegularFile(dir.Text("missing.txt")));
  EXPECT_FALSE(platform::ReadFileBytes(dir.Text("folder")).has_value());
  EXPECT_FALSE(platform::ReadFileBytes(dir.Text("missing.txt")).has_value());
  EXPECT_FALSE(platform::RemoveFile(dir.Text("missing.txt")));
  EXPECT_FALSE(platform::RemoveFile(dir.Text("folder")));
  EXPECT_TRUE(fs::exists(dir / "folder" / "inside.txt"));
  EXPECT_FALSE(platform::WriteFileBytes(dir.Text("missing/new.txt"), "x"));
  EXPECT_FALSE(fs::exists(dir / "missing"));
  // Writing truncates what was there before.
  WriteBytes(dir / "old.txt", "a longer old content");
  ASSERT_TRUE(platform::WriteFileBytes(dir.Text("old.txt"), "new"));
  EXPECT_EQ(ReadBytes(dir / "old.txt"), "new");
  ASSERT_TRUE(platform::WriteFileBytes(dir.Text("old.txt"), ""));
  EXPECT_EQ(fs::file_size(dir / "old.txt"), 0u);
}

#ifndef _WIN32
TEST(Files, ALinkCountsByItsTarget) {
  TempDir dir;
  WriteBytes(dir / "target.txt", "x");
  fs::create_symlink(dir / "target.txt", dir / "link.txt");
  fs::create_symlink(dir / "gone.txt", dir / "dangling.txt");
  fs::create_directory_symlink(dir.path(), dir / "folder-link");
  EXPECT_TRUE(platform::IsRegularFile(dir.Text("link.txt")));
  EXPECT_FALSE(platform::IsRegularFile(dir.Text("dangling.txt")));
  EXPECT_FALSE(platform::IsRegularFile(dir.Text("folder-link")));
}
#endif

#ifdef __linux__
constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

// Whether every mapping of this process that overlaps [begin, end) is
// advised to take large pages ("hg" among its flags in /proc/self/smaps).
bool AdvisedForLargePages(uintptr_t begin, uintptr_t end) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool overlaps = false, all = true;
  while (std::getline(smaps, line)) {
    uintptr_t from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &from, &to) == 2 && line.find(' ') > line.find('-')) {
      overlaps = from < end && to > begin;
    } else if (overlaps && line.rfind("VmFlags:", 0) == 0) {
      all = all && line.find(" hg") != std::string::npos;
    }
  }
  return all;
}

// A store's array is sized to fill whole large pages and then holds a whole
// number of entries, a little less: its last large page is its own all the
// same, and left out it would be mapped a small page at a time.
TEST(LargePages, AnArraySizedToFillLargePagesIsAdvisedToItsLastByte) {
  if (!fs::exists("/sys/kernel/mm/transparent_hugepage/enabled")) GTEST_SKIP() << "this system has no large pages";
  for (const size_t want : {size_t{1} << 20, (size_t{3} << 20) + 12345, size_t{6} << 20}) {
    for (const size_t entry : {size_t{8}, size_t{48}, size_t{160}}) {
      const size_t bytes = platform::BytesFillingLargePages(want) / entry * entry;
      ASSERT_GE(bytes, want - want % entry);
      // Placed as the heap places a large block it maps for itself: just
      // after its header, at the start of a large page.
      const size_t room = bytes + 3 * kLargePage;
      void* const mapped = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      ASSERT_NE(mapped, MAP_FAILED);
      const uintptr_t boundary = (reinterpret_cast<uintptr_t>(mapped) + kLargePage - 1) / kLargePage * kLargePage;
      const uintptr_t at = boundary + 16;
      platform::AdviseLargePages(reinterpret_cast<void*>(at), bytes);
      EXPECT_TRUE(AdvisedForLargePages(boundary, at + bytes)) << want << " bytes wanted, entries of " << entry;
      munmap(mapped, room);
    }
  }
}
#endif

TEST(ReplaceFileBytes, ReplacesOnlyOnceTheNewBytesAreComplete) {
  TempDir dir;
  WriteBytes(dir / "korvel.dat", "old");
  ASSERT_EQ(platform::ReplaceFileBytes(dir.Text("korvel.dat"), "new settings"), platform::WriteResult::Written);
  EXPECT_EQ(ReadBytes(dir / "korvel.dat"), "new settings");
  EXPECT_EQ(Listing(dir.path()), std::vector<fs::path>{"korvel.dat"});

  // The new bytes cannot be written beside the file: the old one stays.
  fs::create_directory(dir / "korvel.dat.new");
  EXPECT_NE(platform::ReplaceFileBytes(dir.Text("korvel.dat"), "lost"), platform::WriteResult::Written);
  EXPECT_EQ(ReadBytes(dir / "korvel.dat"), "new settings");
  fs::remove(dir / "korvel.dat.new");

  // The finished file cannot take the place of a folder: nothing is left over.
  fs::create_directory(dir / "folder");
  WriteBytes(dir / "folder" / "inside.txt", "x");
  EXPECT_NE(platform::ReplaceFileBytes(dir.Text("folder"), "lost"), platform::WriteResult::Written);
  EXPECT_EQ(Listing(dir.path()), (std::vector<fs::path>{"folder", "korvel.dat"}));
  EXPECT_EQ(ReadBytes(dir / "folder" / "inside.txt"), "x");

  EXPECT_NE(platform::ReplaceFileBytes(dir.Text("missing/korvel.dat"), "x"), platform::WriteResult::Written);
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A file seen in place holds exactly its bytes, at every size around a page
// (where a mapping ends), and survives being moved; what cannot be read is
// nothing.
TEST(ViewFile, HoldsTheFilesBytesAtEverySize) {
  TempDir dir;
  for (size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{65536 * 3 + 7}}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    WriteBytes(dir / "JWC_TEMP.TXT", bytes);
    std::optional<platform::FileView> view = platform::ViewFile(dir.Text("JWC_TEMP.TXT"));
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(view->Bytes() == bytes);
    platform::FileView moved = std::move(*view);
    view.reset();
    EXPECT_TRUE(moved.Bytes() == bytes);
  }
  EXPECT_FALSE(platform::ViewFile(dir.Text("missing.txt")).has_value());
  EXPECT_FALSE(platform::ViewFile(dir.path().u16string()).has_value()) << "a folder is no file";
}

TEST(WriteFileInPieces, WritesThePiecesInOrderAndStopsAtAnEmptyOne) {
  TempDir dir;
  int call = 0;
  ASSERT_TRUE(platform::WriteFileInPieces(dir.Text("a.txt"), [&](std::string& piece) {
    EXPECT_TRUE(piece.empty());
    if (call < 3) piece = std::string(static_cast<size_t>(70000 * call + 1), static_cast<char>('a' + call));
    ++call;
    return true;
  }));
  EXPECT_EQ(call, 4);
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "a" + std::string(70001, 'b') + std::string(140001, 'c'));

  // A piece that cannot be made: false, and no more pieces asked for.
  call = 0;
  EXPECT_FALSE(platform::WriteFileInPieces(dir.Text("b.txt"), [&](std::string& piece) {
    piece = "x";
    return ++call < 2;
  }));
  EXPECT_EQ(call, 2);
  EXPECT_FALSE(platform::WriteFileInPieces(dir.Text("missing/c.txt"), [](std::string&) { return true; }));
}

// The answer's ANSI encoding is the system's; these expectations hold where it
// is the Japanese code page, as on the host's systems (the POSIX build stands
// in with CP932; under Wine, LANG=ja_JP.UTF-8 gives 932).
bool AnsiIsJapanese() {
#ifdef _WIN32
  return GetACP() == 932;
#else
  return true;
#endif
}

TEST(AnsiCodePage, JapaneseTextConvertsBothWays) {
  if (!AnsiIsJapanese()) GTEST_SKIP() << "the ANSI code page is not 932";
  EXPECT_FALSE(platform::AnsiIsUtf8());
  struct Case {
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {u"\u3042", "\x82\xA0"},                                      // hiragana a
      {u"\uFF5E", "\x81\x60"},                                      // full-width tilde
      {u"\uFF71", "\xB1"},                                          // half-width katakana a: one byte
      {u"lg0 \u901A\u308A\u82AF", "lg0 \x92\xCA\x82\xE8\x90" "c"}, // ASCII passes as it is
      {u"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::TextToAnsi(c.text), c.bytes);
    EXPECT_EQ(platform::AnsiToText(c.bytes), c.text);
  }
}

TEST(AnsiCodePage, WhatTheCodePageLacksBecomesItsDefaultCharacter) {
  if (!AnsiIsJapanese()) GTEST_SKIP() << "the ANSI code page is not 932";
  // No look-alikes: an accented letter is not turned into a plain one.
  EXPECT_EQ(platform::TextToAnsi(u"a\u00E9b"), "a?b");
  EXPECT_EQ(platform::TextToAnsi(u"\u3042\u0E01\u3042"), "\x82\xA0?\x82\xA0");
}

}  // namespace
