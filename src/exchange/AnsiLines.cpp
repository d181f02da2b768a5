// Converting only the parts of lines that are not ASCII (AnsiLines.h).
#include "exchange/AnsiLines.h"

#include <cstdint>
#include <cstring>

namespace exchange {

namespace {

// The first byte from p on that is 0x80 or more, or `end`; eight bytes at a
// time, as most of a line is ASCII.
const char* FirstNonAscii(const char* p, const char* end) {
  for (; end - p >= 8; p += 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if (w & 0x8080808080808080ull) break;
  }
  while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
  return p;
}

// Calls each(begin, rest, end) for every line of `lines`: [begin, end) is the
// line with its line feed, [rest, end) what is left from its first byte that
// is not ASCII (empty when there is none).
template <typename F>
void ForEachLineRest(std::string_view lines, F&& each) {
  const char* p = lines.data();
  const char* const end = p + lines.size();
  while (p < end) {
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* const lineEnd = lf != nullptr ? lf + 1 : end;
    const char* const rest = FirstNonAscii(p, lineEnd);
    each(p, rest, lineEnd);
    p = lineEnd;
  }
}

}  // namespace

bool AppendConvertedLines(std::string_view lines, LineConverter convert, std::string& out) {
  // The rests of the lines, each through its line feed; a last line without
  // one is converted on its own, as it would be at the end of the whole.
  std::string rests;
  std::string_view unended;
  size_t count = 0;
  ForEachLineRest(lines, [&](const char*, const char* rest, const char* lineEnd) {
    if (rest == lineEnd) return;
    if (lineEnd[-1] != '\n') {
      unended = std::string_view(rest, static_cast<size_t>(lineEnd - rest));
      return;
    }
    rests.append(rest, lineEnd);
    ++count;
  });
  std::optional<std::string> converted = rests.empty() ? std::string() : convert(rests);
  std::optional<std::string> last = unended.empty() ? std::string() : convert(unended);
  if (!converted || !last) return false;

  // A converter that gave another number of line feeds is taken whole.
  const char* c = converted->data();
  const char* const cEnd = c + converted->size();
  size_t feeds = 0;
  for (const char* q = c; (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(cEnd - q)))) != nullptr;
       ++q)
    ++feeds;
  if (feeds != count || (count > 0 && cEnd[-1] != '\n')) {
    std::optional<std::string> whole = convert(lines);
    if (!whole) return false;
    out += *whole;
    return true;
  }

  out.reserve(out.size() + lines.size() + converted->size() + last->size());
  ForEachLineRest(lines, [&](const char* begin, const char* rest, const char* lineEnd) {
    out.append(begin, rest);
    if (rest == lineEnd) return;
    if (lineEnd[-1] != '\n') {
      out += *last;
      return;
    }
    const auto* lf = static_cast<const char*>(std::memchr(c, '\n', static_cast<size_t>(cEnd - c)));
    out.append(c, lf + 1);
    c = lf + 1;
  });
  return true;
}

}  // namespace exchange
