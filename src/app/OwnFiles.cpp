/*
 * Builds the whole file in memory first, so ReplaceFileBytes gets it in one call.
 */
#include "app/OwnFiles.h"

platform::WriteResult WriteOwnLinesFile(const String& path, const std::vector<String>& lines) {
  String text;
  for (const String& l : lines) {
    text += l;
    text += u"\r\n";
  }
  return platform::ReplaceFileBytes(path, "\xEF\xBB\xBF" + TextToUtf8(text));
}
