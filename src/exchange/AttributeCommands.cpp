// Not built yet.
#include "exchange/JwwGaibu.h"

void TJGdata::S_LGrp(int32_t /*lgrp*/) {}
void TJGdata::S_Lay(int32_t /*lay*/) {}
void TJGdata::S_Col(int32_t /*col*/, int32_t /*mode*/) {}
void TJGdata::S_Ltp(int32_t /*ltp*/, int32_t /*mode*/) {}
void TJGdata::S_Wid(int32_t /*wid*/) {}
void TJGdata::S_Mjs(int32_t /*mjs*/, double /*mw*/, double /*mh*/, double /*md*/, int32_t /*col*/, int32_t /*mode*/) {}
void TJGdata::S_Mbs(int32_t /*mbs*/) {}
void TJGdata::S_Font(const String& /*fnt*/) {}
void TJGdata::S_PCol(int32_t /*col*/, int32_t /*mode*/) {}
void TJGdata::S_SCol(int32_t /*col*/) {}
void TJGdata::S_SColRGB(int32_t /*r*/, int32_t /*g*/, int32_t /*b*/) {}
void TJGdata::S_Attr(int32_t /*att*/) {}
void TJGdata::S_Attr(bool /*at1*/, bool /*at2*/, bool /*at3*/, bool /*at4*/, bool /*at5*/) {}
void TJGdata::S_Attr(int32_t /*at1*/, int32_t /*at2*/, int32_t /*at3*/, int32_t /*at4*/, int32_t /*at5*/) {}
