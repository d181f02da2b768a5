// The drawing-exchange library: the drawing store filled from the host's
// exchange file, and the writer of the drawing commands the host carries out.
//
// Data flows one way: OpenTempFile fills the store, S_Init resets the writer,
// the S_ commands append lines to the buffer, SaveTempFile writes the answer.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "exchange/CommandBuffer.h"
#include "util/Text.h"

// Entity kind codes of the drawing order.
enum : int32_t {
  kKindLine = 1,
  kKindCircle = 2,
  kKindArc = 3,
  kKindText = 4,
  kKindPoint = 5,
  kKindMark = 6,
  kKindDim = 7,
  kKindBlock = 8,
  kKindSolid2 = 9,
  kKindSolid3 = 10,
  kKindSolid4 = 11,
  kKindSolidC = 12,
  kKindSolidE = 13,
  kKindSolidO = 14,
  kKindSolidG = 15,
};

struct TJwwEntAttr {
  int32_t IPNo = 0;
  int32_t LGrp = 0;
  int32_t Lay = 0;
  int32_t Col = 0;
  int32_t Ltp = 0;
  int32_t Wid = 0;
  int32_t Attr = 0;
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
  double sa = 0, ea = 0;
  double he = 0, ka = 0;
};

struct TJwwEntText {
  TJwwEntAttr att;
  int32_t no = 0;  // text command code 0..9: "ch" "cv" "cs" "cr" "co" "cp" "ct" "ck" "cz" "c2"
  int32_t cc = 0;
  int32_t cn = 0;
  double mw = 0, mh = 0, md = 0;
  double x1 = 0, y1 = 0;
  double x2 = 0, y2 = 0;
  String fo;
  String st;
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0, py = 0;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0, py = 0;
  double bai = 0;
  double ang = 0;
  int32_t cod = 0;
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;
  TJwwEntText txt;
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0, py = 0;
  String nam;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
  int32_t fl = 0;
};

struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
  double ri = 0;
};

struct TJwwPLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwIndPoint {
  bool flg = false;
  double x = 0, y = 0;
  int32_t sta = 0;
};

struct TJwwEntNo {
  int32_t yn = 0;
  int32_t no = 0;
};

struct TJwwMoji {
  double mw = 0, mh = 0, md = 0;
  int32_t mc = 0;
};

namespace exchange {
class RecordReader;  // the reader of the exchange file (Reader.h)
// The lines that S_EntAllp holds back for their polylines.
struct HeldLine {
  int32_t no;   // in EntLine
  int32_t crv;  // its curve number
};
using HeldLines = PlainArray<HeldLine>;
}  // namespace exchange

// The lines of the command buffer as texts: line i reads back as exactly the
// text that was sent. The lines live as the answer's bytes (CommandBuffer.h);
// each text is built when it is asked for.
class TCommandLines {
 public:
  explicit TCommandLines(const exchange::CommandBuffer& lines) : lines_(&lines) {}
  // Line i; an index at or beyond the count reads as an empty text.
  const String operator[](size_t i) const;
  // The length the buffer has by the growth rule: the count rounded up to a
  // block of 1000 lines.
  size_t size() const { return (lines_->Lines() + 999) / 1000 * 1000; }
  bool empty() const { return lines_->Lines() == 0; }

 private:
  const exchange::CommandBuffer* lines_;
};

class TJGdata {
  // The command buffer's bytes; t_Mem reads them as lines.
  exchange::CommandBuffer t_Out;

 public:
  TJGdata();  // Create
  virtual ~TJGdata();  // Destroy
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // Every field below but RGB takes its initial value from DataInit
  // (Store.cpp), which the constructor runs; S_Init (Output.cpp) holds the
  // initial values of the writer's remembered attributes.

  // ---- Document state (filled by the reader) ----
  bool MojiCode;
  double Jikukaku;
  String ZumenFile;
  std::array<double, 16> LGrpScale;
  double ZumenXsize, ZumenYsize;
  std::array<TJwwMoji, 11> Mojisyu;  // entries 1..10; entry 0 unused
  std::array<int32_t, 356> RGB{};     // k-th value of "hrgb" at index k - 1
  bool Zusun;
  double AreaX1, AreaY1, AreaX2, AreaY2;

  // ---- The host's current attributes ----
  int32_t CurLGrp;
  int32_t CurLay;
  int32_t CurCol;
  int32_t CurLtp;
  int32_t CurWid;
  int32_t CurMjs;
  double CurMjsW, CurMjsH, CurMjsD;
  int32_t CurMjsC;
  String CurFont;

  // ---- Indicated points, layers and flags ----
  std::vector<TJwwIndPoint> IPoints;  // 100 entries, point n at index n
  int32_t IPointN;
  bool WidF;
  std::vector<int32_t> LGrpStat;  // 16
  std::vector<String> LGrpName;   // 16
  std::vector<int32_t> LayStat;   // 256, index group * 16 + layer
  std::vector<String> LayName;    // 256

  // ---- Entities and drawing order ----
  int32_t EntN;
  std::vector<TJwwEntNo> EntNo;
  int32_t EntLineN;
  std::vector<TJwwEntLine> EntLine;
  int32_t EntCircN;
  std::vector<TJwwEntCircle> EntCirc;
  int32_t EntArcN;
  std::vector<TJwwEntArc> EntArc;
  int32_t EntTextN;
  std::vector<TJwwEntText> EntText;
  int32_t EntPntN;
  std::vector<TJwwEntPnt> EntPnt;
  int32_t EntMarkN;
  std::vector<TJwwEntMark> EntMark;
  int32_t EntDimN;
  std::vector<TJwwEntDim> EntDim;
  int32_t EntBlkN;
  std::vector<TJwwEntBlk> EntBlk;
  int32_t EntSld2N;
  std::vector<TJwwEntSld2> EntSld2;
  int32_t EntSld3N;
  std::vector<TJwwEntSld3> EntSld3;
  int32_t EntSld4N;
  std::vector<TJwwEntSld4> EntSld4;
  int32_t EntSldCN;
  std::vector<TJwwEntSldC> EntSldC;
  int32_t EntSldEN;
  std::vector<TJwwEntSldC> EntSldE;
  int32_t EntSldON;
  std::vector<TJwwEntSldD> EntSldO;
  int32_t EntSldGN;
  std::vector<TJwwEntSldD> EntSldG;
  TJwwEntLine EntSunLine;  // scratch: the line of a dimension being read

  // ---- Output and display colours ----
  int32_t t_MemN;
  TCommandLines t_Mem{t_Out};
  int32_t t_PLineN;
  std::vector<TJwwPLine> t_PLine;
  int32_t aCol;
  int32_t aSCol;

  // ---- Store (Store.cpp, ReSend.cpp) ----
  void DataInit();
  void DataFree();
  void StopJwwGaibu();
  void SetEntNo(int32_t a_yn, int32_t a_no);
  void SetEntAttr(TJwwEntAttr& at);
  int32_t GetColorDisp(int32_t col);
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);

  // ---- Reading (ReaderLines.cpp, with Reader.h) ----
  bool OpenTempFile(const String& fn);

  // ---- Output buffer and answer file (Output.cpp) ----
  bool SaveTempFile(const String& fn);
  void S_Init();
  void SendMem(const String& s);
  void S_Comment(const String& s);
  void S_Area();

  // ---- Attribute commands (AttributeCommands.cpp) ----
  void S_LGrp(int32_t lgrp);
  void S_Lay(int32_t lay);
  void S_Col(int32_t col, int32_t mode);
  void S_Ltp(int32_t ltp, int32_t mode);
  void S_Wid(int32_t wid);
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mbs(int32_t mbs);
  void S_Font(const String& fnt);
  void S_PCol(int32_t col, int32_t mode);
  void S_SCol(int32_t col);
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);

  // ---- Entity commands (EntityCommands.cpp) ----
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLine();
  void S_PLineReset();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const String& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
             const String& m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // ---- Re-sending stored entities (ReSend.cpp) ----
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7, int32_t a8);
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7, int32_t a8);
  // Whether the last S_EntAll or S_EntAllp was stopped by the Escape key and
  // its commands discarded.
  bool ReSendCancelled() const { return w_Cancelled; }

  // ---- Building entities in memory (Builders.cpp) ----
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);
  void A_Font(const String& fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);

  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2, const String& am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
             const String& m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int32_t acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int32_t acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);

  void A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Ten(const TJwwEntAttr& at, double ax, double ay);
  void A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
  void A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2, double ay2, const String& am);
  void A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
             double tx2, double ty2, const String& m);
  void A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                double ax4, double ay4);
  void A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int32_t acod);
  void A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int32_t acod);
  void A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);
  void A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);

 private:
  friend class TJGdataProbe;  // tests look at the working state
  friend class exchange::RecordReader;  // the reader keeps its running state in the working attributes

  // Working attribute state: the reader's running attributes, then the
  // writer's last-sent values, then the builders' attributes to come.
  bool w_FlgLGrp, w_FlgLay, w_FlgCol, w_FlgLtp, w_FlgWid;
  bool w_FlgMjs, w_FlgMbs, w_FlgFont, w_FlgPCol, w_FlgSCol;
  int32_t w_IPNo;
  int32_t w_LGrp, w_Lay;
  int32_t w_Col, w_Ltp, w_Wid;
  int32_t w_Mjs;
  double w_MjsW, w_MjsH, w_MjsD;
  int32_t w_MjsC;
  int32_t w_Mbs;
  String w_Font;
  int32_t w_Attr;
  int32_t w_CrvNo;
  bool w_CrvFl;
  bool w_DimFl;
  bool w_Cancelled;  // the last re-send was stopped by the Escape key
  int32_t w_PtCol;
  int32_t w_SlCol;

  void ReadTempLine(const String& s);
  // Sizes the entity arrays for the records of the file's text ahead of
  // reading them (ReaderLines.cpp).
  void ReserveForRecords(std::string_view text);
  int32_t GetColNo(int32_t col);
  int32_t GetLtpNo(int32_t ltp);

  void ReSendLine(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid);
  void ReSendCircle(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid);
  void ReSendArc(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid);
  void ReSendTen(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t wid);
  void ReSendMark(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t wid);
  void ReSendText(int32_t no, int32_t lgrp, int32_t lay, int32_t tcol, int32_t mbs);
  void ReSendDim(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid, int32_t tcol,
                 int32_t mbs);
  void ReSendSolid2(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol, int32_t wid);
  void ReSendSolid3(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void ReSendSolid4(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void ReSendSolidC(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void ReSendSolidD(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol, int32_t wid);
  void ReSendSolidO(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void ReSendSolidG(int32_t no, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);

  // Shared by the re-senders: the attribute commands an entity sends before
  // its flag bits and its entity command (ReSend.cpp).
  enum SentAttributes : unsigned {
    kSendColour = 1,       // S_Col
    kSendLineType = 2,     // S_Ltp
    kSendWidth = 4,        // S_Wid
    kSendPointColour = 8,  // S_PCol
    kSendSolidColour = 16, // S_SCol or S_Col, by the solid-colour rule
    kSendTextKind = 32,    // S_Mjs, S_Mbs and S_Font of a text
    kSendLine = kSendColour | kSendLineType | kSendWidth,  // lines, circles, arcs
    kSendPoint = kSendPointColour | kSendWidth,            // points, marks
  };
  struct ReSendOverrides {
    int32_t lgrp, lay, col, ltp, wid, tcol, mbs, scol;
  };
  void SendAttributes(const TJwwEntAttr& att, const TJwwEntAttr& lineAtt, unsigned sends, const ReSendOverrides& o,
                      const TJwwEntText* text = nullptr, int32_t solidColor = 0);
  // One drawing-order entry to the re-sender of its kind; block insertions
  // and unknown kinds are skipped.
  void ReSendEntity(const TJwwEntNo& e, const ReSendOverrides& o);
  // The end of every re-send: a cancelled one discards the buffer; the
  // document's current layer group and layer are restored either way.
  void FinishReSend(bool cancelled);
  // The grouping pass of S_EntAllp over the lines held back for their curves;
  // false when the Escape key cancelled it.
  bool ReSendCurves(const exchange::HeldLines& held, int32_t highest, const ReSendOverrides& o);
  // A line of a curve in S_EntAllp: its curve's group opens before the first
  // and closes after the last.
  void ReSendCurveLine(int32_t no, bool first, bool last, const ReSendOverrides& o);

  // Shared by A_Text and A_Dim: a built text's fields from the text settings.
  void FillBuiltText(TJwwEntText& t, int32_t no, double x1, double y1, double x2, double y2, String st);

  // A new command line at the end of the buffer; End() closes it and counts
  // it in t_MemN. A caller may have set t_MemN itself: the buffer follows.
  exchange::CommandLine NewLine();
};

// Appends one zeroed record by the block growth rule (length = count rounded up
// to a multiple of 1000) and returns it. Capacity grows geometrically, so the
// cost per entity stays constant however large the drawing.
template <typename T>
T& GrowAppend(std::vector<T>& arr, int32_t& count) {
  ++count;
  if (count % 1000 == 1) {
    size_t want = static_cast<size_t>(count) + 999;
    if (arr.capacity() < want) arr.reserve(std::max(want, arr.capacity() * 2));
    arr.resize(want);
  }
  return arr[static_cast<size_t>(count) - 1];
}
