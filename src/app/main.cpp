// Program entry: the host starts the tool with no argument (settings dialog)
// or with "1", "2" or "3" (a headless run that answers through the exchange file).
#include <vector>

#include "app/ToolRun.h"
#include "platform/Platform.h"

namespace {
int RunKorvel(const std::vector<String>& args) { return ToolRun(platform::ExecutablePath()).Start(args); }
}  // namespace

#ifdef _WIN32
// wchar_t holds UTF-16 code units on Windows.
int wmain(int argc, wchar_t** argv) {
  std::vector<String> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  return RunKorvel(args);
}
#else
int main(int argc, char** argv) {
  std::vector<String> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8ToText(argv[i]));
  return RunKorvel(args);
}
#endif
