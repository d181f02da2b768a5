// Portable part of the keyboard service: the test seam in front of the OS query.
#include "platform/Platform.h"

#include <utility>

namespace platform {

bool EscapeKeyFromSystem();

namespace {
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}
}  // namespace

ScopedEscapeProbe::ScopedEscapeProbe(std::function<bool()> probe) : previous_(std::move(Probe())) {
  Probe() = std::move(probe);
}

ScopedEscapeProbe::~ScopedEscapeProbe() { Probe() = std::move(previous_); }

bool EscapeKeyDown() {
  if (Probe()) return Probe()();
  return EscapeKeyFromSystem();
}

}  // namespace platform
