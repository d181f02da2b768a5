// The records of the exchange file that set the document, the attributes in
// effect and the indicated points, and the order in which the rules are tried.
#include <algorithm>
#include <cstring>
#include <utility>

#include "exchange/Reader.h"
#include "util/NumberText.h"

namespace exchange {

namespace {

using Bytes = std::string_view;

bool StartsWith(Bytes s, Bytes prefix) { return s.substr(0, prefix.size()) == prefix; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The layer group or layer digit of "lg" and "ly": one hexadecimal digit,
// anything else 0.
int32_t LayerDigit(Bytes keyword) {
  if (keyword.size() < 3) return 0;
  const int h = HexValue(keyword[2]);
  return h < 0 ? 0 : h;
}

// The "cc" value: the third character alone, 0 to 8.
int32_t MbsDigit(Bytes keyword) {
  if (keyword.size() < 3 || keyword[2] < '0' || keyword[2] > '9') return 0;
  const int32_t v = keyword[2] - '0';
  return v > 8 ? 0 : v;
}

// The position of the last suffix found, testing the suffixes in the given
// order, or npos; `state` takes the found suffix's state.
template <size_t N>
size_t FindSuffix(Bytes keyword, const std::pair<Bytes, int32_t> (&suffixes)[N], int32_t& state) {
  size_t end = Bytes::npos;
  state = 0;
  for (const auto& [suffix, st] : suffixes) {
    const size_t p = keyword.find(suffix);
    if (p != Bytes::npos) {
      end = p;
      state = st;
    }
  }
  return end;
}

// The number text between a keyword of `skip` characters and its suffix.
Bytes NumberBetween(Bytes keyword, size_t skip, size_t suffixAt) {
  if (suffixAt == Bytes::npos) return keyword.substr(skip);
  return suffixAt <= skip ? Bytes() : keyword.substr(skip, suffixAt - skip);
}

// Layer slot group * 16 + layer, or -1 where the working group or layer lies
// outside 0 to 15 (the builders and the writer set them without a check).
int32_t LayerSlot(int32_t grp, int32_t lay) {
  if (grp < 0 || grp > 15 || lay < 0 || lay > 15) return -1;
  return grp * 16 + lay;
}

}  // namespace

double RecordReader::Real(int32_t k) const {
  if (const double* v = t_.Number(k)) return *v;
  return numbers::ParseReal(t_[k]);
}

int32_t RecordReader::Int(int32_t k) const { return numbers::ParseInt(t_[k]); }

String RecordReader::Text(std::string_view bytes) const {
  decoded_.clear();
  platform::AppendText(bytes, decoded_, lone_);
  return decoded_;
}

String RecordReader::NameAfterKeyword() const {
  String name = Text(t_[0].substr(3));
  for (int32_t k = 1; k < t_.N(); ++k) {
    name += u' ';
    platform::AppendText(t_[k], name, lone_);
  }
  return name;
}

void RecordReader::ReadLine(std::string_view line) {
  t_.Cut(line, lone_);
  ApplyRecord();
}

void RecordReader::ReadText(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char c = *p;
    const char* next = nullptr;
    if (BeginsLikeNumber(c)) next = ReadFourNumbers(p, end);
    if (next == nullptr && (next = t_.CutRecordAt(p, end)) != nullptr) ApplyRecord();
    if (next == nullptr) {
      // A line that CutInPlace does not take (characters to drop, a lone CR,
      // a quote inside a token) is cut as a line alone.
      const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const char* const q = lf != nullptr ? lf : end;
      ReadLines(std::string_view(p, static_cast<size_t>(BeforeBreak(p, q) - p)));
      next = q + 1;
    }
    p = next;
  }
}

void RecordReader::ReadLines(std::string_view text) {
  for (;;) {
    if (t_.CutInPlace(text)) break;
    const size_t cr = text.find('\r');
    if (cr == Bytes::npos) {
      t_.Cut(text, lone_);
      break;
    }
    ReadLine(text.substr(0, cr));
    text.remove_prefix(cr + 1);
  }
  ApplyRecord();
}

void RecordReader::ApplyRecord() {
  const Bytes k0 = t_[0];
  if (k0.empty()) return;  // an empty line, or separators only
  bool taken = false;
  if (k0.find("file=") != Bytes::npos) {
    taken = ReadDocumentRecord(k0);
  } else {
    switch (k0[0]) {
      case 'h': taken = ReadDocumentRecord(k0) || ReadPointRecord(k0); break;
      case 'b': taken = ReadDocumentRecord(k0); break;
      case 'l': taken = ReadLayerRecord(k0); break;
      case 'c':
        taken = ReadTextSettingRecord(k0) || ReadCircleOrText(k0);
        break;
      case 'z':
      case 'm':
      case '#': taken = ReadFlagRecord(k0); break;
      case 'p': taken = ReadFlagRecord(k0) || ReadPointOrBlock(k0); break;
      case 'B': taken = ReadPointOrBlock(k0); break;
      case 's': taken = ReadSolid(k0); break;
      default: break;
    }
  }
  // A record of four tokens that no rule took is a line.
  if (!taken && t_.N() == 4) ReadPlainLine();
}

bool RecordReader::ReadDocumentRecord(std::string_view k0) {
  TJGdata& g = g_;
  const int32_t n = t_.N();
  if (k0.find("file=") != Bytes::npos) {
    // The path from the token's sixth character on, counted in UTF-16 units.
    const String token = Text(k0);
    g.ZumenFile = token.substr(std::min<size_t>(5, token.size()));
    return true;
  }
  if (k0 == "bz") {
    g.Zusun = true;
    return true;
  }
  if (k0 == "hk") {
    if (n < 2) return false;
    g.Jikukaku = Real(1);
    return true;
  }
  if (k0 == "hs") {
    if (n < 17) return false;
    for (int32_t k = 0; k < 16; ++k) g.LGrpScale[static_cast<size_t>(k)] = Real(k + 1);
    return true;
  }
  if (k0 == "hzs") {
    if (n < 3) return false;
    g.ZumenXsize = Real(1);
    g.ZumenYsize = Real(2);
    return true;
  }
  if (k0 == "hcw" || k0 == "hch" || k0 == "hcd" || k0 == "hcc") {
    if (n < 11) return false;
    for (int32_t k = 1; k <= 10; ++k) {
      TJwwMoji& m = g.Mojisyu[static_cast<size_t>(k)];
      switch (k0[2]) {
        case 'w': m.mw = Real(k); break;
        case 'h': m.mh = Real(k); break;
        case 'd': m.md = Real(k); break;
        default: m.mc = Int(k); break;
      }
    }
    return true;
  }
  if (k0 == "hn") {
    if (n < 5) return false;
    g.AreaX1 = Real(1);
    g.AreaY1 = Real(2);
    g.AreaX2 = Real(3);
    g.AreaY2 = Real(4);
    return true;
  }
  if (k0 == "hrgb") {
    if (n < 9) return false;
    // Values past the table's end have no place and are dropped.
    const int32_t last = std::min(n - 1, static_cast<int32_t>(g.RGB.size()));
    for (int32_t k = 1; k <= last; ++k) g.RGB[static_cast<size_t>(k - 1)] = Int(k);
    return true;
  }
  return false;
}

bool RecordReader::ReadPointRecord(std::string_view k0) {
  TJGdata& g = g_;
  if (StartsWith(k0, "hp")) {
    if (t_.N() < 3) return false;
    static constexpr std::pair<Bytes, int32_t> kSuffixes[] = {{"-", 1}, {"ln", 2}, {"ci", 3}, {"ch", 4}};
    int32_t state = 0;
    const size_t at = FindSuffix(k0, kSuffixes, state);
    const int32_t no = numbers::ParseInt(NumberBetween(k0, 2, at));
    if (no >= 1 && no <= 99) {
      g.IPoints[static_cast<size_t>(no)] = TJwwIndPoint{true, Real(1), Real(2), state};
      ++g.IPointN;
    }
    return true;
  }
  if (StartsWith(k0, "hhp")) {
    static constexpr std::pair<Bytes, int32_t> kSuffixes[] = {{"ln", 2}, {"ci", 3}, {"ch", 4}};
    int32_t state = 0;
    const size_t at = FindSuffix(k0, kSuffixes, state);
    g.w_IPNo = numbers::ParseInt(NumberBetween(k0, 3, at));
    return true;
  }
  return false;
}

bool RecordReader::ReadLayerRecord(std::string_view k0) {
  TJGdata& g = g_;
  const int32_t n = t_.N();
  if (StartsWith(k0, "lgn")) {
    if (g.w_LGrp >= 0 && g.w_LGrp <= 15) g.LGrpName[static_cast<size_t>(g.w_LGrp)] = NameAfterKeyword();
    return true;
  }
  if (StartsWith(k0, "lyn")) {
    const int32_t slot = LayerSlot(g.w_LGrp, g.w_Lay);
    if (slot >= 0) g.LayName[static_cast<size_t>(slot)] = NameAfterKeyword();
    return true;
  }
  if (k0.size() < 2) return false;
  // Each value is the host's current one when it is the first of its kind.
  auto first = [](bool& flag, int32_t& current, int32_t v) {
    if (!flag) return;
    current = v;
    flag = false;
  };
  const int32_t v = k0[1] == 'g' || k0[1] == 'y' ? LayerDigit(k0) : numbers::ParseInt(k0.substr(2));
  switch (k0[1]) {
    case 'g':
      first(g.w_FlgLGrp, g.CurLGrp, v);
      g.w_LGrp = v;
      if (n >= 2) g.LGrpStat[static_cast<size_t>(v)] = Int(1);
      break;
    case 'y': {
      first(g.w_FlgLay, g.CurLay, v);
      g.w_Lay = v;
      const int32_t slot = LayerSlot(g.w_LGrp, v);
      if (n >= 2 && slot >= 0) g.LayStat[static_cast<size_t>(slot)] = Int(1);
      break;
    }
    case 'c':
      first(g.w_FlgCol, g.CurCol, v);
      g.w_Col = v;
      if (v == 10 && n >= 2) g.w_SlCol = Int(1);
      break;
    case 't':
      first(g.w_FlgLtp, g.CurLtp, v);
      g.w_Ltp = v;
      break;
    case 'w':
      first(g.w_FlgWid, g.CurWid, v);
      g.w_Wid = v;
      g.WidF = true;
      break;
    default:
      return false;
  }
  // An attribute record ends a polyline's grouping for the lines after it.
  g.w_CrvFl = false;
  return true;
}

bool RecordReader::ReadTextSettingRecord(std::string_view k0) {
  TJGdata& g = g_;
  if (StartsWith(k0, "cn$")) {
    const String font = Text(k0.substr(3));
    if (g.CurFont.empty()) g.CurFont = font;
    g.w_Font = font;
  } else if (StartsWith(k0, "cn")) {
    const int32_t v = numbers::ParseInt(k0.substr(2));
    const bool sizes = v == 0 && t_.N() >= 5;
    if (g.w_FlgMjs) {
      g.CurMjs = v;
      if (sizes) {
        g.CurMjsW = Real(1);
        g.CurMjsH = Real(2);
        g.CurMjsD = Real(3);
        g.CurMjsC = Int(4);
      }
      g.w_FlgMjs = false;
    }
    g.w_Mjs = v;
    if (sizes) {
      g.w_MjsW = Real(1);
      g.w_MjsH = Real(2);
      g.w_MjsD = Real(3);
      g.w_MjsC = Int(4);
    }
  } else if (StartsWith(k0, "cc")) {
    g.w_Mbs = MbsDigit(k0);
  } else {
    return false;
  }
  g.w_CrvFl = false;
  return true;
}

bool RecordReader::ReadFlagRecord(std::string_view k0) {
  TJGdata& g = g_;
  if (k0.size() == 2 && k0[0] == 'z' && k0[1] >= '1' && k0[1] <= '5') {
    g.w_Attr |= 1 << (k0[1] - '1');
  } else if (StartsWith(k0, "pn")) {
    g.w_PtCol = numbers::ParseInt(k0.substr(2));
    g.w_CrvFl = false;
  } else if (k0 == "pl") {
    ++g.w_CrvNo;
    g.w_CrvFl = true;
    g.w_DimFl = false;
  } else if (k0 == "msg") {
    g.w_DimFl = true;
    g.w_CrvFl = false;
  } else if (k0 == "#") {
    g.w_CrvFl = false;
    g.w_DimFl = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace exchange
