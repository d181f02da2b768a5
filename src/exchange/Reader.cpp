// Not built yet.
#include "exchange/JwwGaibu.h"

bool TJGdata::OpenTempFile(const String& /*fn*/) {
  MojiCode = false;
  return false;
}
void TJGdata::ReadTempLine(const String& /*s*/) {}
