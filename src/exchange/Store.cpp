// The drawing store: initial state, drawing order, attribute stamping and the
// host's colour and line-type numbering.
#include "exchange/JwwGaibu.h"
#include "util/Numbers.h"

// Sets a drawing store to its defaults, releases its storage, and turns host colour and line-type
// numbers into the store's own. Construction runs DataInit and destruction runs DataFree. Entities
// take their attributes from the shared w_ fields through SetEntAttr, so those must be set before
// an entity is stamped. The Cur fields serve as the fallback when the host gives no positive
// colour or line type.
TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  MojiCode = false;
  Jikukaku = 0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  for (auto& m : Mojisyu) m = TJwwMoji{3.0, 3.0, 0.0, 2};
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0;

  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();

  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;
  LGrpStat.assign(16, 0);
  LGrpName.assign(16, String());
  LayStat.assign(256, 0);
  LayName.assign(256, String());

  // Array and count are reset together because GrowAppend is handed both as a pair.
  auto empty = [](auto& arr, int32_t& count) {
    arr.clear();
    count = 0;
  };
  empty(EntNo, EntN);
  empty(EntLine, EntLineN);
  empty(EntCirc, EntCircN);
  empty(EntArc, EntArcN);
  empty(EntText, EntTextN);
  empty(EntPnt, EntPntN);
  empty(EntMark, EntMarkN);
  empty(EntDim, EntDimN);
  empty(EntBlk, EntBlkN);
  empty(EntSld2, EntSld2N);
  empty(EntSld3, EntSld3N);
  empty(EntSld4, EntSld4N);
  empty(EntSldC, EntSldCN);
  empty(EntSldE, EntSldEN);
  empty(EntSldO, EntSldON);
  empty(EntSldG, EntSldGN);
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;

  t_MemN = 0;
  t_Out.Release();
  t_PLineN = 0;
  t_PLine.clear();
  aCol = 0;
  aSCol = 0;

  // The writer's remembered attributes start as after S_Init; the reader's own
  // per-entity state starts empty.
  S_Init();
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;
  w_Cancelled = false;
}

void TJGdata::DataFree() {
  // Swapping with a fresh temporary hands the old storage to it, to be freed when it is destroyed;
  // clear() on a standard vector would keep the capacity. Counts such as EntN are not reset here,
  // so DataInit must run before the store is filled again.
  auto release = [](auto& v) { std::decay_t<decltype(v)>().swap(v); };
  release(LGrpStat);
  release(LGrpName);
  release(LayStat);
  release(LayName);
  release(IPoints);
  release(EntNo);
  release(EntLine);
  release(EntCirc);
  release(EntArc);
  release(EntText);
  release(EntPnt);
  release(EntMark);
  release(EntDim);
  release(EntBlk);
  release(EntSld2);
  release(EntSld3);
  release(EntSld4);
  release(EntSldC);
  release(EntSldE);
  release(EntSldO);
  release(EntSldG);
  t_Out.Release();
  release(t_PLine);
}

void TJGdata::SetEntNo(int32_t a_yn, int32_t a_no) {
  TJwwEntNo& e = GrowAppend(EntNo, EntN);
  e.yn = a_yn;
  e.no = a_no;
}

// Overwrites all seven attributes with the w_ values of this moment; a later change to those
// fields does not reach entities already stamped.
void TJGdata::SetEntAttr(TJwwEntAttr& at) {
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

// Zero and below give CurCol, 1 to 9 stay, and higher numbers move up by 91: 10 becomes 101 and 25
// becomes 116, the last entry in GetColorDisp's table.
int32_t TJGdata::GetColNo(int32_t col) {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  return col + 91;
}

// Numbers from 10 up skip values: 10 to 18 become 11 to 19, then 19 becomes 31. Zero and below
// give CurLtp.
int32_t TJGdata::GetLtpNo(int32_t ltp) {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  if (ltp <= 18) return ltp + 1;
  return ltp + 12;
}

// Expects numbers as GetColNo returns them, not the host's: host colour 11 must arrive as 102.
int32_t TJGdata::GetColorDisp(int32_t col) {
  struct Rgb {
    int32_t col, r, g, b;
  };
  static const Rgb kTable[] = {
      {1, 0, 192, 192},     {2, 0, 0, 0},         {3, 0, 192, 0},       {4, 192, 192, 0},
      {5, 192, 0, 192},     {6, 0, 0, 255},       {7, 0, 128, 128},     {8, 255, 0, 128},
      {9, 255, 128, 255},   {101, 0, 0, 0},       {102, 255, 0, 0},     {103, 0, 255, 0},
      {104, 0, 0, 255},     {105, 255, 255, 0},   {106, 255, 0, 255},   {107, 0, 255, 255},
      {108, 0, 0, 0},       {109, 192, 0, 128},   {110, 192, 128, 64},  {111, 255, 128, 0},
      {112, 128, 192, 128}, {113, 0, 128, 255},   {114, 128, 64, 255},  {115, 192, 192, 192},
      {116, 128, 128, 128},
  };
  for (const Rgb& e : kTable)
    if (e.col == col) return RGBPack(e.r, e.g, e.b);
  // A number outside the table, such as 10 or 117, gives 0.
  return 0;
}
