// Whole exchange files through OpenTempFile. Nothing may crash, hang or take
// memory out of proportion; the store must hold together (counts, array
// lengths, drawing order); and reading the file line by line as it decodes
// must give exactly the store that decoding the whole text, splitting it into
// lines and reading each line gives.
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzFiles.h"
#include "StoreProbe.h"
#include "exchange/JwwGaibu.h"

namespace {

class Digest {
 public:
  Digest& operator<<(double v) {
    char b[40];
    const int n = std::snprintf(b, sizeof b, "%a ", v);
    out_.append(b, static_cast<size_t>(n));
    return *this;
  }
  Digest& operator<<(int64_t v) {
    out_ += std::to_string(v);
    out_ += ' ';
    return *this;
  }
  Digest& operator<<(int32_t v) { return *this << static_cast<int64_t>(v); }
  Digest& operator<<(bool v) { return *this << static_cast<int64_t>(v); }
  Digest& operator<<(const String& s) {
    *this << static_cast<int64_t>(s.size());
    out_.append(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(char16_t));
    return *this;
  }
  Digest& operator<<(const TJwwEntAttr& a) {
    return *this << a.IPNo << a.LGrp << a.Lay << a.Col << a.Ltp << a.Wid << a.Attr;
  }
  Digest& operator<<(const TJwwEntLine& x) { return *this << x.att << x.CrvNo << x.x1 << x.y1 << x.x2 << x.y2; }
  Digest& operator<<(const TJwwEntText& x) {
    return *this << x.att << x.no << x.cc << x.cn << x.mw << x.mh << x.md << x.x1 << x.y1 << x.x2 << x.y2 << x.fo
                 << x.st;
  }
  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

template <typename T, typename F>
void Entities(Digest& d, const std::vector<T>& arr, int32_t count, F&& each) {
  // Length is the count rounded up to a block of 1000.
  const size_t want = (static_cast<size_t>(count) + 999) / 1000 * 1000;
  if (count < 0 || arr.size() != want) __builtin_trap();
  for (int32_t i = 0; i < count; ++i) each(arr[static_cast<size_t>(i)]);
  d << count;
}

std::string DigestOf(TJGdata& g) {
  Digest d;
  TJGdataProbe w(g);
  d << g.MojiCode << g.Jikukaku << g.ZumenFile << g.ZumenXsize << g.ZumenYsize << g.Zusun << g.AreaX1 << g.AreaY1
    << g.AreaX2 << g.AreaY2;
  for (double s : g.LGrpScale) d << s;
  for (const TJwwMoji& m : g.Mojisyu) d << m.mw << m.mh << m.md << m.mc;
  for (int32_t v : g.RGB) d << v;
  d << g.CurLGrp << g.CurLay << g.CurCol << g.CurLtp << g.CurWid << g.CurMjs << g.CurMjsW << g.CurMjsH << g.CurMjsD
    << g.CurMjsC << g.CurFont << g.IPointN << g.WidF;
  if (g.IPoints.size() != 100 || g.LGrpStat.size() != 16 || g.LayStat.size() != 256) __builtin_trap();
  for (const TJwwIndPoint& p : g.IPoints) d << p.flg << p.x << p.y << p.sta;
  for (int k = 0; k < 16; ++k) d << g.LGrpStat[k] << g.LGrpName[k];
  for (int k = 0; k < 256; ++k) d << g.LayStat[k] << g.LayName[k];
  d << w.FlgLGrp << w.FlgLay << w.FlgCol << w.FlgLtp << w.FlgWid << w.FlgMjs << w.FlgMbs << w.FlgFont << w.FlgPCol
    << w.FlgSCol << w.IPNo << w.LGrp << w.Lay << w.Col << w.Ltp << w.Wid << w.Mjs << w.MjsW << w.MjsH << w.MjsD
    << w.MjsC << w.Mbs << w.Font << w.Attr << w.CrvNo << w.CrvFl << w.DimFl << w.PtCol << w.SlCol;
  d << g.EntSunLine;

  // The drawing order lists every entity once, in the order of its array.
  int32_t seen[16] = {};
  Entities(d, g.EntNo, g.EntN, [&](const TJwwEntNo& e) {
    if (e.yn < 1 || e.yn > 15 || e.no != seen[e.yn]++) __builtin_trap();
    d << e.yn;
  });
  const int32_t counts[16] = {0,           g.EntLineN,  g.EntCircN, g.EntArcN,  g.EntTextN, g.EntPntN,
                              g.EntMarkN,  g.EntDimN,   g.EntBlkN,  g.EntSld2N, g.EntSld3N, g.EntSld4N,
                              g.EntSldCN,  g.EntSldEN,  g.EntSldON, g.EntSldGN};
  for (int k = 1; k <= 15; ++k)
    if (seen[k] != counts[k]) __builtin_trap();

  Entities(d, g.EntLine, g.EntLineN, [&](const TJwwEntLine& x) { d << x; });
  Entities(d, g.EntCirc, g.EntCircN, [&](const TJwwEntCircle& x) { d << x.att << x.cx << x.cy << x.cr; });
  Entities(d, g.EntArc, g.EntArcN,
           [&](const TJwwEntArc& x) { d << x.att << x.cx << x.cy << x.cr << x.sa << x.ea << x.he << x.ka; });
  Entities(d, g.EntText, g.EntTextN, [&](const TJwwEntText& x) { d << x; });
  Entities(d, g.EntPnt, g.EntPntN, [&](const TJwwEntPnt& x) { d << x.att << x.px << x.py; });
  Entities(d, g.EntMark, g.EntMarkN,
           [&](const TJwwEntMark& x) { d << x.att << x.px << x.py << x.bai << x.ang << x.cod; });
  Entities(d, g.EntDim, g.EntDimN, [&](const TJwwEntDim& x) {
    if (x.txt.no != 2 || x.lin.CrvNo != 0) __builtin_trap();
    d << x.att << x.lin << x.txt;
  });
  Entities(d, g.EntBlk, g.EntBlkN, [&](const TJwwEntBlk& x) { d << x.att << x.px << x.py << x.nam; });
  Entities(d, g.EntSld2, g.EntSld2N,
           [&](const TJwwEntSld2& x) { d << x.att << x.Color << x.x1 << x.y1 << x.x2 << x.y2; });
  Entities(d, g.EntSld3, g.EntSld3N,
           [&](const TJwwEntSld3& x) { d << x.att << x.Color << x.x1 << x.y1 << x.x2 << x.y2 << x.x3 << x.y3; });
  Entities(d, g.EntSld4, g.EntSld4N, [&](const TJwwEntSld4& x) {
    d << x.att << x.Color << x.x1 << x.y1 << x.x2 << x.y2 << x.x3 << x.y3 << x.x4 << x.y4;
  });
  auto round = [&](const auto& x) { d << x.att << x.Color << x.cx << x.cy << x.cr << x.he << x.ka << x.sa << x.da; };
  Entities(d, g.EntSldC, g.EntSldCN, [&](const TJwwEntSldC& x) { round(x), d << x.fl; });
  Entities(d, g.EntSldE, g.EntSldEN, [&](const TJwwEntSldC& x) { round(x), d << x.fl; });
  Entities(d, g.EntSldO, g.EntSldON, [&](const TJwwEntSldD& x) { round(x), d << x.ri; });
  Entities(d, g.EntSldG, g.EntSldGN, [&](const TJwwEntSldD& x) { round(x), d << x.ri; });
  return d.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const String path = korvel_fuzz::WriteScratch("JWC_TEMP.TXT", data, size);

  TJGdata read;
  if (!read.OpenTempFile(path)) __builtin_trap();

  TJGdata whole;
  String text;
  TextEncoding encoding;
  if (!LoadTextFile(path, text, encoding)) __builtin_trap();
  whole.MojiCode = encoding == TextEncoding::Utf8;
  TJGdataProbe probe(whole);
  for (const String& line : SplitLines(text)) probe.ReadLine(line);

  if (DigestOf(read) != DigestOf(whole)) __builtin_trap();
  return 0;
}
