// Reading the host's exchange file: its bytes in UTF-8, whatever the file's
// encoding, then one line after the other to the record rules (Reader.h).
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/Reader.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"

namespace {

using exchange::RecordReader;
using platform::LoneSurrogates;

// Calls each(line) for every line ended by an LF, a CR LF or the end of the
// text; a break at the very end adds no empty line. (A lone CR ends a line as
// well; the count ahead does without those.)
template <typename F>
void ForEachLine(std::string_view text, F&& each) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* const q = lf != nullptr ? lf : end;
    each(std::string_view(p, static_cast<size_t>(q > p && q[-1] == '\r' ? q - 1 - p : q - p)));
    p = q + 1;
  }
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The ANSI code page in UTF-8, converted a piece of whole lines at a time: a
// piece ends after a line break, where no double-byte character can be cut.
// Nothing when the code page cannot be converted.
std::optional<std::string> AnsiToUtf8(std::string_view bytes) {
  constexpr size_t kPiece = 64 * 1024;
  const bool keepsAscii = platform::AnsiKeepsAscii();
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t cut = bytes.size();
    if (cut - pos > kPiece) {
      cut = bytes.find_first_of("\r\n", pos + kPiece);
      cut = cut == std::string_view::npos ? bytes.size() : cut + 1;
    }
    const std::string_view piece = bytes.substr(pos, cut - pos);
    if (keepsAscii && IsAscii(piece)) {
      out += piece;
    } else {
      const std::optional<std::u16string> text = platform::ConvertFromAnsi(piece);
      if (!text) return std::nullopt;
      platform::AppendUtf8(*text, out, LoneSurrogates::Keep);
    }
    pos = cut;
  }
  return out;
}

// ---- Sizing the arrays ahead ----
// Growing an array by doubling touches its memory about twice over (every old
// copy, then the new one). Counting the entity records first lets each array
// be allocated once. The count looks only at each line's keyword and, where
// the token count tells kinds apart, at its number of spaces, which stands
// for the token count in the files the host writes; a count that comes out
// wrong only means that array grows as usual, or holds some unused room.
struct RecordCounts {
  std::array<size_t, 16> kind{};  // by kind code
  size_t all = 0;
};

size_t Spaces(std::string_view s) { return static_cast<size_t>(std::count(s.begin(), s.end(), ' ')); }

// The kind a record would be stored as, or 0; `dimension` follows "msg".
int32_t CountedKind(std::string_view record, bool& dimension) {
  const std::string_view key = record.substr(0, std::min(record.find(' '), size_t{3}));
  const char first = key[0];
  if ((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.') {
    return dimension ? 0 : kKindLine;  // nearly always four numbers: not worth counting them
  }
  if (key == "msg") {
    dimension = true;
    return 0;
  }
  if (key == "pl" || key == "#") {
    dimension = false;
    return 0;
  }
  if (key.size() != 2) return 0;
  if (key[0] == 'c' && std::string_view("hvsroptkz2").find(key[1]) != std::string_view::npos)
    return dimension && key == "cs" ? kKindDim : kKindText;
  const size_t n = Spaces(record) + 1;
  if (key == "ci") return n == 4 ? kKindCircle : n >= 8 ? kKindArc : 0;
  if (key == "pt") return n == 3 ? kKindPoint : n >= 6 ? kKindMark : 0;
  if (key == "BL") return kKindBlock;
  if (key == "sl") return n == 5 ? kKindSolid2 : n == 7 ? kKindSolid3 : n >= 9 ? kKindSolid4 : 0;
  if (key == "sc") return kKindSolidC;
  if (key == "se") return kKindSolidE;
  if (key == "so") return kKindSolidO;
  if (key == "sg") return kKindSolidG;
  return 0;
}

RecordCounts CountRecords(std::string_view text) {
  RecordCounts c;
  bool dimension = false;
  ForEachLine(text, [&](std::string_view record) {
    if (record.empty()) return;
    const char first = record[0];
    int32_t kind = 0;
    if ((first >= '0' && first <= '9') || first == '-') {
      kind = dimension ? 0 : kKindLine;  // the most common record, counted at a glance
    } else {
      const size_t at = record.find_first_not_of(" \t");
      if (at == std::string_view::npos) return;
      kind = CountedKind(record.substr(at), dimension);
    }
    if (kind == 0) return;
    ++c.kind[static_cast<size_t>(kind)];
    ++c.all;
    if (kind != kKindLine) dimension = false;
  });
  return c;
}

// Room for `more` entries after the first `count`, in blocks of 1000. A
// large array is about to be filled whole, so large pages serve it best: its
// room is made to fill whole large pages, which the system then also places
// on large-page boundaries. The first block is written as soon as the first
// record arrives, so it is mapped at once.
template <typename T>
void Reserve(std::vector<T>& arr, int32_t count, size_t more) {
  if (more == 0) return;
  size_t want = (static_cast<size_t>(count) + more + 999) / 1000 * 1000;
  if (want <= arr.capacity()) return;
  want = platform::BytesFillingLargePages(want * sizeof(T)) / sizeof(T);
  arr.reserve(want);
  platform::AdviseLargePages(arr.data(), arr.capacity() * sizeof(T));
  if (arr.size() < 1000) platform::MapForWriting(arr.data(), 1000 * sizeof(T));
}

}  // namespace

void TJGdata::ReserveForRecords(std::string_view text) {
  const RecordCounts counts = CountRecords(text);
  try {
    Reserve(EntNo, EntN, counts.all);
    Reserve(EntLine, EntLineN, counts.kind[kKindLine]);
    Reserve(EntCirc, EntCircN, counts.kind[kKindCircle]);
    Reserve(EntArc, EntArcN, counts.kind[kKindArc]);
    Reserve(EntText, EntTextN, counts.kind[kKindText]);
    Reserve(EntPnt, EntPntN, counts.kind[kKindPoint]);
    Reserve(EntMark, EntMarkN, counts.kind[kKindMark]);
    Reserve(EntDim, EntDimN, counts.kind[kKindDim]);
    Reserve(EntBlk, EntBlkN, counts.kind[kKindBlock]);
    Reserve(EntSld2, EntSld2N, counts.kind[kKindSolid2]);
    Reserve(EntSld3, EntSld3N, counts.kind[kKindSolid3]);
    Reserve(EntSld4, EntSld4N, counts.kind[kKindSolid4]);
    Reserve(EntSldC, EntSldCN, counts.kind[kKindSolidC]);
    Reserve(EntSldE, EntSldEN, counts.kind[kKindSolidE]);
    Reserve(EntSldO, EntSldON, counts.kind[kKindSolidO]);
    Reserve(EntSldG, EntSldGN, counts.kind[kKindSolidG]);
  } catch (const std::bad_alloc&) {
    // The room only saves copying; without it the arrays grow as usual.
  }
}

bool TJGdata::OpenTempFile(const String& fn) {
  MojiCode = false;
  if (!FileFound(fn)) return false;
  std::optional<std::string> bytes = platform::ReadFileBytes(fn);
  if (!bytes) return false;

  // UTF-16 and the ANSI code page become UTF-8 first, in one go; the texts
  // they give keep any lone surrogate, as a UTF-16 file may hold one.
  size_t mark = 0;
  const TextEncoding encoding = EncodingOf(*bytes, mark);
  std::string transcoded;
  LoneSurrogates lone = LoneSurrogates::Keep;
  if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
    const String text = Utf16ToText(std::string_view(*bytes).substr(mark), encoding == TextEncoding::Utf16LE);
    bytes.reset();
    transcoded = platform::EncodeUtf8(text, LoneSurrogates::Keep);
  } else if (encoding == TextEncoding::Ansi) {
    std::optional<std::string> utf8 = AnsiToUtf8(*bytes);
    if (!utf8) return false;  // a code page that cannot be read: as a file that cannot be
    bytes.reset();
    transcoded = std::move(*utf8);
  } else {
    lone = LoneSurrogates::Replace;
    MojiCode = true;
  }
  const std::string_view text = bytes ? std::string_view(*bytes).substr(mark) : std::string_view(transcoded);

  ReserveForRecords(text);
  RecordReader reader(*this, lone);
  reader.ReadText(text);
  return true;
}

void TJGdata::ReadTempLine(const String& s) {
  RecordReader(*this, LoneSurrogates::Keep).ReadLine(platform::EncodeUtf8(s, LoneSurrogates::Keep));
}
