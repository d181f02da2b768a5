// The settings dialog: one tab per line setting. The controls always show the
// entry of the selected tab; an entry's edits reach LinTbl when its tab is
// left or OK is pressed on it, and the file only through OK.
#include <initializer_list>

#include "app/DialogControls.h"
#include "app/Unit1.h"
#include "platform/Platform.h"
#include "util/Numbers.h"

namespace {

constexpr int32_t kEntries = 45;

// A width outside the range becomes -1, the host's current width, and is not clamped to the nearer
// end: 30000 stays, 30001 gives -1.
int32_t WidthInRange(int32_t wid) { return (wid < -1 || wid > 30000) ? -1 : wid; }

// The lists hold what the host calls its colours and line types; a setting
// keeps the position, which the writer maps to the host's number.
const std::vector<String>& ColorList() {
  // Built once, on the first call. The order is part of the stored data, since a setting keeps
  // only the position: 0 is the current colour, 1 to 8 the numbered ones, 9 the auxiliary one, 10
  // to 25 the named SXF colours. An item inserted in the middle would change the colour of
  // settings already saved.
  static const std::vector<String> items = [] {
    std::vector<String> v{u"現在線色"};
    for (int32_t i = 1; i <= 8; ++i) v.push_back(u"線色" + IntToText(i));
    for (const char16_t* s : {u"補助線色", u"SXF/黒色", u"SXF/赤色", u"SXF/緑色", u"SXF/青色", u"SXF/黄色", u"SXF/紫色",
                              u"SXF/水色", u"SXF/白色", u"S/濃紫色", u"SXF/茶色", u"SXF/橙色", u"S/明緑色", u"S/明青色",
                              u"S/薄紫色", u"S/明灰色", u"S/暗灰色"})
      v.push_back(s);
    // Number k lands at position k + 9: SXF-17 at 26, SXF-256 at 265, the last.
    for (int32_t k = 17; k <= 256; ++k) v.push_back(u"SXF-" + IntToText(k));
    return v;
  }();
  return items;
}

const std::vector<String>& LineTypeList() {
  static const std::vector<String> items = [] {
    // Positions 0 to 9; the random types follow at 10 to 14, the double-length ones at 15 to 18
    // and the named SXF types at 19 to 34.
    std::vector<String> v{u"現在線種",  u"実線",      u"点線1",     u"点線2",     u"点線3",
                          u"一点鎖線1", u"一点鎖線2", u"二点鎖線1", u"二点鎖線2", u"補助線種"};
    for (int32_t i = 1; i <= 5; ++i) v.push_back(u"ランダム線" + IntToText(i));
    for (int32_t i = 1; i <= 4; ++i) v.push_back(u"倍長線種" + IntToText(i));
    for (const char16_t* s : {u"SXF/実線", u"SXF/破線", u"跳び破線", u"一点長鎖線", u"二点長鎖線", u"三点長鎖線",
                              u"点線", u"一点鎖線", u"二点鎖線", u"一点短鎖線", u"一点二短鎖線", u"二点短鎖線",
                              u"二点二短鎖線", u"三点短鎖線", u"三点二短鎖線", u"(予約)"})
      v.push_back(s);
    // Number k lands at position k + 18: SXF-17 at 35, SXF-32 at 50.
    for (int32_t k = 17; k <= 32; ++k) v.push_back(u"SXF-" + IntToText(k));
    return v;
  }();
  return items;
}

// Suggestions only: the width is the number in the box, picked or typed.
const std::vector<String>& WidthList() {
  // 50, 70, 100 and 200 occur twice; as StoreTab reads the text and not the position, either pick
  // gives the same width.
  static const std::vector<String> items{u"-1", u"0",  u"10",  u"20",  u"30",  u"40",  u"50",  u"60",  u"70",
                                         u"80", u"90", u"100", u"120", u"150", u"200", u"250", u"300", u"13",
                                         u"18", u"25", u"35",  u"50",  u"70",  u"100", u"140", u"200"};
  return items;
}

const std::vector<String>& HelpLines() {
  static const std::vector<String> lines{
      u"◆現在のレイヤグループ",  u"　・レイヤに作図します",   u"◆線幅に-1を指定すると", u"　現在の線幅指示",
      u"　0～30000まで指示可能", u"　但し外部変形では",       u"　最大5000の様子です",  u"　",
      u"◆ブロック図形内のもの",  u"　は処理出来ませんので",   u"　御注意下さい。",      u"　ブロック編集内で行う",
      u"　場合には、本ソフトを", u"　Jw_cadのインストール・", u"　フォルダに配置して",  u"　実行を行う必要がある",
      u"　場合があります。"};
  return lines;
}

String TabCaption(int32_t index) {
  // The first nine captions are one full-width digit, found by counting on from １; index 8 gives
  // ９, index 9 the plain text 10.
  if (index < 9) return String(1, static_cast<char16_t>(u'１' + index));
  return IntToText(index + 1);
}

// Clearing first matters because InitDialog refills the same boxes each time the dialog is shown.
void Fill(widgets::ComboBox& box, const std::vector<String>& items) {
  box.Clear();
  for (const String& s : items) box.Add(s);
}

// ---- Layout, in pixels ----
constexpr widgets::Color kFormColor = widgets::Rgb(204, 236, 204);
constexpr widgets::Color kMemoColor = widgets::Rgb(187, 235, 244);
constexpr int32_t kClientWidth = 601;
constexpr int32_t kClientHeight = 324;
constexpr int32_t kButtonStrip = 41;
constexpr int32_t kTabsWidth = 400;  // two thirds, and 15 tabs of 26 pixels a row
constexpr int32_t kRowPitch = 25;
constexpr int32_t kFieldHeight = 21;
constexpr int32_t kLabelHeight = 16;
constexpr int32_t kLabelDrop = 3;  // puts a caption's text on the line of its box's text

// The controls are made in the order the Tab key visits them.
void BuildDialog(TForm1& f, TDialogControls& c) {
  widgets::Kit& kit = *c.Kit;
  using widgets::Bounds;

  widgets::Form& form = kit.CreateForm({u"Korvel", kClientWidth, kClientHeight, kFormColor, u"Tahoma", 13});
  c.Form1 = &form;
  // 324 - 41 - 4 - 16 - 8 = 255, the height shared by the tabs and the help text; it leaves room
  // for LabelM above the buttons.
  const int32_t panelHeight = kClientHeight - kButtonStrip - 4 - kLabelHeight - 8;

  widgets::TabControl& tabs = kit.CreateTabControl(form, {4, 4, kTabsWidth, panelHeight}, 26);
  c.TabControl1 = &tabs;
  for (int32_t i = 0; i < kEntries; ++i) tabs.AddTab(TabCaption(i));

  const Bounds page = tabs.ClientArea();
  const int32_t x0 = page.left + 8;    // captions
  const int32_t x1 = page.left + 68;   // boxes
  const int32_t x2 = page.left + 188;  // right column
  const int32_t x3 = page.left + 260;  // boxes of the right column
  auto row = [&](int32_t i) { return page.top + 8 + kRowPitch * i; };
  auto caption = [&](int32_t x, int32_t i, int32_t width, const char16_t* text) {
    kit.CreateLabel(tabs, {x, row(i) + kLabelDrop, width, kLabelHeight}, text);
  };
  const widgets::EditStyle number{.imeOff = true};
  const widgets::ComboStyle list{.editable = false, .imeOff = true};

  caption(x0, 0, 58, u"コメント");
  c.Edit1 = &kit.CreateEdit(tabs, {x1, row(0), page.left + page.width - 8 - x1, kFieldHeight}, {});

  caption(x0, 1, 58, u"間隔１");
  c.Edit2 = &kit.CreateEdit(tabs, {x1, row(1), 88, kFieldHeight}, number);
  caption(x1 + 92, 1, 24, u"mm");

  caption(x0, 2, 58, u"間隔２");
  c.Edit3 = &kit.CreateEdit(tabs, {x1, row(2), 88, kFieldHeight}, number);
  caption(x1 + 92, 2, 24, u"mm");

  c.CH1 = &kit.CreateCheckBox(tabs, {x2, row(1), 120, kFieldHeight}, u"留線");

  caption(x2, 2, 48, u"留線出");
  c.Edit4 = &kit.CreateEdit(tabs, {x3, row(2), 80, kFieldHeight}, number);
  caption(x3 + 84, 2, 24, u"mm");

  c.CH2 = &kit.CreateCheckBox(tabs, {x2, row(3), 198, kFieldHeight}, u"図寸指定の場合はチェック");

  caption(x0, 4, 58, u"線色");
  c.CB1 = &kit.CreateComboBox(tabs, {x1, row(4), 116, kFieldHeight}, list);
  caption(x0, 5, 58, u"線種");
  c.CB2 = &kit.CreateComboBox(tabs, {x1, row(5), 116, kFieldHeight}, list);
  caption(x0, 6, 58, u"線幅");
  c.CB3 = &kit.CreateComboBox(tabs, {x1, row(6), 116, kFieldHeight}, {.editable = true, .imeOff = true});

  c.CH3 = &kit.CreateCheckBox(tabs, {x2, row(4), 198, kFieldHeight}, u"ソリッド図形作図");
  caption(x2, 5, 70, u"ソリッド色");
  c.CB4 = &kit.CreateComboBox(tabs, {x3, row(5), 104, kFieldHeight}, list);
  c.CH4 = &kit.CreateCheckBox(tabs, {x2, row(6), 70, kFieldHeight}, u"任意色");
  // Shows a colour as its background and holds no text; a click opens the picker, so it is
  // read-only and out of the Tab order.
  c.Edit5 = &kit.CreateEdit(tabs, {x3, row(6), 40, kFieldHeight}, {.readOnly = true, .tabStop = false});

  c.Memo1 = &kit.CreateMemo(form, {8 + kTabsWidth, 4, kClientWidth - 12 - kTabsWidth, panelHeight}, kMemoColor);
  c.Memo1->SetLines(HelpLines());
  c.LabelM = &kit.CreateLabel(form, {4, 4 + panelHeight + 4, kClientWidth - 8, kLabelHeight}, u"", true);

  const int32_t buttonTop = kClientHeight - kButtonStrip + 8;
  c.Button1 = &kit.CreateButton(form, {8, buttonTop, 112, 25}, u"ＯＫ (&Y)", widgets::ButtonRole::Default);
  c.Button2 = &kit.CreateButton(form, {128, buttonTop, 112, 25}, u"キャンセル (&N)", widgets::ButtonRole::Cancel);
  c.ColorDialog1 = &kit.CreateColorPicker(form);

  // The handlers keep a reference to the form, which therefore has to stay alive and in place as
  // long as these widgets can raise events.
  tabs.OnChanging = [&f](bool& allowChange) { f.TabControl1Changing(allowChange); };
  tabs.OnChange = [&f] { f.TabControl1Change(); };
  c.Edit5->OnClick = [&f] { f.Edit5Click(); };
  c.Button1->OnClick = [&f] { f.Button1Click(); };
  c.Button2->OnClick = [&f] { f.Button2Click(); };
}

}  // namespace

TForm1::TForm1(String exePath) : ShowMessage(platform::ShowMessage), ExePath_(std::move(exePath)) {}
TForm1::~TForm1() = default;

// Returns false where there is no native window system, which FormShow reports on the console;
// otherwise whatever the form's Run returns. A kit already placed in Ctl is used as it is, and the
// widgets are built only once.
bool TForm1::ShowDialog() {
  if (!Ctl) {
    std::unique_ptr<widgets::Kit> kit = widgets::MakeNativeKit();
    if (!kit) return false;
    Ctl = std::make_unique<TDialogControls>(std::move(kit));
  }
  if (!Ctl->Form1) BuildDialog(*this, *Ctl);
  Ctl->Form1->SetPosition(Fmx, Fmy);
  Ctl->LabelM->SetCaption(u"");
  // The lists have to be filled before LoadTab can select positions in them.
  InitDialog();
  // The program's own selection: no tab events, so no entry is stored.
  Ctl->TabControl1->SetTabIndex(LinN - 1);
  // Loaded directly because no OnChange does it; a LinN outside 1 to 45 would leave the neutral
  // values of InitDialog.
  LoadTab(LinN);
  return Ctl->Form1->Run();
}

void TForm1::InitDialog() {
  TDialogControls& c = *Ctl;
  c.Edit1->SetText(u"");
  for (widgets::Edit* e : {c.Edit2, c.Edit3, c.Edit4}) e->SetText(u"0.0");
  c.Edit5->SetText(u"");
  c.Edit5->SetColor(0);
  for (widgets::CheckBox* ch : {c.CH1, c.CH2, c.CH3, c.CH4}) ch->SetChecked(false);
  Fill(*c.CB1, ColorList());
  Fill(*c.CB2, LineTypeList());
  Fill(*c.CB3, WidthList());
  Fill(*c.CB4, ColorList());
  c.CB1->SetItemIndex(0);
  c.CB2->SetItemIndex(0);
  c.CB4->SetItemIndex(0);
  c.CB3->SetText(u"-1");
}

void TForm1::LoadTab(int32_t n) {
  if (n < 1 || n > kEntries) return;
  const TLineTable& e = LinTbl[n];
  TDialogControls& c = *Ctl;
  c.Edit1->SetText(e.Comment);
  c.Edit2->SetText(RealToText(e.dist1));
  c.Edit3->SetText(RealToText(e.dist2));
  c.Edit4->SetText(RealToText(e.dist3));
  c.CH1->SetChecked(e.tome);
  c.CH2->SetChecked(e.zusu);
  c.CB1->SetItemIndex(e.col);
  c.CB2->SetItemIndex(e.ltp);
  c.CB3->SetText(IntToText(e.wid));
  c.CH3->SetChecked(e.sldf);
  c.CB4->SetItemIndex(e.sldc);
  c.CH4->SetChecked(e.sldn);
  c.Edit5->SetColor(e.sldd);
}

// The reverse of LoadTab: both must cover the same fields, or an edit would be lost, or one tab's
// value would stay on display for the next.
void TForm1::StoreTab(int32_t n) {
  if (n < 1 || n > kEntries) return;
  TLineTable& e = LinTbl[n];
  const TDialogControls& c = *Ctl;
  e.Comment = c.Edit1->GetText();
  e.dist1 = TextToReal(c.Edit2->GetText());
  e.dist2 = TextToReal(c.Edit3->GetText());
  e.dist3 = TextToReal(c.Edit4->GetText());
  e.tome = c.CH1->Checked();
  e.zusu = c.CH2->Checked();
  e.col = c.CB1->ItemIndex();
  e.ltp = c.CB2->ItemIndex();
  // A typed 40000 is stored as -1; the box shows that only when the tab is loaded again.
  e.wid = WidthInRange(TextToInt(c.CB3->GetText()));
  e.sldf = c.CH3->Checked();
  e.sldc = c.CB4->ItemIndex();
  e.sldn = c.CH4->Checked();
  e.sldd = c.Edit5->GetColor();
}

void TForm1::TabControl1Changing(bool& allowChange) {
  // TabIndex still names the tab being left, so its edits go to its own entry before OnChange
  // loads the next one.
  StoreTab(Ctl->TabControl1->TabIndex() + 1);
  allowChange = true;
}

void TForm1::TabControl1Change() { LoadTab(Ctl->TabControl1->TabIndex() + 1); }

void TForm1::Edit5Click() {
  widgets::Color color = Ctl->Edit5->GetColor();
  // Execute starts from the present colour and hands the picked one back in the same variable;
  // when it returns false the box keeps its colour. The entry itself changes only in StoreTab.
  if (Ctl->ColorDialog1->Execute(color)) Ctl->Edit5->SetColor(color);
  // Picking a colour is half of using it: the user still has to tick 任意色.
  Ctl->CH4->SetFocus();
}

void TForm1::Button1Click() {
  // Storing the selected tab is enough, since the others were stored when they were left. OKflag
  // makes FormClose save the settings once the form has closed.
  LinN = Ctl->TabControl1->TabIndex() + 1;
  StoreTab(LinN);
  OKflag = true;
  Ctl->Form1->Close();
}

void TForm1::Button2Click() {
  // Entries of tabs already left stay changed in LinTbl, but with OKflag false FormClose does not
  // write them to the file.
  OKflag = false;
  Ctl->Form1->Close();
}

void TForm1::RememberWindowPosition() {
  // Without a built dialog the loaded position stays. FormClose calls this after Run has returned
  // and before saving, so the new position is part of what is written.
  if (!Ctl || !Ctl->Form1) return;
  Fmx = Ctl->Form1->Left();
  Fmy = Ctl->Form1->Top();
}
