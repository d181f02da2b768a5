// The wall-kind table of a range run: which line setting each centre line
// takes, by its colour, its line type or its layer; that it is no centre line
// at all; or that it is a wall drawn before, which the run removes. It lives
// in a file of its own beside the executable (".wal"), so the settings file
// keeps its form:
//
//   key=colour          (none, colour, linetype or layer)
//   1=3                 (a setting number 1 to 45, current, skip or erase)
//   2=current
//   ...
//   other=erase         (1 to 9 and other for colours and line types,
//                        0 to 9 and A to F for layers)
//
// UTF-8 (a byte-order mark written and accepted), CR LF written and any line
// break read, spaces around either side allowed, and the words in any case
// ("color" is "colour"). A name not given is current; a file of blank lines,
// or no file, is none: every centre line of the current setting. A file that
// holds anything else does not read, and says where (WallKindTableProblem).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "util/Text.h"

struct WallKindTable {
  enum class Key { None, Colour, LineType, Layer };
  struct Target {
    enum class Kind {
      Current,  // a centre line of the current setting
      Skip,     // no centre line: given back as it was
      Erase,    // a wall drawn before: not given back, so the host removes it
      Setting,  // a centre line of setting `setting`
    };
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

  // The target of an entity drawn in this colour, line type and layer (the
  // layer within its group, 0 to 15).
  Target TargetOf(int32_t colour, int32_t lineType, int32_t layer) const;
  // Whether any value is erased: without one, a range run removes nothing.
  bool Erases() const;

  bool operator==(const WallKindTable&) const = default;
};

// Why a table's file does not read, and where.
struct WallKindTableProblem {
  enum class Kind {
    Unreadable,        // the file is there but cannot be opened or read
    UnknownKey,        // key=... names no key
    NoKeyLine,         // a value line before any key line
    NotNameAndTarget,  // no "=", nothing on one side, or characters beyond ASCII
    UnknownName,       // a name the key has no value for
    UnknownTarget,     // neither 1 to 45 nor current, skip or erase
    NameTwice,         // a value given on an earlier line already
  };
  Kind kind = Kind::Unreadable;
  size_t line = 0;  // counted from 1 as an editor counts, blank lines too; 0: the whole file
  String text;      // that line, spaces at both ends taken off
  bool operator==(const WallKindTableProblem&) const = default;
};

struct WallKindTableRead {
  // Where the file does not read: the lines that do (a dialog opens on them)
  // and the first problem (a range run draws nothing and says so).
  WallKindTable table;
  std::optional<WallKindTableProblem> problem;
};

// The table a file's text holds (its byte-order mark already taken off).
WallKindTableRead ReadWallKindTable(std::u16string_view text);

// The whole table as the lines of its file: the key line, then every name of
// its key in order.
std::vector<String> WallKindTableLines(const WallKindTable& table);

// The table in the file at `path`; no file is none.
WallKindTableRead LoadWallKindTable(const String& path);
// Writes the whole table, replacing the file only once the new one is
// complete.
platform::WriteResult SaveWallKindTable(const String& path, const WallKindTable& table);
