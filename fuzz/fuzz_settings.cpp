// The settings file through LineSettings::Load: any bytes read as some
// settings within their ranges, and what is read saves and reads back as the
// same file.
#include <cstdint>

#include "FuzzFiles.h"
#include "app/LineSettings.h"
#include "platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const String file = korvel_fuzz::WriteScratch("korvel.dat", data, size);
  LineSettings settings;
  settings.Load(file);
  if (settings.current < 1 || settings.current > kSettingCount) __builtin_trap();
  for (int n = 1; n <= kSettingCount; ++n)
    if (!WidthInRange(settings.Entry(n).wid)) __builtin_trap();

  // Saving is idempotent from the first save on: nothing read is lost or
  // changed by a second round.
  settings.Save(file);
  const std::optional<std::string> first = platform::ReadFileBytes(file);
  LineSettings again;
  again.Load(file);
  again.Save(file);
  const std::optional<std::string> second = platform::ReadFileBytes(file);
  if (!first || !second || *first != *second) __builtin_trap();
  return 0;
}
