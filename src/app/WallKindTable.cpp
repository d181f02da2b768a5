#include "app/WallKindTable.h"

#include <cctype>
#include <optional>

#include "app/LineSettings.h"
#include "app/OwnFiles.h"
#include "util/Files.h"

namespace {

using Key = WallKindTable::Key;
using Target = WallKindTable::Target;

// ASCII text of a line, spaces at both ends taken off; nothing when the line
// holds any other character.
std::optional<std::string> AsciiTrimmed(std::u16string_view line) {
  std::string out;
  for (char16_t c : line) {
    if (c > 0x7E || (c < 0x20 && c != u'\t')) return std::nullopt;
    out += static_cast<char>(c);
  }
  const size_t first = out.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const size_t last = out.find_last_not_of(" \t");
  return out.substr(first, last - first + 1);
}

// NAME=TARGET with spaces around either side.
bool SplitAtEquals(const std::string& line, std::string& name, std::string& value) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  auto trim = [](std::string s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
  };
  name = trim(line.substr(0, eq));
  value = trim(line.substr(eq + 1));
  return true;
}

std::optional<Key> KeyOf(const std::string& name) {
  for (Key k : {Key::None, Key::Colour, Key::LineType, Key::Layer})
    if (name == WallKindTable::KeyName(k)) return k;
  return std::nullopt;
}

std::optional<size_t> ValueOf(Key key, std::string name) {
  if (key == Key::Layer && name.size() == 1) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  for (size_t v = 0; v < WallKindTable::ValueCount(key); ++v)
    if (name == WallKindTable::ValueName(key, v)) return v;
  return std::nullopt;
}

std::optional<Target> TargetOfText(const std::string& text) {
  if (text == "current") return Target{};
  if (text == "skip") return Target{Target::Kind::Skip, 0};
  if (text.empty() || text.size() > 2) return std::nullopt;
  int32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > kSettingCount) return std::nullopt;
  return Target{Target::Kind::Setting, n};
}

std::string TextOfTarget(const Target& t) {
  switch (t.kind) {
    case Target::Kind::Skip:
      return "skip";
    case Target::Kind::Setting:
      return std::to_string(t.setting);
    case Target::Kind::Current:
      break;
  }
  return "current";
}

String Ascii(const std::string& s) { return String(s.begin(), s.end()); }

}  // namespace

size_t WallKindTable::ValueCount(Key key) {
  switch (key) {
    case Key::Colour:
    case Key::LineType:
      return 10;
    case Key::Layer:
      return 16;
    case Key::None:
      break;
  }
  return 0;
}

std::string WallKindTable::ValueName(Key key, size_t value) {
  if (key == Key::Layer) return std::string(1, "0123456789ABCDEF"[value]);
  return value < 9 ? std::to_string(value + 1) : "other";
}

std::string WallKindTable::KeyName(Key key) {
  switch (key) {
    case Key::Colour:
      return "colour";
    case Key::LineType:
      return "linetype";
    case Key::Layer:
      return "layer";
    case Key::None:
      break;
  }
  return "none";
}

WallKindTable::Target WallKindTable::TargetOf(int32_t colour, int32_t lineType, int32_t layer) const {
  switch (key) {
    case Key::Colour:
      return targets[colour >= 1 && colour <= 9 ? static_cast<size_t>(colour - 1) : 9];
    case Key::LineType:
      return targets[lineType >= 1 && lineType <= 9 ? static_cast<size_t>(lineType - 1) : 9];
    case Key::Layer:
      return layer >= 0 && layer <= 15 ? targets[static_cast<size_t>(layer)] : Target{};
    case Key::None:
      break;
  }
  return Target{};
}

WallKindTable ReadWallKindTable(std::u16string_view text) {
  WallKindTable table;
  size_t pos = 0;
  std::u16string_view raw;
  bool keyed = false;
  while (NextLine(text, pos, raw)) {
    const std::optional<std::string> line = AsciiTrimmed(raw);
    if (!keyed) {
      if (line && line->empty()) continue;
      // The first line that is not empty names the key, or the table is none.
      std::string name, value;
      if (!line || !SplitAtEquals(*line, name, value) || name != "key") return WallKindTable{};
      const std::optional<Key> key = KeyOf(value);
      if (!key) return WallKindTable{};
      table.key = *key;
      keyed = true;
      continue;
    }
    std::string name, value;
    if (!line || !SplitAtEquals(*line, name, value)) continue;
    const std::optional<size_t> v = ValueOf(table.key, name);
    const std::optional<Target> target = TargetOfText(value);
    if (v && target) table.targets[*v] = *target;
  }
  return table;
}

std::vector<String> WallKindTableLines(const WallKindTable& table) {
  std::vector<String> lines{Ascii("key=" + WallKindTable::KeyName(table.key))};
  for (size_t v = 0; v < WallKindTable::ValueCount(table.key); ++v)
    lines.push_back(Ascii(WallKindTable::ValueName(table.key, v) + "=" + TextOfTarget(table.targets[v])));
  return lines;
}

WallKindTable LoadWallKindTable(const String& path) {
  String text;
  TextEncoding encoding;
  if (!LoadOwnTextFile(path, text, encoding)) return WallKindTable{};
  return ReadWallKindTable(text);
}

platform::WriteResult SaveWallKindTable(const String& path, const WallKindTable& table) {
  return WriteOwnLinesFile(path, WallKindTableLines(table));
}
