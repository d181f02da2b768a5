// Builds for systems other than Windows have no window system to show the
// dialog in; the Windows build makes its kit in Win32Widgets.cpp.
#include "platform/widgets/Widgets.h"

#ifndef _WIN32
namespace widgets {
std::unique_ptr<Kit> MakeNativeKit() { return nullptr; }
}  // namespace widgets
#endif
