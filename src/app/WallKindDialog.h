// The dialog that sets the wall-kind table of range runs, opened from the
// settings dialog: how centre lines are told apart (none, colour, line type
// or layer) and, for each value, the setting its lines take, the current
// setting, no wall, or erase (a wall drawn by an earlier run). It opens on
// the table in its file; OK writes the whole table there at once, and a
// write that fails says why and keeps the dialog open. Esc, Cancel and the
// close box leave the file as it was.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/LineSettings.h"
#include "app/WallKindTable.h"
#include "platform/widgets/Widgets.h"
#include "util/Text.h"

// The dialog's widgets, by what each is for. Null until the dialog is built;
// all owned by the kit.
struct WallKindControls {
  widgets::Form* window = nullptr;
  widgets::ComboBox* key = nullptr;   // しない, 線色, 線種, レイヤ
  widgets::Label* keyNote = nullptr;  // what the key chosen does in a range run
  widgets::Label* targetNote = nullptr;  // what no wall and erase do (a key with values)
  widgets::Label* saveNote = nullptr;    // that OK writes the file at once
  widgets::Label* problem = nullptr;     // where the file did not read, when it did not
  // One row per value of the key, in the file's order; the rows the key has
  // no value for are hidden.
  std::array<widgets::Label*, 16> valueNames{};
  // 現在の設定, 壁にしない, 消す（前に描いた壁）, then the settings: those
  // set in number order, then those never set.
  std::array<widgets::ComboBox*, 16> targets{};
  widgets::Button* ok = nullptr;
  widgets::Button* cancel = nullptr;
};

// A setting as the lists name it.
struct WallKindSettingName {
  String comment;
  bool set = false;  // false: no comment and every value as a new setting has it
};

class WallKindDialog {
 public:
  // Sets the table kept in `tableFile`; the lists name setting n by
  // `settings[n - 1]`. The dialog's widgets come from `kit`.
  WallKindDialog(String tableFile, std::vector<WallKindSettingName> settings, std::unique_ptr<widgets::Kit> kit);
  ~WallKindDialog();
  WallKindDialog(const WallKindDialog&) = delete;
  WallKindDialog& operator=(const WallKindDialog&) = delete;

  enum class Outcome {
    Saved,      // OK, and the file holds the table shown
    Cancelled,  // Cancel, Esc or the close box: the file is as it was
    NotSaved,   // OK could not write the file, and the user then cancelled
  };
  // Shows the table in the file, the window's corner at (left, top) on the
  // screen, and waits for the user to end the dialog.
  Outcome Run(int32_t left, int32_t top);

  WallKindControls& Controls() { return c_; }

  // Where a target stands in every row's list.
  int32_t ItemOf(const WallKindTable::Target& target) const;

  // The choices that are no setting come first, in this order.
  static constexpr int32_t kCurrentItem = 0;
  static constexpr int32_t kSkipItem = 1;
  static constexpr int32_t kEraseItem = 2;

 private:
  using Key = WallKindTable::Key;
  using Targets = decltype(WallKindTable::targets);

  void Build();
  // The rows of `key`, each showing the target the dialog holds for it, and
  // the window as tall as they need.
  void ShowKey(Key key);
  void KeyPicked();
  void TargetPicked(size_t value);
  void Confirm();
  void Cancel();

  String tableFile_;
  std::vector<WallKindSettingName> settings_;
  std::unique_ptr<widgets::Kit> kit_;
  WallKindControls c_;
  // The target of each item of a row's list.
  std::vector<WallKindTable::Target> items_;
  Key shown_ = Key::None;
  // The targets of every key as the user left them: a key picked again
  // shows its targets as they were, and only the key shown at OK is saved.
  std::array<Targets, 4> targets_{};
  // Where the file did not read when the dialog opened.
  std::optional<WallKindTableProblem> problem_;
  Outcome outcome_ = Outcome::Cancelled;
};
