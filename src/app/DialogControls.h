// The settings dialog's widgets, named as the form's code knows them, and the
// kit that makes them. A test installs a kit of its own in TForm1::Ctl before
// FormShow; without one, the dialog uses the system's window system.
#pragma once

#include <memory>

#include "platform/widgets/Widgets.h"

struct TDialogControls {
  explicit TDialogControls(std::unique_ptr<widgets::Kit> kit) : Kit(std::move(kit)) {}

  std::unique_ptr<widgets::Kit> Kit;

  // Null until the dialog has been built; all owned by Kit.
  widgets::Form* Form1 = nullptr;
  widgets::TabControl* TabControl1 = nullptr;
  widgets::Edit* Edit1 = nullptr;
  widgets::Edit* Edit2 = nullptr;
  widgets::Edit* Edit3 = nullptr;
  widgets::Edit* Edit4 = nullptr;
  widgets::Edit* Edit5 = nullptr;
  widgets::CheckBox* CH1 = nullptr;
  widgets::CheckBox* CH2 = nullptr;
  widgets::CheckBox* CH3 = nullptr;
  widgets::CheckBox* CH4 = nullptr;
  widgets::ComboBox* CB1 = nullptr;
  widgets::ComboBox* CB2 = nullptr;
  widgets::ComboBox* CB3 = nullptr;
  widgets::ComboBox* CB4 = nullptr;
  widgets::Memo* Memo1 = nullptr;
  widgets::Label* LabelM = nullptr;
  widgets::Button* Button1 = nullptr;
  widgets::Button* Button2 = nullptr;
  widgets::ColorPicker* ColorDialog1 = nullptr;
};
