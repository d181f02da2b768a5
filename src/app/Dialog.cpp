// Not built yet: the settings dialog.
#include "app/DialogControls.h"
#include "app/Unit1.h"

TForm1::TForm1(String exePath) : ExePath_(std::move(exePath)) {}
TForm1::~TForm1() = default;

void TForm1::Button1Click() {}
void TForm1::Button2Click() {}
void TForm1::InitDialog() {}
void TForm1::LoadTab(int32_t) {}
void TForm1::StoreTab(int32_t) {}
void TForm1::TabControl1Changing(bool& allowChange) { allowChange = true; }
void TForm1::TabControl1Change() {}
void TForm1::Edit5Click() {}
bool TForm1::ShowDialog() { return false; }
void TForm1::RememberWindowPosition() {}
