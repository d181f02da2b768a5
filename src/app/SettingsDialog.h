// The settings dialog: one tab per line setting. The controls always show
// the setting of the selected tab; its edits reach the table when its tab is
// left or OK is pressed on it. OK makes the shown setting the current one.
#pragma once

#include <cstdint>
#include <memory>

#include "app/LineSettings.h"
#include "platform/widgets/Widgets.h"

// The dialog's widgets, by what each is for. Null until the dialog is built;
// all owned by the kit.
struct DialogControls {
  widgets::Form* window = nullptr;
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
  widgets::CheckBox* fill = nullptr;            // ソリッド図形作図
  widgets::ComboBox* fillColour = nullptr;      // ソリッド色
  widgets::CheckBox* useFreeColour = nullptr;   // 任意色
  widgets::Edit* freeColour = nullptr;          // shows the free colour; a click picks another
  widgets::Memo* help = nullptr;
  widgets::Label* status = nullptr;
  widgets::Button* ok = nullptr;
  widgets::Button* cancel = nullptr;
  widgets::ColorPicker* colourPicker = nullptr;
};

class SettingsDialog {
 public:
  // Edits `settings` with the widgets `kit` makes.
  SettingsDialog(LineSettings& settings, std::unique_ptr<widgets::Kit> kit);
  ~SettingsDialog();
  SettingsDialog(const SettingsDialog&) = delete;
  SettingsDialog& operator=(const SettingsDialog&) = delete;

  // Shows the current setting and waits. True when the user confirmed with
  // OK: the table then holds every edit, the shown setting is the current
  // one, and the window's position is the one to remember.
  bool Run();

  DialogControls& Controls() { return c_; }
  // The user confirmed with OK.
  bool Confirmed() const { return confirmed_; }

 private:
  void Build();
  // Empties every field and fills the lists.
  void ResetControls();
  void ShowEntry(int32_t number);
  void TakeEntry(int32_t number);
  void LeavingTab(bool& allowChange);
  void TabChanged();
  void PickFreeColour();
  void Confirm();
  void Cancel();

  LineSettings& settings_;
  std::unique_ptr<widgets::Kit> kit_;
  DialogControls c_;
  bool confirmed_ = false;
};
