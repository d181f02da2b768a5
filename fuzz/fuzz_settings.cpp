// The settings file through TForm1::OpenDatFile: any bytes read as some
// settings within their ranges, and what is read saves and reads back as the
// same file.
#include <cstdint>

#include "FuzzFiles.h"
#include "app/Unit1.h"
#include "platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const String exe = (korvel_fuzz::ScratchDir() / "korvel").u16string();
  TForm1 form(exe);
  form.DatFile = korvel_fuzz::WriteScratch("korvel.dat", data, size);
  form.OpenDatFile();
  if (form.LinN < 1 || form.LinN > 45) __builtin_trap();
  for (int n = 1; n <= 45; ++n)
    if (form.LinTbl[n].wid < -1 || form.LinTbl[n].wid > 30000) __builtin_trap();

  // Saving is idempotent from the first save on: nothing read is lost or
  // changed by a second round.
  form.SaveDatFile();
  const std::optional<std::string> first = platform::ReadFileBytes(form.DatFile);
  TForm1 again(exe);
  again.DatFile = form.DatFile;
  again.OpenDatFile();
  again.SaveDatFile();
  const std::optional<std::string> second = platform::ReadFileBytes(form.DatFile);
  if (!first || !second || *first != *second) __builtin_trap();
  return 0;
}
