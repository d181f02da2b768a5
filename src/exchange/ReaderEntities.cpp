// The entity records of the exchange file: each stores one entity with the
// attributes in effect.
#include "exchange/Reader.h"
#include "exchange/Tolerance.h"
#include "util/NumberText.h"

namespace exchange {

namespace {

// Text keywords and their command codes; -1 for any other keyword.
int32_t TextCode(std::string_view keyword) {
  if (keyword.size() != 2 || keyword[0] != 'c') return -1;
  switch (keyword[1]) {
    case 'h': return 0;
    case 'v': return 1;
    case 's': return 2;
    case 'r': return 3;
    case 'o': return 4;
    case 'p': return 5;
    case 't': return 6;
    case 'k': return 7;
    case 'z': return 8;
    case '2': return 9;
    default: return -1;
  }
}

}  // namespace

// What every stored entity gets first: its drawing-order entry, its slot and
// the attributes in effect.
template <typename T>
T& RecordReader::NewEntity(int32_t kind, std::vector<T>& arr, int32_t& count) {
  g_.SetEntNo(kind, count);
  T& e = GrowAppend(arr, count);
  g_.SetEntAttr(e.att);
  return e;
}

// The flag bits and point number were for this entity only; a polyline or
// dimension in progress ends with it.
void RecordReader::EndEntity() {
  g_.w_Attr = 0;
  g_.w_IPNo = 0;
  g_.w_CrvFl = false;
  g_.w_DimFl = false;
}

// A stock text kind brings its own size and colour, replacing the line
// colour; the free size takes those of the last "cn0" record.
void RecordReader::FillText(TJwwEntText& x, int32_t code) {
  x.no = code;
  x.cc = g_.w_Mbs;
  x.cn = g_.w_Mjs;
  if (x.cn >= 1 && x.cn <= 10) {
    const TJwwMoji& m = g_.Mojisyu[static_cast<size_t>(x.cn)];
    x.mw = m.mw;
    x.mh = m.mh;
    x.md = m.md;
    x.att.Col = m.mc;
  } else {
    x.mw = g_.w_MjsW;
    x.mh = g_.w_MjsH;
    x.md = g_.w_MjsD;
    x.att.Col = g_.w_MjsC;
  }
  x.x1 = Real(1);
  x.y1 = Real(2);
  x.x2 = Real(3);
  x.y2 = Real(4);
  x.fo = g_.w_Font;
  x.st = Text(t_[5]);
}

bool RecordReader::ReadCircleOrText(std::string_view k0) {
  const int32_t n = t_.N();
  if (k0 == "ci") {
    if (n == 4) {
      TJwwEntCircle& e = NewEntity(kKindCircle, g_.EntCirc, g_.EntCircN);
      e.cx = Real(1), e.cy = Real(2), e.cr = Real(3);
    } else if (n >= 8) {
      TJwwEntArc& e = NewEntity(kKindArc, g_.EntArc, g_.EntArcN);
      e.cx = Real(1), e.cy = Real(2), e.cr = Real(3);
      e.sa = Real(4), e.ea = Real(5), e.he = Real(6), e.ka = Real(7);
    } else {
      return false;
    }
    EndEntity();
    return true;
  }
  const int32_t code = TextCode(k0);
  if (code < 0 || n < 6) return false;
  if (g_.w_DimFl && code == 2) {
    // The text that completes a dimension: "msg", its line, then this.
    TJwwEntDim& d = NewEntity(kKindDim, g_.EntDim, g_.EntDimN);
    d.lin = g_.EntSunLine;
    d.lin.CrvNo = 0;
    g_.SetEntAttr(d.txt.att);
    FillText(d.txt, 2);
  } else {
    FillText(NewEntity(kKindText, g_.EntText, g_.EntTextN), code);
  }
  EndEntity();
  return true;
}

bool RecordReader::ReadPointOrBlock(std::string_view k0) {
  const int32_t n = t_.N();
  if (k0 == "pt" && n == 3) {
    TJwwEntPnt& e = NewEntity(kKindPoint, g_.EntPnt, g_.EntPntN);
    e.att.Col = g_.w_PtCol;
    e.px = Real(1), e.py = Real(2);
  } else if (k0 == "pt" && n >= 6) {
    TJwwEntMark& e = NewEntity(kKindMark, g_.EntMark, g_.EntMarkN);
    e.att.Col = g_.w_PtCol;
    e.px = Real(1), e.py = Real(2), e.bai = Real(3), e.ang = Real(4);
    e.cod = Int(5);
  } else if (k0 == "BL" && n >= 4) {
    TJwwEntBlk& e = NewEntity(kKindBlock, g_.EntBlk, g_.EntBlkN);
    e.px = Real(1), e.py = Real(2);
    e.nam = Text(t_[3]);
  } else {
    return false;
  }
  EndEntity();
  return true;
}

void RecordReader::StoreSolid2(double x1, double y1, double x2, double y2) {
  TJwwEntSld2& e = NewEntity(kKindSolid2, g_.EntSld2, g_.EntSld2N);
  e.Color = g_.w_SlCol;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
}

void RecordReader::StoreSolid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  TJwwEntSld3& e = NewEntity(kKindSolid3, g_.EntSld3, g_.EntSld3N);
  e.Color = g_.w_SlCol;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.x3 = x3, e.y3 = y3;
}

// The reader's own reduction, which differs from the writers' (EntityRules.h):
// whatever the case, exactly one solid is stored.
void RecordReader::StoreFourPointSolid(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                       double y4) {
  const bool s12 = SolidCornersMeet(x1, y1, x2, y2), s13 = SolidCornersMeet(x1, y1, x3, y3);
  const bool s14 = SolidCornersMeet(x1, y1, x4, y4), s23 = SolidCornersMeet(x2, y2, x3, y3);
  const bool s24 = SolidCornersMeet(x2, y2, x4, y4), s34 = SolidCornersMeet(x3, y3, x4, y4);
  if (s12 && s13) {
    StoreSolid2(x1, y1, x4, y4);
  } else if (s23 && s24) {
    StoreSolid2(x1, y1, x2, y2);
  } else if (s12 && s34) {
    StoreSolid2(x1, y1, x3, y3);
  } else if (s14 || s24 || s34) {
    StoreSolid3(x1, y1, x2, y2, x3, y3);
  } else if (s13 || s23) {
    StoreSolid3(x1, y1, x2, y2, x4, y4);
  } else if (s12) {
    StoreSolid3(x1, y1, x3, y3, x4, y4);
  } else {
    TJwwEntSld4& e = NewEntity(kKindSolid4, g_.EntSld4, g_.EntSld4N);
    e.Color = g_.w_SlCol;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.x3 = x3, e.y3 = y3, e.x4 = x4, e.y4 = y4;
  }
}

bool RecordReader::ReadSolid(std::string_view k0) {
  const int32_t n = t_.N();
  if (k0.size() != 2) return false;
  if (k0[1] == 'l') {
    const double x1 = Real(1), y1 = Real(2), x2 = Real(3), y2 = Real(4);
    if (n == 5) {
      StoreSolid2(x1, y1, x2, y2);
    } else if (n == 7) {
      const double x3 = Real(5), y3 = Real(6);
      if (SolidCornersMeet(x1, y1, x2, y2))
        StoreSolid2(x1, y1, x3, y3);
      else if (SolidCornersMeet(x2, y2, x3, y3))
        StoreSolid2(x1, y1, x2, y2);
      else
        StoreSolid3(x1, y1, x2, y2, x3, y3);
    } else if (n >= 9) {
      StoreFourPointSolid(x1, y1, x2, y2, Real(5), Real(6), Real(7), Real(8));
    } else {
      return false;
    }
    EndEntity();
    return true;
  }
  // Nine tokens or more are never a line: an unknown kind is taken as nothing.
  if (n < 9) return false;
  auto round = [&](auto& arr, int32_t& count, int32_t kind) -> auto& {
    auto& e = NewEntity(kind, arr, count);
    e.Color = g_.w_SlCol;
    e.cx = Real(1), e.cy = Real(2), e.cr = Real(3), e.he = Real(4), e.ka = Real(5), e.sa = Real(6), e.da = Real(7);
    return e;
  };
  switch (k0[1]) {
    case 'c': round(g_.EntSldC, g_.EntSldCN, kKindSolidC).fl = Int(8); break;
    case 'e': round(g_.EntSldE, g_.EntSldEN, kKindSolidE).fl = Int(8); break;
    case 'o': round(g_.EntSldO, g_.EntSldON, kKindSolidO).ri = Real(8); break;
    case 'g': round(g_.EntSldG, g_.EntSldGN, kKindSolidG).ri = Real(8); break;
    default: return true;
  }
  EndEntity();
  return true;
}

// Four tokens that no rule took: a line, each token read as a number (one
// that is no number reads as 0), or the line of a dimension after "msg".
void RecordReader::ReadPlainLine() { StorePlainLine({Real(0), Real(1), Real(2), Real(3)}); }

const char* RecordReader::ReadFourNumbers(const char* p, const char* end) {
  double v[4];
  for (int k = 0; k < 4; ++k) {
    p = ScanNumberToken(p, end, v[k]);
    if (p == nullptr) return nullptr;
    if (k == 3) break;
    if (p == end || *p != ' ') return nullptr;
    ++p;
  }
  if (p < end && *p == ' ') return nullptr;  // a fifth token
  StorePlainLine(v);
  return AfterLineBreak(p, end);
}

void RecordReader::StorePlainLine(const double (&v)[4]) {
  const double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3];
  if (g_.w_DimFl) {
    TJwwEntLine& l = g_.EntSunLine;
    g_.SetEntAttr(l.att);
    l.CrvNo = 0;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  } else {
    TJwwEntLine& e = NewEntity(kKindLine, g_.EntLine, g_.EntLineN);
    e.CrvNo = g_.w_CrvFl ? g_.w_CrvNo : 0;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  }
  // The polyline and dimension states stay: the lines after "pl" share one
  // curve number, and the line after "msg" waits for its "cs" text.
  g_.w_Attr = 0;
  g_.w_IPNo = 0;
}

}  // namespace exchange
