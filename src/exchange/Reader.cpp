// Reading the host's exchange file into the store in one pass over its bytes:
// each line is decoded into one reused buffer, cut into at most 400 tokens and
// applied by the first record rule it matches.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "util/NumberText.h"

namespace {

using View = std::u16string_view;

constexpr int32_t kMaxTokens = 400;

// A token list of the line being read. The characters of all tokens lie back
// to back in one buffer kept for the thread, so a file is read without a heap
// allocation per line once its longest line has been seen.
class Tokens {
 public:
  void Cut(View line) {
    if (capacity_ < line.size()) {
      chars_ = std::make_unique_for_overwrite<char16_t[]>(line.size());
      capacity_ = line.size();
    }
    char16_t* const base = chars_.get();
    char16_t* out = base;
    const char16_t* p = line.data();
    const char16_t* const end = p + line.size();
    int32_t i = 0;
    start_[0] = 0;
    bool splitting = true;
    while (p < end) {
      const char16_t c = *p++;
      if (c > u' ' && c != u'"' && c != u'=') {
        *out++ = c;
      } else if (c == u' ' || c == u'\t') {
        if (static_cast<size_t>(out - base) != start_[static_cast<size_t>(i)]) {
          // The list is full: what would open token 400 and everything after
          // it has no place and is dropped.
          if (i + 1 == kMaxTokens) break;
          start_[static_cast<size_t>(++i)] = static_cast<size_t>(out - base);
        }
      } else if (c == u'"') {
        splitting = false;
        break;
      } else if (c == u'=') {
        *out++ = c;
        splitting = false;
        break;
      }
      // Any other control character is dropped.
    }
    if (!splitting) {
      for (; p < end; ++p)
        if (*p >= u' ') *out++ = *p;
    }
    n_ = i + 1;
    start_[static_cast<size_t>(n_)] = static_cast<size_t>(out - base);
  }

  int32_t N() const { return n_; }

  // Token k; one beyond the count is empty.
  View operator[](int32_t k) const {
    if (k < 0 || k >= n_) return View();
    const size_t b = start_[static_cast<size_t>(k)];
    return View(chars_.get() + b, start_[static_cast<size_t>(k) + 1] - b);
  }

  // After a file: a buffer that an unusually long line made large is given back.
  void ShrinkAfterFile() {
    if (capacity_ > kKeep) {
      chars_.reset();
      capacity_ = 0;
    }
  }

 private:
  static constexpr size_t kKeep = size_t{1} << 16;
  std::unique_ptr<char16_t[]> chars_;
  size_t capacity_ = 0;
  std::array<size_t, kMaxTokens + 1> start_{};
  int32_t n_ = 0;
};

Tokens& LineTokens() {
  thread_local Tokens tokens;
  return tokens;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

bool StartsWith(View s, View prefix) { return s.substr(0, prefix.size()) == prefix; }

int32_t IntOf(View s) { return numbers::ParseInt(s); }
double RealOf(View s) { return numbers::ParseReal(s); }

// The layer group or layer digit of "lg" and "ly": one hexadecimal digit.
int32_t LayerDigit(View keyword) {
  if (keyword.size() < 3) return 0;
  const int h = HexValue(keyword[2]);
  return h < 0 ? 0 : h;
}

// The "cc" value: the third character alone, 0 to 8.
int32_t MbsDigit(View keyword) {
  if (keyword.size() < 3 || !IsDigit(keyword[2])) return 0;
  const int32_t v = keyword[2] - u'0';
  return v > 8 ? 0 : v;
}

// Text keywords and their command codes; -1 for any other keyword.
int32_t TextCode(View keyword) {
  if (keyword.size() != 2 || keyword[0] != u'c') return -1;
  switch (keyword[1]) {
    case u'h': return 0;
    case u'v': return 1;
    case u's': return 2;
    case u'r': return 3;
    case u'o': return 4;
    case u'p': return 5;
    case u't': return 6;
    case u'k': return 7;
    case u'z': return 8;
    case u'2': return 9;
    default: return -1;
  }
}

// Two points of a solid coincide within the reader's own tolerance.
bool Coincide(double px, double py, double qx, double qy) {
  return std::fabs(px - qx) <= 1e-12 && std::fabs(py - qy) <= 1e-12;
}

// The position of the last suffix found, testing the suffixes in the given
// order, or npos; `state` takes the found suffix's state.
template <size_t N>
size_t FindSuffix(View keyword, const std::pair<View, int32_t> (&suffixes)[N], int32_t& state) {
  size_t end = View::npos;
  state = 0;
  for (const auto& [suffix, st] : suffixes) {
    const size_t p = keyword.find(suffix);
    if (p != View::npos) {
      end = p;
      state = st;
    }
  }
  return end;
}

// The number text between a keyword of `skip` characters and its suffix.
View NumberBetween(View keyword, size_t skip, size_t suffixAt) {
  if (suffixAt == View::npos) return keyword.substr(skip);
  return suffixAt <= skip ? View() : keyword.substr(skip, suffixAt - skip);
}

// What every stored entity gets first: its drawing-order entry, its slot and
// the attributes in effect.
template <typename T>
T& NewEntity(TJGdata& g, int32_t kind, std::vector<T>& arr, int32_t& count) {
  g.SetEntNo(kind, count);
  T& e = GrowAppend(arr, count);
  g.SetEntAttr(e.att);
  return e;
}

// Layer slot group * 16 + layer, or -1 where the working group or layer lies
// outside 0 to 15 (the builders and the writer set them without a check).
int32_t LayerSlot(int32_t grp, int32_t lay) {
  if (grp < 0 || grp > 15 || lay < 0 || lay > 15) return -1;
  return grp * 16 + lay;
}

// ---- Lines of the file ----
// Each line is decoded on its own into one reused buffer, so the file is
// never held a second time as a whole text. Decoding a line alone gives the
// same characters as decoding the whole file: no multi-byte sequence of these
// encodings contains a CR or an LF byte or unit.

template <typename Unit>
const Unit* LineEnd(const Unit* p, const Unit* end) {
  while (p < end && *p != Unit('\r') && *p != Unit('\n')) ++p;
  return p;
}

// The same on bytes, with the library's fast search: the CR is only looked
// for up to the next LF, so no byte is searched more than twice.
const unsigned char* LineEnd(const unsigned char* p, const unsigned char* end) {
  const auto* lf = static_cast<const unsigned char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
  if (lf == nullptr) lf = end;
  const auto* cr = static_cast<const unsigned char*>(std::memchr(p, '\r', static_cast<size_t>(lf - p)));
  return cr != nullptr ? cr : lf;
}

// Where the next line starts after the break at q (CR LF counts as one).
template <typename Unit>
const Unit* NextLine(const Unit* q, const Unit* end) {
  return (*q == Unit('\r') && q + 1 < end && q[1] == Unit('\n')) ? q + 2 : q + 1;
}

// UTF-8 as Utf8ToText decodes it: an invalid or incomplete sequence gives one
// replacement character per byte.
void DecodeUtf8(const unsigned char* p, const unsigned char* end, String& line) {
  line.resize(static_cast<size_t>(end - p));
  char16_t* const base = line.data();
  char16_t* out = base;
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      *out++ = b;
      ++p;
      continue;
    }
    char32_t c = 0;
    size_t len = 0;
    char32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F, len = 2, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F, len = 3, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07, len = 4, min = 0x10000;
    }
    bool ok = len != 0 && static_cast<size_t>(end - p) >= len;
    for (size_t k = 1; ok && k < len; ++k) {
      if ((p[k] & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (p[k] & 0x3F);
    }
    if (ok && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (!ok) {
      *out++ = u'\uFFFD';
      ++p;
      continue;
    }
    p += len;
    if (c >= 0x10000) {
      c -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      *out++ = static_cast<char16_t>(c);
    }
  }
  line.resize(static_cast<size_t>(out - base));
}

// Calls each(line) for every line; a break at the very end adds no empty line.
template <typename F>
void Utf8Lines(std::string_view bytes, String& line, F&& each) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    const unsigned char* q = LineEnd(p, end);
    DecodeUtf8(p, q, line);
    each(line);
    if (q == end) break;
    p = NextLine(q, end);
  }
}

// UTF-16 after its byte-order mark; an odd last byte is half a unit and
// carries no character.
template <typename F>
void Utf16Lines(std::string_view bytes, bool littleEndian, String& line, F&& each) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t units = bytes.size() / 2;
  auto unit = [&](size_t k) {
    const unsigned b0 = data[2 * k], b1 = data[2 * k + 1];
    return static_cast<char16_t>(littleEndian ? (b0 | (b1 << 8)) : ((b0 << 8) | b1));
  };
  size_t k = 0;
  while (k < units) {
    line.clear();
    char16_t c = 0;
    while (k < units && (c = unit(k)) != u'\r' && c != u'\n') {
      line += c;
      ++k;
    }
    each(line);
    if (k == units) break;
    ++k;
    if (c == u'\r' && k < units && unit(k) == u'\n') ++k;
  }
}

// The ANSI code page, converted in pieces of whole lines so that the file is
// never held as a whole second text. A piece ends after a line break, where
// no double-byte character can be cut.
template <typename F>
void AnsiLines(std::string_view bytes, String& line, F&& each) {
  constexpr size_t kPiece = 32 * 1024;
  size_t pos = 0;
  const size_t n = bytes.size();
  while (pos < n) {
    size_t cut = n;
    if (n - pos > kPiece) {
      size_t k = pos + kPiece;
      while (k > pos && bytes[k - 1] != '\r' && bytes[k - 1] != '\n') --k;
      if (k == pos) {  // one line longer than a piece: it is a piece of its own
        k = pos + kPiece;
        while (k < n && bytes[k] != '\r' && bytes[k] != '\n') ++k;
        if (k < n) ++k;
      }
      cut = k;  // a CR LF cut in two only adds an empty line, which reads as nothing
    }
    const String text = platform::AnsiToText(bytes.substr(pos, cut - pos));
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p < end) {
      const char16_t* q = LineEnd(p, end);
      line.assign(p, q);
      each(line);
      if (q == end) break;
      p = NextLine(q, end);
    }
    pos = cut;
  }
}

// ---- Sizing the arrays ahead ----
// Growing an array by doubling touches its memory about twice over (every old
// copy, then the new one). Counting the entity records first lets each array
// be allocated once. The count looks only at each line's keyword and, where
// the token count tells kinds apart, at its number of spaces, which stands
// for the token count in the files the host writes; a count that comes out
// wrong only means that array grows as usual, or holds some unused room.
// The encodings counted are those whose keywords, digits and separators are
// plain bytes that no multi-byte character contains (UTF-8 and the ANSI code
// pages).
struct RecordCounts {
  std::array<size_t, 16> kind{};  // by kind code
  size_t all = 0;
};

size_t Spaces(std::string_view s) {
  size_t n = 0;
  for (const char ch : s) n += ch == ' ' ? 1 : 0;
  return n;
}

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

RecordCounts CountRecords(std::string_view bytes) {
  RecordCounts c;
  bool dimension = false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t lf = bytes.find('\n', pos);
    if (lf == std::string_view::npos) lf = bytes.size();
    std::string_view record = bytes.substr(pos, lf - pos);
    pos = lf + 1;
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    const size_t at = record.find_first_not_of(" \t");
    if (at == std::string_view::npos) continue;
    const int32_t kind = CountedKind(record.substr(at), dimension);
    if (kind == 0) continue;
    ++c.kind[static_cast<size_t>(kind)];
    ++c.all;
    if (kind != kKindLine) dimension = false;
  }
  return c;
}

template <typename T>
void Reserve(std::vector<T>& arr, int32_t count, size_t more) {
  if (more == 0) return;
  const size_t want = (static_cast<size_t>(count) + more + 999) / 1000 * 1000;
  if (want > arr.capacity()) arr.reserve(want);
}

}  // namespace

bool TJGdata::OpenTempFile(const String& fn) {
  MojiCode = false;
  if (!FileFound(fn)) return false;
  std::optional<std::string> bytes = platform::ReadFileBytes(fn);
  if (!bytes) return false;

  const std::string_view all(*bytes);
  auto starts = [&all](std::string_view mark) { return all.substr(0, mark.size()) == mark; };
  auto read = [this](const String& line) { ReadTempLine(line); };
  if (!starts("\xFF\xFE") && !starts("\xFE\xFF")) {
    const RecordCounts counts = CountRecords(all);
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

  String line;
  if (starts("\xEF\xBB\xBF")) {
    MojiCode = true;
    Utf8Lines(all.substr(3), line, read);
  } else if (starts("\xFF\xFE")) {
    Utf16Lines(all.substr(2), true, line, read);
  } else if (starts("\xFE\xFF")) {
    Utf16Lines(all.substr(2), false, line, read);
  } else {
    AnsiLines(all, line, read);
  }
  LineTokens().ShrinkAfterFile();
  return true;
}

void TJGdata::ReadTempLine(const String& s) {
  Tokens& t = LineTokens();
  t.Cut(s);
  const int32_t n = t.N();
  const View k0 = t[0];
  if (k0.empty()) return;  // an empty line, or separators only

  auto real = [&t](int32_t k) { return RealOf(t[k]); };
  auto integer = [&t](int32_t k) { return IntOf(t[k]); };
  auto endEntity = [this] {
    w_Attr = 0;
    w_IPNo = 0;
    w_CrvFl = false;
    w_DimFl = false;
  };
  auto fillText = [&](TJwwEntText& x, int32_t code) {
    x.no = code;
    x.cc = w_Mbs;
    x.cn = w_Mjs;
    if (x.cn >= 1 && x.cn <= 10) {
      const TJwwMoji& m = Mojisyu[static_cast<size_t>(x.cn)];
      x.mw = m.mw;
      x.mh = m.mh;
      x.md = m.md;
      x.att.Col = m.mc;
    } else {
      x.mw = w_MjsW;
      x.mh = w_MjsH;
      x.md = w_MjsD;
      x.att.Col = w_MjsC;
    }
    x.x1 = real(1);
    x.y1 = real(2);
    x.x2 = real(3);
    x.y2 = real(4);
    x.fo = w_Font;
    x.st.assign(t[5]);
  };
  auto solid2 = [&](double x1, double y1, double x2, double y2) {
    TJwwEntSld2& e = NewEntity(*this, kKindSolid2, EntSld2, EntSld2N);
    e.Color = w_SlCol;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    endEntity();
  };
  auto solid3 = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
    TJwwEntSld3& e = NewEntity(*this, kKindSolid3, EntSld3, EntSld3N);
    e.Color = w_SlCol;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.x3 = x3, e.y3 = y3;
    endEntity();
  };
  auto roundSolid = [&](auto& arr, int32_t& count, int32_t kind) -> auto& {
    auto& e = NewEntity(*this, kind, arr, count);
    e.Color = w_SlCol;
    e.cx = real(1), e.cy = real(2), e.cr = real(3), e.he = real(4), e.ka = real(5), e.sa = real(6), e.da = real(7);
    return e;
  };
  // A layer group's or layer's name: the rest of the keyword, then each further
  // token after a space.
  auto nameOf = [&] {
    String name(k0.substr(3));
    for (int32_t k = 1; k < n; ++k) {
      name += u' ';
      name += t[k];
    }
    return name;
  };

  if (k0.find(u"file=") != View::npos) {
    ZumenFile.assign(k0.substr(5));
    return;
  }

  switch (k0[0]) {
    case u'h': {
      if (k0 == u"hk") {
        if (n < 2) break;
        Jikukaku = real(1);
        return;
      }
      if (k0 == u"hs") {
        if (n < 17) break;
        for (int32_t k = 0; k < 16; ++k) LGrpScale[static_cast<size_t>(k)] = real(k + 1);
        return;
      }
      if (k0 == u"hzs") {
        if (n < 3) break;
        ZumenXsize = real(1);
        ZumenYsize = real(2);
        return;
      }
      if (k0 == u"hcw" || k0 == u"hch" || k0 == u"hcd" || k0 == u"hcc") {
        if (n < 11) break;
        for (int32_t k = 1; k <= 10; ++k) {
          TJwwMoji& m = Mojisyu[static_cast<size_t>(k)];
          switch (k0[2]) {
            case u'w': m.mw = real(k); break;
            case u'h': m.mh = real(k); break;
            case u'd': m.md = real(k); break;
            default: m.mc = integer(k); break;
          }
        }
        return;
      }
      if (k0 == u"hn") {
        if (n < 5) break;
        AreaX1 = real(1);
        AreaY1 = real(2);
        AreaX2 = real(3);
        AreaY2 = real(4);
        return;
      }
      if (k0 == u"hrgb") {
        if (n < 9) break;
        // Values past the table's end have no place and are dropped.
        const int32_t last = std::min(n - 1, static_cast<int32_t>(RGB.size()));
        for (int32_t k = 1; k <= last; ++k) RGB[static_cast<size_t>(k - 1)] = integer(k);
        return;
      }
      if (StartsWith(k0, u"hp")) {
        if (n < 3) break;
        static constexpr std::pair<View, int32_t> kSuffixes[] = {{u"-", 1}, {u"ln", 2}, {u"ci", 3}, {u"ch", 4}};
        int32_t state = 0;
        const size_t at = FindSuffix(k0, kSuffixes, state);
        const int32_t no = IntOf(NumberBetween(k0, 2, at));
        if (no >= 1 && no <= 99) {
          IPoints[static_cast<size_t>(no)] = TJwwIndPoint{true, real(1), real(2), state};
          ++IPointN;
        }
        return;
      }
      if (StartsWith(k0, u"hhp")) {
        static constexpr std::pair<View, int32_t> kSuffixes[] = {{u"ln", 2}, {u"ci", 3}, {u"ch", 4}};
        int32_t state = 0;
        const size_t at = FindSuffix(k0, kSuffixes, state);
        w_IPNo = IntOf(NumberBetween(k0, 3, at));
        return;
      }
      break;
    }
    case u'b':
      if (k0 == u"bz") {
        Zusun = true;
        return;
      }
      break;
    case u'l': {
      if (StartsWith(k0, u"lgn")) {
        if (w_LGrp >= 0 && w_LGrp <= 15) LGrpName[static_cast<size_t>(w_LGrp)] = nameOf();
        return;
      }
      if (StartsWith(k0, u"lyn")) {
        const int32_t slot = LayerSlot(w_LGrp, w_Lay);
        if (slot >= 0) LayName[static_cast<size_t>(slot)] = nameOf();
        return;
      }
      if (k0.size() < 2) break;
      const View rest = k0.substr(2);
      switch (k0[1]) {
        case u'g': {
          const int32_t v = LayerDigit(k0);
          if (w_FlgLGrp) {
            CurLGrp = v;
            w_FlgLGrp = false;
          }
          w_LGrp = v;
          if (n >= 2) LGrpStat[static_cast<size_t>(v)] = integer(1);
          w_CrvFl = false;
          return;
        }
        case u'y': {
          const int32_t v = LayerDigit(k0);
          if (w_FlgLay) {
            CurLay = v;
            w_FlgLay = false;
          }
          w_Lay = v;
          const int32_t slot = LayerSlot(w_LGrp, v);
          if (n >= 2 && slot >= 0) LayStat[static_cast<size_t>(slot)] = integer(1);
          w_CrvFl = false;
          return;
        }
        case u'c': {
          const int32_t v = IntOf(rest);
          if (w_FlgCol) {
            CurCol = v;
            w_FlgCol = false;
          }
          w_Col = v;
          if (v == 10 && n >= 2) w_SlCol = integer(1);
          w_CrvFl = false;
          return;
        }
        case u't': {
          const int32_t v = IntOf(rest);
          if (w_FlgLtp) {
            CurLtp = v;
            w_FlgLtp = false;
          }
          w_Ltp = v;
          w_CrvFl = false;
          return;
        }
        case u'w': {
          const int32_t v = IntOf(rest);
          if (w_FlgWid) {
            CurWid = v;
            w_FlgWid = false;
          }
          w_Wid = v;
          WidF = true;
          w_CrvFl = false;
          return;
        }
        default:
          break;
      }
      break;
    }
    case u'c': {
      if (StartsWith(k0, u"cn$")) {
        const View font = k0.substr(3);
        if (CurFont.empty()) CurFont.assign(font);
        w_Font.assign(font);
        w_CrvFl = false;
        return;
      }
      if (StartsWith(k0, u"cn")) {
        const int32_t v = IntOf(k0.substr(2));
        const bool sizes = v == 0 && n >= 5;
        if (w_FlgMjs) {
          CurMjs = v;
          if (sizes) {
            CurMjsW = real(1);
            CurMjsH = real(2);
            CurMjsD = real(3);
            CurMjsC = integer(4);
          }
          w_FlgMjs = false;
        }
        w_Mjs = v;
        if (sizes) {
          w_MjsW = real(1);
          w_MjsH = real(2);
          w_MjsD = real(3);
          w_MjsC = integer(4);
        }
        w_CrvFl = false;
        return;
      }
      if (StartsWith(k0, u"cc")) {
        w_Mbs = MbsDigit(k0);
        w_CrvFl = false;
        return;
      }
      if (k0 == u"ci") {
        if (n == 4) {
          TJwwEntCircle& e = NewEntity(*this, kKindCircle, EntCirc, EntCircN);
          e.cx = real(1), e.cy = real(2), e.cr = real(3);
          endEntity();
          return;
        }
        if (n >= 8) {
          TJwwEntArc& e = NewEntity(*this, kKindArc, EntArc, EntArcN);
          e.cx = real(1), e.cy = real(2), e.cr = real(3);
          e.sa = real(4), e.ea = real(5), e.he = real(6), e.ka = real(7);
          endEntity();
          return;
        }
        break;
      }
      const int32_t code = TextCode(k0);
      if (code < 0 || n < 6) break;
      if (w_DimFl && code == 2) {
        TJwwEntDim& d = NewEntity(*this, kKindDim, EntDim, EntDimN);
        d.lin = EntSunLine;
        d.lin.CrvNo = 0;
        SetEntAttr(d.txt.att);
        fillText(d.txt, 2);
      } else {
        fillText(NewEntity(*this, kKindText, EntText, EntTextN), code);
      }
      endEntity();
      return;
    }
    case u'z':
      if (k0.size() == 2 && k0[1] >= u'1' && k0[1] <= u'5') {
        w_Attr |= 1 << (k0[1] - u'1');
        return;
      }
      break;
    case u'p':
      if (StartsWith(k0, u"pn")) {
        w_PtCol = IntOf(k0.substr(2));
        w_CrvFl = false;
        return;
      }
      if (k0 == u"pl") {
        ++w_CrvNo;
        w_CrvFl = true;
        w_DimFl = false;
        return;
      }
      if (k0 == u"pt") {
        if (n == 3) {
          TJwwEntPnt& e = NewEntity(*this, kKindPoint, EntPnt, EntPntN);
          e.att.Col = w_PtCol;
          e.px = real(1), e.py = real(2);
          endEntity();
          return;
        }
        if (n >= 6) {
          TJwwEntMark& e = NewEntity(*this, kKindMark, EntMark, EntMarkN);
          e.att.Col = w_PtCol;
          e.px = real(1), e.py = real(2), e.bai = real(3), e.ang = real(4);
          e.cod = integer(5);
          endEntity();
          return;
        }
      }
      break;
    case u'm':
      if (k0 == u"msg") {
        w_DimFl = true;
        w_CrvFl = false;
        return;
      }
      break;
    case u'#':
      if (k0.size() == 1) {
        w_CrvFl = false;
        w_DimFl = false;
        return;
      }
      break;
    case u'B':
      if (k0 == u"BL" && n >= 4) {
        TJwwEntBlk& e = NewEntity(*this, kKindBlock, EntBlk, EntBlkN);
        e.px = real(1), e.py = real(2);
        e.nam.assign(t[3]);
        endEntity();
        return;
      }
      break;
    case u's': {
      if (k0.size() != 2) break;
      if (k0[1] == u'l') {
        const double x1 = real(1), y1 = real(2), x2 = real(3), y2 = real(4);
        if (n == 5) {
          solid2(x1, y1, x2, y2);
          return;
        }
        if (n == 7) {
          const double x3 = real(5), y3 = real(6);
          if (Coincide(x1, y1, x2, y2)) {
            solid2(x1, y1, x3, y3);
          } else if (Coincide(x2, y2, x3, y3)) {
            solid2(x1, y1, x2, y2);
          } else {
            solid3(x1, y1, x2, y2, x3, y3);
          }
          return;
        }
        if (n >= 9) {
          const double x3 = real(5), y3 = real(6), x4 = real(7), y4 = real(8);
          const bool s12 = Coincide(x1, y1, x2, y2), s13 = Coincide(x1, y1, x3, y3);
          const bool s14 = Coincide(x1, y1, x4, y4), s23 = Coincide(x2, y2, x3, y3);
          const bool s24 = Coincide(x2, y2, x4, y4), s34 = Coincide(x3, y3, x4, y4);
          if (s12 && s13) {
            solid2(x1, y1, x4, y4);
          } else if (s23 && s24) {
            solid2(x1, y1, x2, y2);
          } else if (s12 && s34) {
            solid2(x1, y1, x3, y3);
          } else if (s14 || s24 || s34) {
            solid3(x1, y1, x2, y2, x3, y3);
          } else if (s13 || s23) {
            solid3(x1, y1, x2, y2, x4, y4);
          } else if (s12) {
            solid3(x1, y1, x3, y3, x4, y4);
          } else {
            TJwwEntSld4& e = NewEntity(*this, kKindSolid4, EntSld4, EntSld4N);
            e.Color = w_SlCol;
            e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.x3 = x3, e.y3 = y3, e.x4 = x4, e.y4 = y4;
            endEntity();
          }
          return;
        }
        break;
      }
      if (n < 9) break;
      switch (k0[1]) {
        case u'c': roundSolid(EntSldC, EntSldCN, kKindSolidC).fl = integer(8); break;
        case u'e': roundSolid(EntSldE, EntSldEN, kKindSolidE).fl = integer(8); break;
        case u'o': roundSolid(EntSldO, EntSldON, kKindSolidO).ri = real(8); break;
        case u'g': roundSolid(EntSldG, EntSldGN, kKindSolidG).ri = real(8); break;
        default: return;  // nine tokens or more are never a line
      }
      endEntity();
      return;
    }
    default:
      break;
  }

  // A record of four tokens that no rule took is a line; a token that is no
  // number reads as 0.
  if (n != 4) return;
  const double x1 = real(0), y1 = real(1), x2 = real(2), y2 = real(3);
  if (w_DimFl) {
    SetEntAttr(EntSunLine.att);
    EntSunLine.CrvNo = 0;
    EntSunLine.x1 = x1, EntSunLine.y1 = y1, EntSunLine.x2 = x2, EntSunLine.y2 = y2;
  } else {
    TJwwEntLine& e = NewEntity(*this, kKindLine, EntLine, EntLineN);
    e.CrvNo = w_CrvFl ? w_CrvNo : 0;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  }
  // The polyline and dimension states stay: the lines after "pl" share one
  // curve number, and the line after "msg" waits for its "cs" text.
  w_Attr = 0;
  w_IPNo = 0;
}
