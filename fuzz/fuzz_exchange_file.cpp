// Whole exchange files through OpenTempFile. Nothing may crash, hang or take
// memory out of proportion; the store must hold together (counts, array
// lengths, drawing order); and reading the file line by line as it decodes
// must give exactly the store that decoding the whole text, splitting it into
// lines and reading each line gives.
//
// The two stores live across inputs and start each one from DataInit, which
// must leave them as new (but for the colour table, which both keep alike):
// a new store would take fresh memory for each array block, and the page
// faults would cost more than all the reading.
// Fuzzer runs: ASAN_OPTIONS=quarantine_size_mb=16 keeps freed memory a
// shorter while before it is used again (fuzz/run.sh sets it).
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzFiles.h"
#include "StoreProbe.h"
#include "exchange/JwwGaibu.h"
#include "util/Files.h"

namespace {

// Every value as its bytes, folded into two running hashes: equal digests
// mean equal values, bit for bit, but for a collision of 128 bits.
class Digest {
 public:
  Digest& operator<<(double v) {
    uint64_t w;
    std::memcpy(&w, &v, sizeof w);
    return Mix(w);
  }
  Digest& operator<<(int64_t v) { return Mix(static_cast<uint64_t>(v)); }
  Digest& operator<<(int32_t v) { return *this << static_cast<int64_t>(v); }
  Digest& operator<<(bool v) { return *this << static_cast<int64_t>(v); }
  Digest& operator<<(const String& s) {
    *this << static_cast<int64_t>(s.size());
    return Raw(s.data(), s.size());
  }
  Digest& operator<<(const TJwwEntAttr& a) {
    return *this << a.IPNo << a.LGrp << a.Lay << a.Col << a.Ltp << a.Wid << a.Attr;
  }
  Digest& operator<<(const TJwwEntLine& x) { return *this << x.att << x.CrvNo << x.x1 << x.y1 << x.x2 << x.y2; }
  Digest& operator<<(const TJwwEntText& x) {
    return *this << x.att << x.no << x.cc << x.cn << x.mw << x.mh << x.md << x.x1 << x.y1 << x.x2 << x.y2 << x.fo
                 << x.st;
  }
  bool operator!=(const Digest& o) const { return a_ != o.a_ || b_ != o.b_; }

 private:
  Digest& Mix(uint64_t w) {
    a_ = (a_ ^ w) * 0x100000001B3ull;           // FNV-1a, a word at a time
    b_ = (b_ + w + 1) * 0x9E3779B97F4A7C15ull;  // a second, unrelated fold
    a_ ^= a_ >> 29;
    return *this;
  }
  Digest& Raw(const char16_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) Mix(p[i]);
    return *this;
  }
  uint64_t a_ = 0xCBF29CE484222325ull, b_ = 0;
};

template <typename T, typename F>
void Entities(Digest& d, const std::vector<T>& arr, int32_t count, F&& each) {
  // Length is the count rounded up to a block of 1000.
  const size_t want = (static_cast<size_t>(count) + 999) / 1000 * 1000;
  if (count < 0 || arr.size() != want) __builtin_trap();
  for (int32_t i = 0; i < count; ++i) each(arr[static_cast<size_t>(i)]);
  d << count;
}

Digest DigestOf(TJGdata& g) {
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
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const String path = korvel_fuzz::WriteScratch("JWC_TEMP.TXT", data, size);

  // Both as new: from their construction, or from the last input's DataInit.
  static TJGdata read;
  if (!read.OpenTempFile(path)) __builtin_trap();

  static TJGdata whole;
  String text;
  TextEncoding encoding;
  if (!LoadTextFile(path, text, encoding)) __builtin_trap();
  whole.MojiCode = encoding == TextEncoding::Utf8;
  TJGdataProbe probe(whole);
  for (const String& line : SplitLines(text)) probe.ReadLine(line);

  if (DigestOf(read) != DigestOf(whole)) __builtin_trap();
  // What the input made is freed within it, so the fuzzer sees no memory
  // left behind by it; the arrays' room stays for the next input.
  read.DataInit();
  whole.DataInit();
  return 0;
}
