// Lets tests see and set the store's private working attribute state.
#pragma once

#include "exchange/JwwGaibu.h"

// Binds a reference to each listed w_ field of one store, so that reading or setting a member here
// acts on the store itself. The store must outlive the probe. Private methods are reached through
// thin forwarding calls on the same object.
class TJGdataProbe {
 public:
  explicit TJGdataProbe(TJGdata& g)
      : FlgLGrp(g.w_FlgLGrp), FlgLay(g.w_FlgLay), FlgCol(g.w_FlgCol), FlgLtp(g.w_FlgLtp), FlgWid(g.w_FlgWid),
        FlgMjs(g.w_FlgMjs), FlgMbs(g.w_FlgMbs), FlgFont(g.w_FlgFont), FlgPCol(g.w_FlgPCol), FlgSCol(g.w_FlgSCol),
        IPNo(g.w_IPNo), LGrp(g.w_LGrp), Lay(g.w_Lay), Col(g.w_Col), Ltp(g.w_Ltp), Wid(g.w_Wid), Mjs(g.w_Mjs),
        MjsW(g.w_MjsW), MjsH(g.w_MjsH), MjsD(g.w_MjsD), MjsC(g.w_MjsC), Mbs(g.w_Mbs), Font(g.w_Font),
        Attr(g.w_Attr), CrvNo(g.w_CrvNo), CrvFl(g.w_CrvFl), DimFl(g.w_DimFl), PtCol(g.w_PtCol),
        SlCol(g.w_SlCol), g_(g) {}

  // Each name needs its own &: without it the member would be a copy, and a test's changes would
  // no longer reach the store.
  bool &FlgLGrp, &FlgLay, &FlgCol, &FlgLtp, &FlgWid, &FlgMjs, &FlgMbs, &FlgFont, &FlgPCol, &FlgSCol;
  int32_t& IPNo;
  int32_t &LGrp, &Lay, &Col, &Ltp, &Wid, &Mjs;
  double &MjsW, &MjsH, &MjsD;
  int32_t &MjsC, &Mbs;
  String& Font;
  int32_t &Attr, &CrvNo;
  bool &CrvFl, &DimFl;
  int32_t &PtCol, &SlCol;

  // Covers the ten Flg members above; a flag added to them must be added here too.
  bool AllFlagsSet() const {
    return FlgLGrp && FlgLay && FlgCol && FlgLtp && FlgWid && FlgMjs && FlgMbs && FlgFont && FlgPCol && FlgSCol;
  }
  void ReadLine(const String& s) { g_.ReadTempLine(s); }
  int32_t ColNo(int32_t col) { return g_.GetColNo(col); }
  int32_t LtpNo(int32_t ltp) { return g_.GetLtpNo(ltp); }

 private:
  TJGdata& g_;
};
