// Converting only the parts of lines that are not ASCII (AnsiLines.h).
#include "exchange/AnsiLines.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace exchange {

// Eight bytes at a time, as most of a line is ASCII.
const char* FirstNonAscii(const char* p, const char* end) {
  for (; end - p >= 8; p += 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if (w & 0x8080808080808080ull) break;
  }
  while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
  return p;
}

// The rest of a line from its first byte that is not ASCII through its line
// feed (or the end of the text).
struct LineRest {
  const char* begin;
  const char* end;
};

size_t EndOfPiece(std::string_view text, size_t from) {
  constexpr size_t kPiece = 64 * 1024;
  if (text.size() - from <= kPiece) return text.size();
  const size_t cut = text.find_first_of("\r\n", from + kPiece);
  if (cut == std::string_view::npos) return text.size();
  return text[cut] == '\r' && cut + 1 < text.size() && text[cut + 1] == '\n' ? cut + 2 : cut + 1;
}

namespace {

void AppendRange(std::string& out, const char* begin, const char* end) {
  out.append(begin, static_cast<size_t>(end - begin));
}

// The rests of the lines of `lines` that have one, in order. The lines of
// ASCII alone between them are passed over eight bytes at a time.
std::vector<LineRest> LineRests(std::string_view lines) {
  std::vector<LineRest> rests;
  const char* p = lines.data();
  const char* const end = p + lines.size();
  // p is always at the start of a line: the first byte beyond ASCII from
  // there on is the first of its own line.
  for (;;) {
    const char* const rest = FirstNonAscii(p, end);
    if (rest == end) break;
    const auto* lf = static_cast<const char*>(std::memchr(rest, '\n', static_cast<size_t>(end - rest)));
    p = lf != nullptr ? lf + 1 : end;
    rests.push_back(LineRest{rest, p});
  }
  return rests;
}

}  // namespace

bool AppendConvertedLines(std::string_view lines, LineConverter convert, std::string& out) {
  const std::vector<LineRest> rests = LineRests(lines);
  if (rests.empty()) {
    out += lines;
    return true;
  }
  // The rests, each through its line feed; a last line without one is
  // converted on its own, as it would be at the end of the whole.
  const bool unended = rests.back().end[-1] != '\n';
  const size_t ended = rests.size() - (unended ? 1 : 0);
  std::string joined;
  for (size_t i = 0; i < ended; ++i) AppendRange(joined, rests[i].begin, rests[i].end);
  std::optional<std::string> converted = joined.empty() ? std::string() : convert(joined);
  std::optional<std::string> last =
      unended ? convert(std::string_view(rests.back().begin, static_cast<size_t>(rests.back().end - rests.back().begin)))
              : std::string();
  if (!converted || !last) return false;

  // A converter that gave another number of line feeds is taken whole.
  const char* c = converted->data();
  const char* const cEnd = c + converted->size();
  size_t feeds = 0;
  for (const char* q = c; (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(cEnd - q)))) != nullptr;
       ++q)
    ++feeds;
  if (feeds != ended || (ended > 0 && cEnd[-1] != '\n')) {
    std::optional<std::string> whole = convert(lines);
    if (!whole) return false;
    out += *whole;
    return true;
  }

  // The ASCII between the rests as it stands, each rest converted.
  const char* copied = lines.data();
  for (size_t i = 0; i < ended; ++i) {
    AppendRange(out, copied, rests[i].begin);
    const auto* lf = static_cast<const char*>(std::memchr(c, '\n', static_cast<size_t>(cEnd - c)));
    AppendRange(out, c, lf + 1);
    c = lf + 1;
    copied = rests[i].end;
  }
  if (unended) {
    AppendRange(out, copied, rests.back().begin);
    out += *last;
    copied = rests.back().end;
  }
  AppendRange(out, copied, lines.data() + lines.size());
  return true;
}

}  // namespace exchange
