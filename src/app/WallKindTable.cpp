/*
 * Turns the text of a wall-kind table into a WallKindTable and back, and picks the target for an
 * entity's colour, line type and layer. Reading passes the lines in turn to one TableReader: the
 * first that is not blank fixes the key, and later names are looked up under that key. A line that
 * fails is dropped and reading goes on, so the result can hold both usable targets and the first
 * problem. Writing takes its names from the same KeyName and ValueName that reading compares with,
 * so the two directions share one spelling.
 */
#include "app/WallKindTable.h"

#include <algorithm>
#include <cctype>

#include "app/LineSettings.h"
#include "app/OwnFiles.h"
#include "util/Files.h"

namespace {

using Key = WallKindTable::Key;
using Target = WallKindTable::Target;
using Problem = WallKindTableProblem;

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  // Without this return, substr would throw on a string that is all blanks.
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Users write the words as they please: "Colour", "COLOR", "Skip".
std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char may hold, hence the cast through
  // unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The ASCII text of a line, nothing when it holds any other character.
std::optional<std::string> Ascii(std::u16string_view line) {
  std::string out;
  for (char16_t c : line) {
    if (c > 0x7E || (c < 0x20 && c != u'\t')) return std::nullopt;
    out += static_cast<char>(c);
  }
  return out;
}

// NAME=TARGET with spaces around either side, both in lower case; nothing
// where there is no "=" or nothing on one side of it.
std::optional<std::pair<std::string, std::string>> NameAndTarget(const std::string& line) {
  // The first "=" splits the line: "1=2=3" gives the target "2=3", which TargetOfWord then
  // refuses.
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  std::string name = Lower(Trimmed(line.substr(0, eq)));
  std::string target = Lower(Trimmed(line.substr(eq + 1)));
  if (name.empty() || target.empty()) return std::nullopt;
  return std::pair{std::move(name), std::move(target)};
}

std::optional<Key> KeyOf(const std::string& word) {
  if (word == "color") return Key::Colour;
  for (Key k : {Key::None, Key::Colour, Key::LineType, Key::Layer})
    if (word == WallKindTable::KeyName(k)) return k;
  return std::nullopt;
}

// Names arrive in lower case, so the layer name "A" is lowered before the comparison. Key::None
// has no values, so any name under it is unknown.
std::optional<size_t> ValueOf(Key key, const std::string& name) {
  for (size_t v = 0; v < WallKindTable::ValueCount(key); ++v)
    if (name == Lower(WallKindTable::ValueName(key, v))) return v;
  return std::nullopt;
}

std::optional<Target> TargetOfWord(const std::string& word) {
  if (word == "current") return Target{};
  if (word == "skip") return Target{Target::Kind::Skip, 0};
  if (word == "erase") return Target{Target::Kind::Erase, 0};
  // Two characters at most keep n within 99, so it cannot overflow; "07" reads as 7, "007" is
  // refused.
  if (word.size() > 2) return std::nullopt;
  int32_t n = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > kSettingCount) return std::nullopt;
  return Target{Target::Kind::Setting, n};
}

std::string WordOfTarget(const Target& t) {
  switch (t.kind) {
    case Target::Kind::Skip:
      return "skip";
    case Target::Kind::Erase:
      return "erase";
    case Target::Kind::Setting:
      return std::to_string(t.setting);
    case Target::Kind::Current:
      break;
  }
  return "current";
}

// Widens char by char, which is right only for ASCII; the names and words written here are all
// ASCII.
String AsText(const std::string& s) { return String(s.begin(), s.end()); }

// A line as the user wrote it, for a message: spaces at both ends taken off.
String TrimmedLine(std::u16string_view line) {
  // The ideographic space is trimmed too, as this text is only shown in a message and never
  // parsed.
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; };
  size_t first = 0, last = line.size();
  while (first < last && blank(line[first])) ++first;
  while (last > first && blank(line[last - 1])) --last;
  return String(line.substr(first, last - first));
}

// The table's lines one by one: the lines that read go into the table, and
// the first that does not is kept with its number.
class TableReader {
 public:
  void Line(size_t number, std::u16string_view raw) {
    number_ = number;
    raw_ = TrimmedLine(raw);
    const std::optional<std::string> line = Ascii(raw);
    // A line beyond ASCII is not taken as blank: it goes on without a pair and ends as
    // NotNameAndTarget.
    if (line && Trimmed(*line).empty()) return;
    const auto pair = line ? NameAndTarget(*line) : std::nullopt;
    if (!keyed_) return KeyLine(pair);
    if (!pair) return Fail(Problem::Kind::NotNameAndTarget);
    const std::optional<size_t> value = ValueOf(read_.table.key, pair->first);
    if (!value) return Fail(Problem::Kind::UnknownName);
    const std::optional<Target> target = TargetOfWord(pair->second);
    if (!target) return Fail(Problem::Kind::UnknownTarget);
    // Tested last, so a line with a bad target does not claim its name. After "1=3", a later "1=5"
    // fails and 3 stays.
    if (given_[*value]) return Fail(Problem::Kind::NameTwice);
    given_[*value] = true;
    read_.table.targets[*value] = *target;
  }
  WallKindTableRead Result() const { return read_; }

 private:
  // The first line that is not blank names the key.
  void KeyLine(const std::optional<std::pair<std::string, std::string>>& pair) {
    // Set before the checks, so a bad key line is not retried: the key stays None and later lines
    // that are not blank fail as well, behind the first problem.
    keyed_ = true;
    if (!pair) return Fail(Problem::Kind::NotNameAndTarget);
    if (pair->first != "key") return Fail(Problem::Kind::NoKeyLine);
    const std::optional<Key> key = KeyOf(pair->second);
    if (!key) return Fail(Problem::Kind::UnknownKey);
    read_.table.key = *key;
  }
  void Fail(Problem::Kind kind) {
    if (!read_.problem) read_.problem = Problem{kind, number_, raw_};
  }

  WallKindTableRead read_;
  bool keyed_ = false;
  std::array<bool, 16> given_{};
  size_t number_ = 0;
  String raw_;
};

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
  // The value must be below ValueCount(key), since the index is not checked here.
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
      // Colour 3 takes slot 2; 0 or 12 takes slot 9, "other".
      return targets[colour >= 1 && colour <= 9 ? static_cast<size_t>(colour - 1) : 9];
    case Key::LineType:
      return targets[lineType >= 1 && lineType <= 9 ? static_cast<size_t>(lineType - 1) : 9];
    case Key::Layer:
      // Layers have no "other" slot, so a layer out of range takes the current setting.
      return layer >= 0 && layer <= 15 ? targets[static_cast<size_t>(layer)] : Target{};
    case Key::None:
      break;
  }
  return Target{};
}

bool WallKindTable::Erases() const {
  // Slots past the key's count are never reached by TargetOf, so an Erase left there must not
  // count.
  const auto end = targets.begin() + static_cast<std::ptrdiff_t>(ValueCount(key));
  return std::any_of(targets.begin(), end, [](const Target& t) { return t.kind == Target::Kind::Erase; });
}

WallKindTableRead ReadWallKindTable(std::u16string_view text) {
  TableReader reader;
  size_t pos = 0;
  size_t number = 0;
  std::u16string_view line;
  while (NextLine(text, pos, line)) reader.Line(++number, line);
  return reader.Result();
}

// Names whose target is current are written too: a colour table gives 11 lines, a layer table 17,
// none just the key line.
std::vector<String> WallKindTableLines(const WallKindTable& table) {
  std::vector<String> lines{AsText("key=" + WallKindTable::KeyName(table.key))};
  for (size_t v = 0; v < WallKindTable::ValueCount(table.key); ++v)
    lines.push_back(AsText(WallKindTable::ValueName(table.key, v) + "=" + WordOfTarget(table.targets[v])));
  return lines;
}

WallKindTableRead LoadWallKindTable(const String& path) {
  String text;
  TextEncoding encoding;
  if (LoadOwnTextFile(path, text, encoding)) return ReadWallKindTable(text);
  // Asked only once loading has failed, to tell a missing file, which is an empty table without a
  // problem, from one that is there but unreadable.
  if (!FileFound(path)) return {};
  return {WallKindTable{}, Problem{Problem::Kind::Unreadable, 0, String()}};
}

platform::WriteResult SaveWallKindTable(const String& path, const WallKindTable& table) {
  return WriteOwnLinesFile(path, WallKindTableLines(table));
}
