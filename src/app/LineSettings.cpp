#include "app/LineSettings.h"

#include <vector>

#include "app/OwnFiles.h"
#include "platform/Platform.h"
#include "util/Files.h"
#include "util/Numbers.h"

namespace {

constexpr int32_t kLinesPerEntry = 13;

// The settings a new installation starts from, so that a first run draws a
// wall: entries 1 to 7 (comment, dist1, dist2, stop lines, fill with a free
// colour); every other field keeps its default, and so do entries 8 to 45.
struct StarterEntry {
  const char16_t* comment;
  double dist1, dist2;
  bool sldf;
  int32_t sldd;
};
constexpr StarterEntry kStarterEntries[] = {
    {u"壁 150 芯振分", 75, -75, false, 0},
    {u"壁 120 芯振分", 60, -60, false, 0},
    {u"壁 100 芯振分", 50, -50, false, 0},
    {u"RC壁 180 塗り", 90, -90, true, 12632256},  // a light grey fill
    {u"間仕切 60", 30, -30, false, 0},
    {u"片側 +150", 0, 150, false, 0},
    {u"片側 -150", 0, -150, false, 0},
};

TLineTable StarterSetting(const StarterEntry& s) {
  TLineTable e;
  e.Comment = s.comment;
  e.dist1 = s.dist1;
  e.dist2 = s.dist2;
  e.tome = true;
  e.sldf = s.sldf;
  e.sldn = s.sldf;
  e.sldd = s.sldd;
  return e;
}

// Reads one value per line (NextLine); the first missing line ends the
// reading and every value after it keeps what it held.
class LineCursor {
 public:
  explicit LineCursor(const String& text) : text_(text) {}
  bool Text(String& out) {
    std::u16string_view line;
    if (!NextLine(text_, next_, line)) return false;
    out.assign(line);
    return true;
  }
  bool Int(int32_t& out) {
    String s;
    if (!Text(s)) return false;
    out = TextToInt(s);
    return true;
  }
  bool Real(double& out) {
    String s;
    if (!Text(s)) return false;
    out = TextToReal(s);
    return true;
  }
  bool Bool(bool& out) {
    String s;
    if (!Text(s)) return false;
    out = TextToBool(s);
    return true;
  }

 private:
  const String& text_;
  size_t next_ = 0;
};

bool ReadEntry(LineCursor& in, TLineTable& e) {
  if (!in.Text(e.Comment) || !in.Real(e.dist1) || !in.Real(e.dist2) || !in.Real(e.dist3) || !in.Bool(e.tome) ||
      !in.Bool(e.zusu) || !in.Int(e.col) || !in.Int(e.ltp) || !in.Int(e.wid))
    return false;
  // A width out of range is the host's current one.
  if (!WidthInRange(e.wid)) e.wid = -1;
  return in.Bool(e.sldf) && in.Int(e.sldc) && in.Bool(e.sldn) && in.Int(e.sldd);
}

}  // namespace

void LineSettings::Load(const String& path) {
  windowLeft = 50;
  windowTop = 50;
  current = 1;
  entries_.fill(TLineTable{});

  String text;
  TextEncoding encoding;
  if (!LoadOwnTextFile(path, text, encoding)) {
    // Only a new installation has no file at all; one that cannot be read,
    // or is empty, short or damaged, was the user's and keeps the defaults
    // beyond what it holds.
    if (!FileFound(path)) {
      int32_t n = 1;
      for (const StarterEntry& s : kStarterEntries) Entry(n++) = StarterSetting(s);
    }
    return;
  }
  LineCursor in(text);
  if (!in.Int(windowLeft) || !in.Int(windowTop)) return;
  bool haveCurrent = in.Int(current);
  if (current < 1 || current > kSettingCount) current = 1;
  if (!haveCurrent) return;
  for (TLineTable& e : entries_)
    if (!ReadEntry(in, e)) return;
}

platform::WriteResult LineSettings::Save(const String& path) const {
  std::vector<String> lines;
  lines.reserve(3 + kSettingCount * kLinesPerEntry);
  lines.push_back(IntToText(windowLeft));
  lines.push_back(IntToText(windowTop));
  lines.push_back(IntToText(current));
  for (const TLineTable& e : entries_) {
    // A line break in a comment would shift every later value of the file.
    lines.push_back(OneLine(e.Comment));
    lines.push_back(RealToText(e.dist1));
    lines.push_back(RealToText(e.dist2));
    lines.push_back(RealToText(e.dist3));
    lines.push_back(BoolToText(e.tome));
    lines.push_back(BoolToText(e.zusu));
    lines.push_back(IntToText(e.col));
    lines.push_back(IntToText(e.ltp));
    lines.push_back(IntToText(e.wid));
    lines.push_back(BoolToText(e.sldf));
    lines.push_back(IntToText(e.sldc));
    lines.push_back(BoolToText(e.sldn));
    lines.push_back(IntToText(e.sldd));
  }
  return WriteOwnLinesFile(path, lines);
}

void LoadReferenceLine(const String& path, TJwwEntLine& line) {
  String text;
  TextEncoding encoding;
  if (!LoadOwnTextFile(path, text, encoding)) return;
  LineCursor in(text);
  in.Real(line.x1) && in.Real(line.y1) && in.Real(line.x2) && in.Real(line.y2);
}

bool SaveReferenceLine(const String& path, const TJwwEntLine& line) {
  return platform::WriteResult::Written == WriteOwnLinesFile(path, {RealToText(line.x1), RealToText(line.y1), RealToText(line.x2), RealToText(line.y2)});
}
