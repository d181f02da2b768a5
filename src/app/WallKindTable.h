// The wall-kind table of a range run: which line setting each centre line
// takes, by its colour, its line type or its layer, or that it is no centre
// line at all. It lives in a file of its own beside the executable (".wal"),
// so the settings file keeps its form:
//
//   key=colour          (none, colour, linetype or layer)
//   1=3                 (a setting number 1 to 45, current or skip)
//   2=current
//   ...
//   other=skip          (1 to 9 and other for colours and line types,
//                        0 to 9 and A to F for layers)
//
// UTF-8 (a byte-order mark written and accepted), CR LF written and any line
// break read, spaces around either side allowed. A name not given, or given
// on a line that does not read, is current; no key line, or a key not known,
// reads as none: every centre line of the current setting.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "util/Text.h"

struct WallKindTable {
  enum class Key { None, Colour, LineType, Layer };
  struct Target {
    enum class Kind { Current, Skip, Setting };
    Kind kind = Kind::Current;
    int32_t setting = 0;  // 1 to 45 for Kind::Setting
    bool operator==(const Target&) const = default;
  };

  Key key = Key::None;
  // By value: colours and line types 1 to 9 at 0 to 8 and any other at 9;
  // layers 0 to F at 0 to 15.
  std::array<Target, 16> targets{};

  // How many values the key has, and the name of each in the file.
  static size_t ValueCount(Key key);
  static std::string ValueName(Key key, size_t value);
  static std::string KeyName(Key key);

  // The target of a centre line drawn in this colour, line type and layer
  // (the layer within its group, 0 to 15).
  Target TargetOf(int32_t colour, int32_t lineType, int32_t layer) const;

  bool operator==(const WallKindTable&) const = default;
};

// The table a file's text holds (its byte-order mark already taken off).
WallKindTable ReadWallKindTable(std::u16string_view text);

// The whole table as the lines of its file: the key line, then every name of
// its key in order.
std::vector<String> WallKindTableLines(const WallKindTable& table);

// The table in the file at `path`; a file that is missing or cannot be read
// is none.
WallKindTable LoadWallKindTable(const String& path);
// Writes the whole table, replacing the file only once the new one is
// complete.
platform::WriteResult SaveWallKindTable(const String& path, const WallKindTable& table);
