// Reading the host's exchange file: its bytes in UTF-8, whatever the file's
// encoding, then one line after the other to the record rules (Reader.h).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "exchange/AnsiLines.h"
#include "exchange/Reader.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "util/Files.h"

namespace {

using exchange::RecordReader;
using platform::LoneSurrogates;

// Calls each(line) for every line ended by an LF, a CR LF or the end of the
// text; a break at the very end adds no empty line. (A lone CR ends a line as
// well; the count ahead does without those.) Where the processor has SSE2
// (every x86-64 one), line feeds are found 64 bytes at a time: the lines are
// short, and a search for each costs more in starting than in searching.
template <typename F>
void ForEachLine(std::string_view text, F&& each) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const char* line = p;
  auto lineEndingAt = [&](const char* lf) {
    each(std::string_view(line, static_cast<size_t>(exchange::BeforeBreak(line, lf) - line)));
    line = lf + 1;
  };
#if defined(__SSE2__)
  const __m128i lineFeed = _mm_set1_epi8('\n');
  for (; end - p >= 64; p += 64) {
    uint64_t feeds = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed)));
      feeds |= static_cast<uint64_t>(mask) << (16 * k);
    }
    for (; feeds != 0; feeds &= feeds - 1) lineEndingAt(p + std::countr_zero(feeds));
  }
#endif
  while (p < end) {
    const auto* found = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (found == nullptr) break;
    lineEndingAt(found);
    p = found + 1;
  }
  if (line < end) lineEndingAt(end);
}

// A text in the ANSI code page in UTF-8, or nothing when the code page
// cannot be converted.
std::optional<std::string> AnsiTextToUtf8(std::string_view bytes) {
  const std::optional<std::u16string> text = platform::ConvertFromAnsi(bytes);
  if (!text) return std::nullopt;
  std::string out;
  platform::AppendUtf8(*text, out, LoneSurrogates::Keep);
  return out;
}

// The ANSI code page in UTF-8, converted a piece of whole lines at a time.
// Nothing when the code page cannot be converted.
std::optional<std::string> AnsiToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (size_t pos = 0, cut = 0; pos < bytes.size(); pos = cut) {
    cut = exchange::EndOfPiece(bytes, pos);
    const std::optional<std::string> text = AnsiTextToUtf8(bytes.substr(pos, cut - pos));
    if (!text) return std::nullopt;
    out += *text;
  }
  return out;
}

// False when the code page cannot be converted and the bytes need it: that
// shows at the first character to convert, as the converter knows no other
// failure.
bool AnsiCodePageReads(std::string_view bytes) {
  const char* const end = bytes.data() + bytes.size();
  const char* const first = exchange::FirstNonAscii(bytes.data(), end);
  if (first == end) return true;
  const auto* lf = static_cast<const char*>(std::memchr(first, '\n', static_cast<size_t>(end - first)));
  return AnsiTextToUtf8(std::string_view(first, static_cast<size_t>((lf != nullptr ? lf : end) - first))).has_value();
}

// Reads a file in a code page that keeps ASCII a piece of whole lines at a
// time, each piece brought to UTF-8 in the same memory: only the rest of a
// line from its first character beyond ASCII is converted (AnsiLines.h), the
// texts of a record. False when the code page cannot be converted after all.
bool ReadAnsiText(std::string_view bytes, RecordReader& reader) {
  if (exchange::FirstNonAscii(bytes.data(), bytes.data() + bytes.size()) == bytes.data() + bytes.size()) {
    reader.ReadText(bytes);  // ASCII alone is UTF-8 as it stands
    return true;
  }
  std::string piece;
  for (size_t pos = 0, cut = 0; pos < bytes.size(); pos = cut) {
    cut = exchange::EndOfPiece(bytes, pos);
    piece.clear();
    if (!exchange::AppendConvertedLines(bytes.substr(pos, cut - pos), AnsiTextToUtf8, piece)) return false;
    reader.ReadText(piece);
  }
  return true;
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

// The kind a record of a two-character keyword a, b would be stored as, or
// 0; `dimension` says whether a "msg" came before it.
int32_t KindOfKey(char a, char b, std::string_view record, bool dimension) {
  auto tokens = [record] { return static_cast<size_t>(std::count(record.begin(), record.end(), ' ')) + 1; };
  switch (a) {
    case 'c':
      switch (b) {
        case 'h': case 'v': case 'r': case 'o': case 'p': case 't': case 'k': case 'z': case '2': return kKindText;
        case 's': return dimension ? kKindDim : kKindText;
        case 'i': {
          const size_t n = tokens();
          return n == 4 ? kKindCircle : n >= 8 ? kKindArc : 0;
        }
        default: return 0;
      }
    case 'p': {
      if (b != 't') return 0;
      const size_t n = tokens();
      return n == 3 ? kKindPoint : n >= 6 ? kKindMark : 0;
    }
    case 'B': return b == 'L' ? kKindBlock : 0;
    case 's':
      switch (b) {
        case 'l': {
          const size_t n = tokens();
          return n == 5 ? kKindSolid2 : n == 7 ? kKindSolid3 : n >= 9 ? kKindSolid4 : 0;
        }
        case 'c': return kKindSolidC;
        case 'e': return kKindSolidE;
        case 'o': return kKindSolidO;
        case 'g': return kKindSolidG;
        default: return 0;
      }
    default: return 0;
  }
}

// The kind a record would be stored as, or 0; `dimension` follows "msg".
// The keyword is what comes before the first space, three characters at most.
int32_t CountedKind(std::string_view record, bool& dimension) {
  const char first = record[0];
  if (exchange::BeginsLikeNumber(first)) {
    return dimension ? 0 : kKindLine;  // nearly always four numbers: not worth counting them
  }
  const char second = record.size() > 1 ? record[1] : ' ';
  if (second == ' ') {  // a keyword of one character
    if (first == '#') dimension = false;
    return 0;
  }
  if (record.size() > 2 && record[2] != ' ') {  // of three
    if (record.substr(0, 3) == "msg") dimension = true;
    return 0;
  }
  if (first == 'p' && second == 'l') {
    dimension = false;
    return 0;
  }
  return KindOfKey(first, second, record, dimension);
}

RecordCounts CountRecords(std::string_view text) {
  RecordCounts c;
  bool dimension = false;
  ForEachLine(text, [&](std::string_view record) {
    if (record.empty()) return;
    if (record[0] == ' ' || record[0] == '\t') {
      const size_t at = record.find_first_not_of(" \t");
      if (at == std::string_view::npos) return;
      record.remove_prefix(at);
    }
    const int32_t kind = CountedKind(record, dimension);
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
  // The file is read where it lies, without copying it into new memory.
  std::optional<platform::FileView> file = platform::ViewFile(fn);
  if (!file) return false;
  const std::string_view bytes = file->Bytes();

  // UTF-16 and the ANSI code page become UTF-8 first, in one go; the texts
  // they give keep any lone surrogate, as a UTF-16 file may hold one.
  size_t mark = 0;
  const TextEncoding encoding = EncodingOf(bytes, mark);
  std::string transcoded;
  LoneSurrogates lone = LoneSurrogates::Keep;
  if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
    const String text = Utf16ToText(bytes.substr(mark), encoding == TextEncoding::Utf16LE);
    file.reset();
    transcoded = platform::EncodeUtf8(text, LoneSurrogates::Keep);
  } else if (encoding == TextEncoding::Ansi && platform::AnsiKeepsAscii()) {
    if (!AnsiCodePageReads(bytes)) return false;  // as a file that cannot be read
    // The records are counted on the file's own bytes: their keywords and
    // separators are the same ASCII bytes in the code page.
    ReserveForRecords(bytes);
    RecordReader reader(*this, lone);
    return ReadAnsiText(bytes, reader);
  } else if (encoding == TextEncoding::Ansi) {
    std::optional<std::string> utf8 = AnsiToUtf8(bytes);
    if (!utf8) return false;  // a code page that cannot be read: as a file that cannot be
    file.reset();
    transcoded = std::move(*utf8);
  } else {
    lone = LoneSurrogates::Replace;
    MojiCode = true;
  }
  const std::string_view text = file ? bytes.substr(mark) : std::string_view(transcoded);

  ReserveForRecords(text);
  RecordReader reader(*this, lone);
  reader.ReadText(text);
  return true;
}

void TJGdata::ReadTempLine(const String& s) {
  RecordReader(*this, LoneSurrogates::Keep).ReadLine(platform::EncodeUtf8(s, LoneSurrogates::Keep));
}
