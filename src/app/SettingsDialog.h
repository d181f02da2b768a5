// The settings dialog: one tab per line setting. The controls always show
// the setting of the selected tab; its edits reach the table when its tab is
// left or OK is pressed on it. OK makes the shown setting the current one and
// saves the table; a save that fails says why and keeps the dialog open.
#pragma once

#include <cstdint>
#include <memory>

#include "app/LineSettings.h"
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
  widgets::Memo* help = nullptr;
  widgets::Button* ok = nullptr;
  widgets::Button* cancel = nullptr;
  widgets::ColorPicker* colourPicker = nullptr;
};

class SettingsDialog {
 public:
  // Edits `settings` with the widgets `kit` makes; OK saves them in the
  // settings file `settingsFile`.
  SettingsDialog(LineSettings& settings, String settingsFile, std::unique_ptr<widgets::Kit> kit);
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

 private:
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
  void TakeEntry(int32_t number);
  void LeavingTab(bool& allowChange);
  void TabChanged();
  void PickFreeColour();
  void Confirm();
  void Cancel();

  LineSettings& settings_;
  String settingsFile_;
  std::unique_ptr<widgets::Kit> kit_;
  DialogControls c_;
  Outcome outcome_ = Outcome::Cancelled;
};
