// Not built yet.
#include "exchange/JwwGaibu.h"

void TJGdata::S_Line(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) {}
void TJGdata::S_PLineStart() {}
void TJGdata::S_PLineEnd() {}
void TJGdata::S_PLine() {}
void TJGdata::S_PLineReset() {}
void TJGdata::S_PLineSet(double /*px1*/, double /*py1*/, double /*px2*/, double /*py2*/) {}
void TJGdata::S_Ten(double /*x*/, double /*y*/) {}
void TJGdata::S_Mark(double /*x*/, double /*y*/, double /*bai*/, double /*ang*/, int32_t /*cod*/) {}
void TJGdata::S_Circle(double /*x*/, double /*y*/, double /*r*/) {}
void TJGdata::S_Arc(double /*x*/, double /*y*/, double /*r*/, double /*sa*/, double /*ea*/, double /*h*/, double /*ka*/) {}
void TJGdata::S_Text(int32_t /*no*/, double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, const String& /*m*/) {}
void TJGdata::S_Dim(double /*lx1*/, double /*ly1*/, double /*lx2*/, double /*ly2*/, double /*tx1*/, double /*ty1*/, double /*tx2*/, double /*ty2*/, const String& /*m*/) {}
void TJGdata::S_Solid2(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) {}
void TJGdata::S_Solid3(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, double /*x3*/, double /*y3*/) {}
void TJGdata::S_Solid4(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, double /*x3*/, double /*y3*/, double /*x4*/, double /*y4*/) {}
void TJGdata::S_SolidC(double /*x*/, double /*y*/, double /*r*/, double /*h*/, double /*ka*/, double /*sa*/, double /*da*/, int32_t /*cod*/) {}
void TJGdata::S_SolidD(double /*x*/, double /*y*/, double /*r*/, double /*h*/, double /*ka*/, double /*sa*/, double /*da*/, int32_t /*cod*/) {}
void TJGdata::S_SolidO(double /*x*/, double /*y*/, double /*r*/, double /*h*/, double /*ka*/, double /*sa*/, double /*da*/, double /*ri*/) {}
void TJGdata::S_SolidG(double /*x*/, double /*y*/, double /*r*/, double /*h*/, double /*ka*/, double /*sa*/, double /*da*/, double /*ri*/) {}
