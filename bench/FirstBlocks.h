// The store's first blocks for an exchange file: reading its first entity of
// a kind gives the store room for 1000 of them, written whole, whatever the
// drawing holds. A headless run writes this much new memory whatever it does.
#pragma once

#include <cstddef>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "util/Text.h"

namespace korvel_bench {

// The bytes of each array's first block that reading `file` fills.
inline std::vector<size_t> FirstBlockBytes(const String& file) {
  TJGdata g;
  g.OpenTempFile(file);
  std::vector<size_t> blocks;
  auto add = [&](const auto& arr) {
    if (!arr.empty()) blocks.push_back(1000 * sizeof(arr[0]));
  };
  add(g.EntNo);
  add(g.EntLine);
  add(g.EntCirc);
  add(g.EntArc);
  add(g.EntText);
  add(g.EntPnt);
  add(g.EntMark);
  add(g.EntDim);
  add(g.EntBlk);
  add(g.EntSld2);
  add(g.EntSld3);
  add(g.EntSld4);
  add(g.EntSldC);
  add(g.EntSldE);
  add(g.EntSldO);
  add(g.EntSldG);
  return blocks;
}

}  // namespace korvel_bench
