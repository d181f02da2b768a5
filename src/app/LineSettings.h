// The 45 line settings, the current one and the dialog's position, kept in
// the settings file beside the executable; and the reference line of the
// last "1" run, kept in the previous-run file.
#pragma once

#include <array>
#include <cstdint>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "util/Text.h"

// One line setting: at which distances from the reference line the two lines
// lie, whether stop lines close them, whether a solid fills the band, and the
// attributes they are drawn with. Colours and line types are positions in the
// dialog's lists; the writer turns them into the host's numbers.
struct TLineTable {
  String Comment;
  double dist1 = 0;
  double dist2 = 0;
  double dist3 = 0;
  bool tome = false;
  bool zusu = false;
  int32_t col = 0;
  int32_t ltp = 0;
  int32_t wid = -1;
  bool sldf = false;
  int32_t sldc = 0;
  bool sldn = false;
  int32_t sldd = 0;
  bool operator==(const TLineTable&) const = default;
};

inline constexpr int32_t kSettingCount = 45;

// The widths a setting can hold: -1 (the host's current width) to 30000.
inline constexpr int32_t kLeastWidth = -1;
inline constexpr int32_t kGreatestWidth = 30000;
inline bool WidthInRange(int32_t wid) { return wid >= kLeastWidth && wid <= kGreatestWidth; }

class LineSettings {
 public:
  // Where the dialog's window stood when it was last confirmed, in screen pixels.
  int32_t windowLeft = 50;
  int32_t windowTop = 50;
  // The setting headless runs draw with, 1 to 45.
  int32_t current = 1;

  // Setting `number`, 1 to 45.
  TLineTable& Entry(int32_t number) { return entries_[static_cast<size_t>(number - 1)]; }
  const TLineTable& Entry(int32_t number) const { return entries_[static_cast<size_t>(number - 1)]; }
  const TLineTable& Current() const { return Entry(current); }

  // Defaults, then the file as far as it goes. Without any file (a new
  // installation) the table starts from the starter settings instead.
  void Load(const String& path);
  // Replaces the file only once the new one is complete: when it cannot be
  // written, the old one stays as it was.
  platform::WriteResult Save(const String& path) const;

 private:
  std::array<TLineTable, kSettingCount> entries_{};
};

// The previous-run file: the reference line's two ends. Loading keeps the
// coordinates the file does not hold; a missing file changes nothing.
void LoadReferenceLine(const String& path, TJwwEntLine& line);
bool SaveReferenceLine(const String& path, const TJwwEntLine& line);
