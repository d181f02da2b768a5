// Reading the host's exchange file into the store: the file is decoded once,
// walked once, and each line is cut into at most 400 tokens and applied by the
// first record rule it matches.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"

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

// TextToInt on a token, read in place.
int32_t IntOf(View s) {
  const size_t n = s.size();
  if (n == 0) return 0;
  size_t i = 0;
  while (i < n && s[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  if (i >= n) return 0;
  bool hex = false;
  if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') {
    hex = true;
    ++i;
  } else if (s[i] == u'0' && i + 1 < n && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i >= n) return 0;
  uint64_t v = 0;
  if (hex) {
    for (; i < n; ++i) {
      const int h = HexValue(s[i]);
      if (h < 0) return 0;
      v = v * 16 + static_cast<uint64_t>(h);
      if (v > 0xFFFFFFFFull) return 0;
    }
    uint32_t pattern = static_cast<uint32_t>(v);
    if (negative) pattern = 0u - pattern;
    return static_cast<int32_t>(pattern);
  }
  for (; i < n; ++i) {
    if (!IsDigit(s[i])) return 0;
    v = v * 10 + static_cast<uint64_t>(s[i] - u'0');
    if (v > 2147483648ull) return 0;
  }
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(v));
  if (v > 2147483647ull) return 0;
  return static_cast<int32_t>(v);
}

// TextToReal on a token, read in place: the grammar is checked on the code
// units, and only a valid number is copied, as ASCII, for the conversion.
double RealOf(View s) {
  const size_t n = s.size();
  if (n == 0) return 0.0;
  size_t i = 0;
  while (i < n && s[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  const size_t intBegin = i;
  while (i < n && IsDigit(s[i])) ++i;
  const size_t intEnd = i;
  bool point = false;
  size_t fracBegin = i;
  if (i < n && s[i] == u'.') {
    point = true;
    fracBegin = ++i;
    while (i < n && IsDigit(s[i])) ++i;
  }
  const size_t fracEnd = point ? i : fracBegin;
  const size_t expBegin = i;
  if (i < n && (s[i] == u'E' || s[i] == u'e')) {
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    const size_t digits = i;
    while (i < n && IsDigit(s[i])) ++i;
    if (i == digits) return 0.0;
  }
  if (i != n) return 0.0;
  if (intEnd == intBegin && fracEnd == fracBegin) return 0.0;

  // from_chars wants a digit on each side of the point: "5." and ".5" are
  // numbers here.
  const size_t need = (n - intBegin) + 2;
  char stack[64];
  std::string heap;
  char* text = stack;
  if (need > sizeof stack) {
    heap.resize(need);
    text = heap.data();
  }
  char* out = text;
  if (intEnd == intBegin) *out++ = '0';
  for (size_t k = intBegin; k < intEnd; ++k) *out++ = static_cast<char>(s[k]);
  if (point) {
    *out++ = '.';
    if (fracEnd == fracBegin) *out++ = '0';
    for (size_t k = fracBegin; k < fracEnd; ++k) *out++ = static_cast<char>(s[k]);
  }
  if (expBegin < n) {
    *out++ = 'e';
    for (size_t k = expBegin + 1; k < n; ++k) *out++ = static_cast<char>(s[k]);
  }
  double v = 0.0;
  const auto r = std::from_chars(text, out, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    v = 0.0;
  } else if (r.ec != std::errc() || r.ptr != out) {
    return 0.0;
  }
  return negative ? -v : v;
}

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

// Steps 1 to 3 of storing an entity: its drawing-order entry, its slot, its
// attributes.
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

}  // namespace

bool TJGdata::OpenTempFile(const String& fn) {
  MojiCode = false;
  String text;
  TextEncoding encoding = TextEncoding::Ansi;
  if (!LoadTextFile(fn, text, encoding)) return false;
  MojiCode = encoding == TextEncoding::Utf8;

  String line;
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  while (p < end) {
    const char16_t* q = p;
    while (q < end && *q != u'\r' && *q != u'\n') ++q;
    line.assign(p, q);
    ReadTempLine(line);
    if (q == end) break;
    p = (*q == u'\r' && q + 1 < end && q[1] == u'\n') ? q + 2 : q + 1;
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
  // Rules 12 and 13: the rest of the keyword, then each further token after a space.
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
