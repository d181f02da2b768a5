/*
 * Reads a setting without changing it: distances come back as a scaled copy, while colours, line
 * type and width go to the store.
 */
#include "app/LineStyle.h"

Distances DrawingDistances(const TLineTable& setting, const TJGdata& store) {
  Distances d{setting.dist1, setting.dist2, setting.dist3};
  if (setting.zusu) {
    // Paper sizes: scaled by the current layer group's scale.
    double s = 1.0;
    // A group outside 0 to 15 keeps factor 1; at scale 50, 1.5 becomes 75.
    if (store.CurLGrp >= 0 && store.CurLGrp < 16) s = store.LGrpScale[static_cast<size_t>(store.CurLGrp)];
    d.d1 *= s;
    d.d2 *= s;
    d.d3 *= s;
  }
  return d;
}

void SendLineAttributes(TJGdata& store, const TLineTable& setting) {
  store.S_Col(setting.col, 1);
  store.S_Ltp(setting.ltp, 1);
  store.S_Wid(setting.wid);
}

void SendSolidColour(TJGdata& store, const TLineTable& setting) {
  if (setting.sldn)
    store.S_SCol(setting.sldd);
  else
    store.S_Col(setting.sldc, 1);
}
