// The settings dialog: one tab per line setting. The controls always show
// the setting of the selected tab; its edits reach the table when its tab is
// left or OK is pressed on it. OK makes the shown setting the current one and
// saves the table; a save that fails says why and keeps the dialog open.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/LineSettings.h"
#include "app/SettingPicture.h"
#include "app/TypedNumbers.h"
#include "platform/widgets/Widgets.h"
#include "util/Text.h"

// The dialog's widgets, by what each is for. Null until the dialog is built;
// all owned by the kit.
struct DialogControls {
  widgets::Form* window = nullptr;
  widgets::ComboBox* settingList = nullptr;    // every setting as "number  comment"
  widgets::TabControl* settingTabs = nullptr;  // one tab per setting
  widgets::Edit* comment = nullptr;
  widgets::Edit* firstDistance = nullptr;   // 間隔１
  widgets::Edit* secondDistance = nullptr;  // 間隔２
  widgets::Edit* runOn = nullptr;           // 留線出
  widgets::CheckBox* stopLines = nullptr;   // 留線
  widgets::CheckBox* paperSizes = nullptr;  // 図寸指定
  widgets::ComboBox* lineColour = nullptr;
  widgets::ComboBox* lineType = nullptr;
  widgets::ComboBox* lineWidth = nullptr;
  widgets::CheckBox* fill = nullptr;           // ソリッド図形作図
  widgets::ComboBox* fillColour = nullptr;     // ソリッド色
  widgets::CheckBox* useFreeColour = nullptr;  // 任意色
  widgets::Edit* freeColour = nullptr;         // shows the free colour; a click picks another
  widgets::Label* distanceKind = nullptr;      // paper sizes or the drawing's own lengths
  widgets::Picture* picture = nullptr;         // what the shown setting draws
  widgets::Memo* help = nullptr;
  widgets::Button* ok = nullptr;
  widgets::Button* cancel = nullptr;
  widgets::Button* wallKinds = nullptr;  // 範囲作図の壁種: opens the wall-kind table
  widgets::ColorPicker* colourPicker = nullptr;
};

class WallKindDialog;

class SettingsDialog {
 public:
  // Edits `settings` with the widgets `kit` makes; OK saves them in the
  // settings file `settingsFile`. The wall-kind table, which a dialog of its
  // own sets and saves, is kept in `wallKindFile`.
  SettingsDialog(LineSettings& settings, String settingsFile, String wallKindFile,
                 std::unique_ptr<widgets::Kit> kit);
  ~SettingsDialog();
  SettingsDialog(const SettingsDialog&) = delete;
  SettingsDialog& operator=(const SettingsDialog&) = delete;

  enum class Outcome {
    Saved,      // OK, and the settings file holds every edit
    Cancelled,  // Cancel, Esc or the close box: the file is as it was
    NotSaved,   // OK could not save, and the user then cancelled
  };
  // Shows the current setting and waits for the user to end the dialog.
  Outcome Run();

  DialogControls& Controls() { return c_; }
  // The user confirmed with OK and the settings were saved.
  bool Confirmed() const { return outcome_ == Outcome::Saved; }
  // The dialog of the wall-kind table while it is shown, for tests that play
  // its user; else null.
  WallKindDialog* WallKinds() const { return wallKinds_.get(); }

 private:
  // The boxes that take numbers, whose texts are checked.
  enum class NumberBox { FirstDistance, SecondDistance, RunOn, Width };
  static constexpr NumberBox kNumberBoxes[] = {NumberBox::FirstDistance, NumberBox::SecondDistance,
                                               NumberBox::RunOn, NumberBox::Width};

  void Build();
  // Empties every field and fills the lists.
  void ResetControls();
  // The setting the controls show, 1 to 45.
  int32_t Shown() const;
  // Shows setting `number`: the tabs and the list follow.
  void Select(int32_t number);
  // The user's move to setting `number`: the shown one keeps its edits.
  void GoTo(int32_t number);
  // The list and the tab's tooltip name setting `number` by its comment.
  void ShowName(int32_t number, const String& comment);
  void ShowEntry(int32_t number);
  // The shown setting as its controls hold it now; a box whose text is no
  // number it can take counts with the setting's stored value.
  TLineTable OnScreen() const;
  void TakeChoices(TLineTable& e) const;
  // The picture and its note follow the controls.
  void Redraw();
  void TakeEntry(int32_t number);
  class BoxWidget;
  BoxWidget Widget(NumberBox box) const;
  // What keeps a number box's text from being stored, and the box's caption.
  static TypedProblem ProblemOf(NumberBox box, const String& text);
  static const char16_t* Caption(NumberBox box);
  // Marks the box and says why, or takes the mark away.
  void MarkBox(NumberBox box, TypedProblem problem);
  // Once the focus has left a box: its number in ASCII, and marked unless
  // it is one the box can take.
  void Tidy(NumberBox box);
  // The mark goes as soon as the text is one the box can take.
  void Recheck(NumberBox box);
  // A box of a setting holding a text that is no number it can take, and
  // shows it; false when there is none.
  bool ShowUnreadable();
  void LeavingTab(bool& allowChange);
  void TabChanged();
  void PickFreeColour();
  // The wall-kind table's dialog, in front of this one until it ends.
  void EditWallKinds();
  void Confirm();
  void Cancel();

  LineSettings& settings_;
  String settingsFile_;
  String wallKindFile_;
  std::unique_ptr<widgets::Kit> kit_;
  std::unique_ptr<WallKindDialog> wallKinds_;
  DialogControls c_;
  Outcome outcome_ = Outcome::Cancelled;
  // How far across the line the picture's height reaches: the widest of the
  // settings shown in this run.
  double pictureSpan_ = 0;
  // Texts typed into the number boxes that are no number the box can take,
  // by setting and box: kept as typed until the user mends them.
  std::array<std::array<std::optional<String>, std::size(kNumberBoxes)>, kSettingCount> unreadable_{};
};
