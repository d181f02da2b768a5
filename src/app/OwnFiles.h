// How the tool writes its own files beside the executable (the settings, the
// previous run, the wall-kind table): UTF-8 with a byte-order mark, CR LF
// after every line, and the new file replaces the old one only once it is
// complete, so a failed write leaves the old one as it was.
#pragma once

#include <vector>

#include "platform/Platform.h"
#include "util/Text.h"

platform::WriteResult WriteOwnLinesFile(const String& path, const std::vector<String>& lines);
