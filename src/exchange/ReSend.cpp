// Not built yet.
#include "exchange/JwwGaibu.h"

void TJGdata::S_EntAll(int32_t /*a1*/, int32_t /*a2*/, int32_t /*a3*/, int32_t /*a4*/, int32_t /*a5*/, int32_t /*a6*/, int32_t /*a7*/, int32_t /*a8*/) {}
void TJGdata::S_EntAllp(int32_t /*a1*/, int32_t /*a2*/, int32_t /*a3*/, int32_t /*a4*/, int32_t /*a5*/, int32_t /*a6*/, int32_t /*a7*/, int32_t /*a8*/) {}
void TJGdata::StopJwwGaibu() {}
void TJGdata::ReSendLine(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*ltp*/, int32_t /*wid*/) {}
void TJGdata::ReSendLineP(int32_t /*no*/, int32_t /*pos*/, int32_t& /*openCrv*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*ltp*/, int32_t /*wid*/) {}
void TJGdata::ReSendCircle(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*ltp*/, int32_t /*wid*/) {}
void TJGdata::ReSendArc(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*ltp*/, int32_t /*wid*/) {}
void TJGdata::ReSendTen(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*wid*/) {}
void TJGdata::ReSendMark(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*wid*/) {}
void TJGdata::ReSendText(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*tcol*/, int32_t /*mbs*/) {}
void TJGdata::ReSendDim(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*ltp*/, int32_t /*wid*/, int32_t /*tcol*/, int32_t /*mbs*/) {}
void TJGdata::ReSendSolid2(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*scol*/, int32_t /*wid*/) {}
void TJGdata::ReSendSolid3(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*scol*/) {}
void TJGdata::ReSendSolid4(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*scol*/) {}
void TJGdata::ReSendSolidC(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*scol*/) {}
void TJGdata::ReSendSolidD(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*scol*/, int32_t /*wid*/) {}
void TJGdata::ReSendSolidO(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*scol*/) {}
void TJGdata::ReSendSolidG(int32_t /*no*/, int32_t /*lgrp*/, int32_t /*lay*/, int32_t /*col*/, int32_t /*scol*/) {}
void TJGdata::SendSolidColour(const TJwwEntAttr& /*att*/, int32_t /*storedColor*/, int32_t /*col*/, int32_t /*scol*/) {}
