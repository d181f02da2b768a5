// Peak resident memory of the benchmark process, for the figures it prints.
#pragma once

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#define KORVEL_HAVE_RUSAGE 1
#endif

namespace korvel_bench {

// Peak resident memory of this process so far, in bytes; 0 where unknown.
inline double PeakBytes() {
#ifdef KORVEL_HAVE_RUSAGE
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
#ifdef __APPLE__
  return static_cast<double>(ru.ru_maxrss);
#else
  return static_cast<double>(ru.ru_maxrss) * 1024.0;
#endif
#else
  return 0;
#endif
}

}  // namespace korvel_bench
