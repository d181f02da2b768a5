#include "app/SettingsDialog.h"

#include <initializer_list>
#include <vector>

#include "app/Messages.h"
#include "app/WallKindDialog.h"
#include "util/Files.h"
#include "util/Numbers.h"

namespace {

// The lists hold what the host calls its colours and line types; a setting
// keeps the position, which the writer maps to the host's number.
const std::vector<String>& ColorList() {
  static const std::vector<String> items = [] {
    std::vector<String> v{u"現在線色"};
    for (int32_t i = 1; i <= 8; ++i) v.push_back(u"線色" + IntToText(i));
    for (const char16_t* s : {u"補助線色", u"SXF/黒色", u"SXF/赤色", u"SXF/緑色", u"SXF/青色", u"SXF/黄色", u"SXF/紫色",
                              u"SXF/水色", u"SXF/白色", u"S/濃紫色", u"SXF/茶色", u"SXF/橙色", u"S/明緑色", u"S/明青色",
                              u"S/薄紫色", u"S/明灰色", u"S/暗灰色"})
      v.push_back(s);
    for (int32_t k = 17; k <= 256; ++k) v.push_back(u"SXF-" + IntToText(k));
    return v;
  }();
  return items;
}

const std::vector<String>& LineTypeList() {
  static const std::vector<String> items = [] {
    std::vector<String> v{u"現在線種",  u"実線",      u"点線1",     u"点線2",     u"点線3",
                          u"一点鎖線1", u"一点鎖線2", u"二点鎖線1", u"二点鎖線2", u"補助線種"};
    for (int32_t i = 1; i <= 5; ++i) v.push_back(u"ランダム線" + IntToText(i));
    for (int32_t i = 1; i <= 4; ++i) v.push_back(u"倍長線種" + IntToText(i));
    for (const char16_t* s : {u"SXF/実線", u"SXF/破線", u"跳び破線", u"一点長鎖線", u"二点長鎖線", u"三点長鎖線",
                              u"点線", u"一点鎖線", u"二点鎖線", u"一点短鎖線", u"一点二短鎖線", u"二点短鎖線",
                              u"二点二短鎖線", u"三点短鎖線", u"三点二短鎖線", u"(予約)"})
      v.push_back(s);
    for (int32_t k = 17; k <= 32; ++k) v.push_back(u"SXF-" + IntToText(k));
    return v;
  }();
  return items;
}

// Suggestions only: the width is the number in the box, picked or typed.
const std::vector<String>& WidthList() {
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

// A setting as the list of settings names it: "12  外壁 150".
String SettingName(int32_t number, const String& comment) { return IntToText(number) + u"  " + comment; }

String TabCaption(int32_t index) {
  if (index < 9) return String(1, static_cast<char16_t>(u'１' + index));
  return IntToText(index + 1);
}

void Fill(widgets::ComboBox& box, const std::vector<String>& items) {
  box.Clear();
  for (const String& s : items) box.Add(s);
}

// ---- Layout, in pixels ----
constexpr widgets::Color kFormColor = widgets::Rgb(204, 236, 204);
constexpr widgets::Color kMemoColor = widgets::Rgb(187, 235, 244);
constexpr int32_t kClientWidth = 601;
constexpr int32_t kRowPitch = 25;
constexpr int32_t kFieldHeight = 21;
constexpr int32_t kLabelHeight = 16;
constexpr int32_t kLabelDrop = 3;  // puts a caption's text on the line of its box's text
// Below the last row of fields, a row for the picture's note, then the
// picture. The window keeps a size that a screen 768 pixels high shows
// whole at 144 DPI.
constexpr int32_t kPictureWidth = 372;
constexpr int32_t kPictureHeight = 80;
constexpr int32_t kPictureDrop = kRowPitch + kLabelDrop + kLabelHeight + 1;  // from the last row's top
// The fields' rows alone took 336 pixels.
constexpr int32_t kClientHeight = 336 + kPictureDrop + kPictureHeight - kFieldHeight;
constexpr int32_t kButtonStrip = 41;
constexpr int32_t kTabsWidth = 400;  // two thirds, and 15 tabs of 26 pixels a row
constexpr widgets::Color kPictureColor = widgets::Rgb(255, 255, 255);  // a sheet, as the host shows one

}  // namespace

SettingsDialog::SettingsDialog(LineSettings& settings, String settingsFile, String wallKindFile,
                               std::unique_ptr<widgets::Kit> kit)
    : settings_(settings),
      settingsFile_(std::move(settingsFile)),
      wallKindFile_(std::move(wallKindFile)),
      kit_(std::move(kit)) {}

SettingsDialog::~SettingsDialog() = default;

// The widget behind a number box: an edit box, or the width's combo box.
class SettingsDialog::BoxWidget {
 public:
  BoxWidget(widgets::Edit* edit, widgets::ComboBox* list) : edit_(edit), list_(list) {}
  String Text() const { return edit_ ? edit_->GetText() : list_->GetText(); }
  void SetText(const String& text) { edit_ ? edit_->SetText(text) : list_->SetText(text); }
  String Problem() const { return edit_ ? edit_->Problem() : list_->Problem(); }
  void SetProblem(const String& why) { edit_ ? edit_->SetProblem(why) : list_->SetProblem(why); }
  void SetFocus() { edit_ ? edit_->SetFocus() : list_->SetFocus(); }

 private:
  widgets::Edit* edit_;
  widgets::ComboBox* list_;
};

SettingsDialog::BoxWidget SettingsDialog::Widget(NumberBox box) const {
  switch (box) {
    case NumberBox::FirstDistance: return {c_.firstDistance, nullptr};
    case NumberBox::SecondDistance: return {c_.secondDistance, nullptr};
    case NumberBox::RunOn: return {c_.runOn, nullptr};
    case NumberBox::Width: break;
  }
  return {nullptr, c_.lineWidth};
}

// The controls are made in the order the Tab key visits them.
void SettingsDialog::Build() {
  widgets::Kit& kit = *kit_;
  using widgets::Bounds;

  widgets::Form& form = kit.CreateForm({WindowTitle(), kClientWidth, kClientHeight, kFormColor, u"Tahoma", 13});
  c_.window = &form;

  // Above the tabs, every setting by its number and comment.
  kit.CreateLabel(form, {8, 8 + kLabelDrop, 44, kLabelHeight}, u"線設定");
  c_.settingList = &kit.CreateComboBox(form, {56, 8, kTabsWidth + 4 - 56, kFieldHeight}, {.editable = false});
  const int32_t tabsTop = 8 + kFieldHeight + 6;
  const int32_t panelBottom = kClientHeight - kButtonStrip - 4;

  widgets::TabControl& tabs = kit.CreateTabControl(form, {4, tabsTop, kTabsWidth, panelBottom - tabsTop}, 26);
  c_.settingTabs = &tabs;
  for (int32_t i = 0; i < kSettingCount; ++i) tabs.AddTab(TabCaption(i));

  const Bounds page = tabs.ClientArea();
  // A unit stands 4 pixels behind its box and a column's width away from the
  // next caption, so it reads as the box's.
  const int32_t x0 = page.left + 8;    // captions
  const int32_t x1 = page.left + 68;   // boxes
  const int32_t x2 = page.left + 196;  // right column
  const int32_t x3 = page.left + 272;  // boxes of the right column
  auto row = [&](int32_t i) { return page.top + 8 + kRowPitch * i; };
  auto unit = [&](int32_t boxRight, int32_t i) {
    kit.CreateLabel(tabs, {boxRight + 4, row(i) + kLabelDrop, 24, kLabelHeight}, u"mm");
  };
  auto caption = [&](int32_t x, int32_t i, int32_t width, const char16_t* text) {
    kit.CreateLabel(tabs, {x, row(i) + kLabelDrop, width, kLabelHeight}, text);
  };
  const widgets::EditStyle number{.imeOff = true};
  const widgets::ComboStyle list{.editable = false, .imeOff = true};

  caption(x0, 0, 58, u"コメント");
  c_.comment = &kit.CreateEdit(tabs, {x1, row(0), page.left + page.width - 8 - x1, kFieldHeight}, {});

  caption(x0, 1, 58, u"間隔１");
  c_.firstDistance = &kit.CreateEdit(tabs, {x1, row(1), 80, kFieldHeight}, number);
  unit(x1 + 80, 1);

  caption(x0, 2, 58, u"間隔２");
  c_.secondDistance = &kit.CreateEdit(tabs, {x1, row(2), 80, kFieldHeight}, number);
  unit(x1 + 80, 2);

  c_.stopLines = &kit.CreateCheckBox(tabs, {x2, row(1), 120, kFieldHeight}, u"留線");

  caption(x2, 2, 64, u"留線出");
  c_.runOn = &kit.CreateEdit(tabs, {x3, row(2), 72, kFieldHeight}, number);
  unit(x3 + 72, 2);

  c_.paperSizes = &kit.CreateCheckBox(tabs, {x2, row(3), 190, kFieldHeight}, u"図寸指定の場合はチェック");

  caption(x0, 4, 58, u"線色");
  c_.lineColour = &kit.CreateComboBox(tabs, {x1, row(4), 116, kFieldHeight}, list);
  caption(x0, 5, 58, u"線種");
  c_.lineType = &kit.CreateComboBox(tabs, {x1, row(5), 116, kFieldHeight}, list);
  caption(x0, 6, 58, u"線幅");
  c_.lineWidth = &kit.CreateComboBox(tabs, {x1, row(6), 116, kFieldHeight}, {.editable = true, .imeOff = true});

  c_.fill = &kit.CreateCheckBox(tabs, {x2, row(4), 190, kFieldHeight}, u"ソリッド図形作図");
  caption(x2, 5, 72, u"ソリッド色");
  c_.fillColour = &kit.CreateComboBox(tabs, {x3, row(5), 104, kFieldHeight}, list);
  c_.useFreeColour = &kit.CreateCheckBox(tabs, {x2, row(6), 70, kFieldHeight}, u"任意色");
  c_.freeColour = &kit.CreateEdit(tabs, {x3, row(6), 40, kFieldHeight}, {.readOnly = true, .tabStop = false});

  // Below the fields, what the setting draws, and whether its distances
  // are paper sizes.
  c_.distanceKind = &kit.CreateLabel(tabs, {x0, row(7) + kLabelDrop, kPictureWidth, kLabelHeight}, u"");
  c_.picture = &kit.CreatePicture(tabs, {x0, row(6) + kPictureDrop, kPictureWidth, kPictureHeight}, kPictureColor);

  c_.help = &kit.CreateMemo(form, {8 + kTabsWidth, 8, kClientWidth - 12 - kTabsWidth, panelBottom - 8}, kMemoColor);
  c_.help->SetLines(HelpLines());

  const int32_t buttonTop = kClientHeight - kButtonStrip + 8;
  c_.ok = &kit.CreateButton(form, {8, buttonTop, 112, 25}, u"ＯＫ (&Y)", widgets::ButtonRole::Default);
  c_.cancel = &kit.CreateButton(form, {128, buttonTop, 112, 25}, u"キャンセル (&N)", widgets::ButtonRole::Cancel);
  c_.wallKinds = &kit.CreateButton(form, {kClientWidth - 8 - 152, buttonTop, 152, 25}, u"範囲作図の壁種 (&W)…",
                                   widgets::ButtonRole::Plain);
  c_.colourPicker = &kit.CreateColorPicker(form);

  tabs.OnChanging = [this](bool& allowChange) { LeavingTab(allowChange); };
  tabs.OnChange = [this] { TabChanged(); };
  c_.settingList->OnChange = [this] { GoTo(c_.settingList->ItemIndex() + 1); };
  form.OnPageKey = [this](int32_t step) { GoTo((Shown() - 1 + step + kSettingCount) % kSettingCount + 1); };
  c_.comment->OnChange = [this] { ShowName(Shown(), c_.comment->GetText()); };
  for (widgets::Edit* edit : {c_.firstDistance, c_.secondDistance, c_.runOn}) {
    const NumberBox box = edit == c_.firstDistance    ? NumberBox::FirstDistance
                          : edit == c_.secondDistance ? NumberBox::SecondDistance
                                                      : NumberBox::RunOn;
    edit->OnFocusLost = [this, box] { Tidy(box); };
    edit->OnChange = [this, box] {
      Recheck(box);
      Redraw();
    };
  }
  c_.lineWidth->OnFocusLost = [this] { Tidy(NumberBox::Width); };
  c_.lineWidth->OnChange = [this] { Recheck(NumberBox::Width); };
  c_.freeColour->OnClick = [this] { PickFreeColour(); };
  for (widgets::CheckBox* box : {c_.stopLines, c_.paperSizes, c_.fill, c_.useFreeColour})
    box->OnClick = [this] { Redraw(); };
  for (widgets::ComboBox* choice : {c_.lineColour, c_.lineType, c_.fillColour}) choice->OnChange = [this] { Redraw(); };
  c_.ok->OnClick = [this] { Confirm(); };
  c_.cancel->OnClick = [this] { Cancel(); };
  c_.wallKinds->OnClick = [this] { EditWallKinds(); };
}

SettingsDialog::Outcome SettingsDialog::Run() {
  if (!c_.window) Build();
  c_.window->SetPosition(settings_.windowLeft, settings_.windowTop);
  ResetControls();
  pictureSpan_ = 0;
  for (int32_t n = 1; n <= kSettingCount; ++n) {
    ShowName(n, settings_.Entry(n).Comment);
    pictureSpan_ = std::max(pictureSpan_, PictureSpan(settings_.Entry(n)));
  }
  Select(settings_.current);
  outcome_ = Outcome::Cancelled;
  c_.window->Run();
  return outcome_;
}

void SettingsDialog::ResetControls() {
  c_.settingList->Clear();
  for (int32_t n = 1; n <= kSettingCount; ++n) c_.settingList->Add(SettingName(n, u""));
  c_.comment->SetText(u"");
  for (widgets::Edit* e : {c_.firstDistance, c_.secondDistance, c_.runOn}) e->SetText(u"0.0");
  c_.freeColour->SetText(u"");
  c_.freeColour->SetColor(0);
  for (widgets::CheckBox* ch : {c_.stopLines, c_.paperSizes, c_.fill, c_.useFreeColour}) ch->SetChecked(false);
  Fill(*c_.lineColour, ColorList());
  Fill(*c_.lineType, LineTypeList());
  Fill(*c_.lineWidth, WidthList());
  Fill(*c_.fillColour, ColorList());
  c_.lineColour->SetItemIndex(0);
  c_.lineType->SetItemIndex(0);
  c_.fillColour->SetItemIndex(0);
  c_.lineWidth->SetText(u"-1");
}

void SettingsDialog::ShowEntry(int32_t number) {
  if (number < 1 || number > kSettingCount) return;
  const TLineTable& e = settings_.Entry(number);
  c_.comment->SetText(e.Comment);
  c_.firstDistance->SetText(RealToText(e.dist1));
  c_.secondDistance->SetText(RealToText(e.dist2));
  c_.runOn->SetText(RealToText(e.dist3));
  c_.stopLines->SetChecked(e.tome);
  c_.paperSizes->SetChecked(e.zusu);
  c_.lineColour->SetItemIndex(e.col);
  c_.lineType->SetItemIndex(e.ltp);
  c_.lineWidth->SetText(IntToText(e.wid));
  c_.fill->SetChecked(e.sldf);
  c_.fillColour->SetItemIndex(e.sldc);
  c_.useFreeColour->SetChecked(e.sldn);
  c_.freeColour->SetColor(e.sldd);
  // What was typed and cannot be stored shows as typed, marked.
  for (NumberBox box : kNumberBoxes) {
    const std::optional<String>& kept = unreadable_[static_cast<size_t>(number - 1)][static_cast<size_t>(box)];
    if (kept) Widget(box).SetText(*kept);
    MarkBox(box, kept ? ProblemOf(box, *kept) : TypedProblem::None);
  }
  Redraw();
}

TLineTable SettingsDialog::OnScreen() const {
  TLineTable e = settings_.Entry(Shown());
  auto distance = [](const widgets::Edit& box, double& value) {
    if (const std::optional<double> typed = TypedDistance(AsciiNumberText(box.GetText()))) value = *typed;
  };
  distance(*c_.firstDistance, e.dist1);
  distance(*c_.secondDistance, e.dist2);
  distance(*c_.runOn, e.dist3);
  TakeChoices(e);
  return e;
}

// The ticks, the lists and the free colour as the page shows them: what
// both the setting being left and the picture take from the page.
void SettingsDialog::TakeChoices(TLineTable& e) const {
  e.tome = c_.stopLines->Checked();
  e.zusu = c_.paperSizes->Checked();
  e.col = c_.lineColour->ItemIndex();
  e.ltp = c_.lineType->ItemIndex();
  e.sldf = c_.fill->Checked();
  e.sldc = c_.fillColour->ItemIndex();
  e.sldn = c_.useFreeColour->Checked();
  e.sldd = c_.freeColour->GetColor();
}

void SettingsDialog::Redraw() {
  const TLineTable shown = OnScreen();
  auto unread = [](const widgets::Edit& box) { return !TypedDistance(AsciiNumberText(box.GetText())); };
  const PictureUnknowns unknown{unread(*c_.firstDistance), unread(*c_.secondDistance), unread(*c_.runOn)};
  // One scale for every setting shown in this run, so that they compare; a
  // wider one typed in widens it for the rest of the run.
  pictureSpan_ = std::max(pictureSpan_, PictureSpan(shown, unknown));
  c_.distanceKind->SetCaption(DistanceKindNote(shown));
  c_.picture->SetShapes(
      PictureShapes(SettingPicture(shown, kPictureWidth, kPictureHeight, pictureSpan_, unknown)));
  // The free colour, when ticked, is the solid's colour: the list's is not used.
  c_.fillColour->SetEnabled(!c_.useFreeColour->Checked());
}

void SettingsDialog::TakeEntry(int32_t number) {
  if (number < 1 || number > kSettingCount) return;
  TLineTable& e = settings_.Entry(number);
  e.Comment = c_.comment->GetText();
  // A number box whose text is no number it can take keeps the text, and
  // the setting its value, until the user mends it.
  for (NumberBox box : kNumberBoxes) {
    const String text = AsciiNumberText(Widget(box).Text());
    std::optional<String>& kept = unreadable_[static_cast<size_t>(number - 1)][static_cast<size_t>(box)];
    kept.reset();
    switch (box) {
      case NumberBox::FirstDistance:
      case NumberBox::SecondDistance:
      case NumberBox::RunOn: {
        const std::optional<double> distance = TypedDistance(text);
        if (!distance) {
          kept = text;
          break;
        }
        (box == NumberBox::FirstDistance ? e.dist1 : box == NumberBox::SecondDistance ? e.dist2 : e.dist3) = *distance;
        break;
      }
      case NumberBox::Width:
        if (const std::optional<int32_t> width = TypedWidth(text))
          e.wid = *width;
        else
          kept = text;
        break;
    }
  }
  TakeChoices(e);
}

int32_t SettingsDialog::Shown() const { return c_.settingTabs->TabIndex() + 1; }

TypedProblem SettingsDialog::ProblemOf(NumberBox box, const String& text) {
  return box == NumberBox::Width ? WidthProblem(text) : DistanceProblem(text);
}

const char16_t* SettingsDialog::Caption(NumberBox box) {
  switch (box) {
    case NumberBox::FirstDistance: return u"間隔１";
    case NumberBox::SecondDistance: return u"間隔２";
    case NumberBox::RunOn: return u"留線出";
    case NumberBox::Width: break;
  }
  return u"線幅";
}

void SettingsDialog::MarkBox(NumberBox box, TypedProblem problem) {
  Widget(box).SetProblem(TypedProblemTip(problem, box == NumberBox::Width));
}

void SettingsDialog::Tidy(NumberBox box) {
  BoxWidget w = Widget(box);
  const String typed = w.Text();
  const String text = AsciiNumberText(typed);
  if (text != typed) w.SetText(text);
  MarkBox(box, ProblemOf(box, text));
}

void SettingsDialog::Recheck(NumberBox box) {
  const BoxWidget w = Widget(box);
  if (!w.Problem().empty() && ProblemOf(box, w.Text()) == TypedProblem::None) MarkBox(box, TypedProblem::None);
}

bool SettingsDialog::ShowUnreadable() {
  // The shown setting first, then the others by number: all in one message,
  // and the first of them shown with the focus in its box.
  std::vector<int32_t> order{Shown()};
  for (int32_t n = 1; n <= kSettingCount; ++n)
    if (n != Shown()) order.push_back(n);
  std::vector<TypedProblemAt> problems;
  std::optional<std::pair<int32_t, NumberBox>> first;
  for (int32_t n : order) {
    for (NumberBox box : kNumberBoxes) {
      const std::optional<String> kept = unreadable_[static_cast<size_t>(n - 1)][static_cast<size_t>(box)];
      if (!kept) continue;
      problems.push_back({n, Caption(box), *kept, ProblemOf(box, *kept), box == NumberBox::Width});
      if (!first) first = {n, box};
    }
  }
  if (!first) return false;
  GoTo(first->first);
  MarkBox(first->second, problems[0].problem);
  Widget(first->second).SetFocus();
  c_.window->ShowMessage(kToolName, TypedProblemMessage(problems));
  return true;
}

void SettingsDialog::Select(int32_t number) {
  // The program's own selection: no events, so no entry is taken.
  c_.settingTabs->SetTabIndex(number - 1);
  c_.settingList->SetItemIndex(number - 1);
  ShowEntry(number);
}

void SettingsDialog::GoTo(int32_t number) {
  if (number < 1 || number > kSettingCount || number == Shown()) return;
  TakeEntry(Shown());
  Select(number);
}

void SettingsDialog::ShowName(int32_t number, const String& comment) {
  c_.settingList->SetItem(number - 1, SettingName(number, comment));
  c_.settingTabs->SetTabTip(number - 1, comment);
}

void SettingsDialog::LeavingTab(bool& allowChange) {
  TakeEntry(Shown());
  allowChange = true;
}

void SettingsDialog::TabChanged() {
  c_.settingList->SetItemIndex(Shown() - 1);
  ShowEntry(Shown());
}

void SettingsDialog::PickFreeColour() {
  widgets::Color color = c_.freeColour->GetColor();
  if (c_.colourPicker->Execute(color)) {
    c_.freeColour->SetColor(color);
    Redraw();
  }
  // Picking a colour is half of using it: the user still has to tick 任意色.
  c_.useFreeColour->SetFocus();
}

void SettingsDialog::EditWallKinds() {
  // The lists name the settings as this dialog shows them now, the comment
  // being typed included; a setting never set is one a user rarely means.
  std::vector<WallKindSettingName> names;
  for (int32_t n = 1; n <= kSettingCount; ++n) {
    const TLineTable& entry = settings_.Entry(n);
    const String comment = n == Shown() ? c_.comment->GetText() : entry.Comment;
    names.push_back({comment, !comment.empty() || !(entry == TLineTable{})});
  }
  wallKinds_ = std::make_unique<WallKindDialog>(wallKindFile_, std::move(names), kit_->MakeModalKit());
  // Its own OK saves the table: this dialog's OK or Cancel leaves it.
  wallKinds_->Run(c_.window->Left() + 32, c_.window->Top() + 32);
  wallKinds_.reset();
  c_.wallKinds->SetFocus();
}

void SettingsDialog::Confirm() {
  TakeEntry(Shown());
  // A box that holds no number it can take keeps the dialog open.
  if (ShowUnreadable()) return;
  settings_.current = Shown();
  settings_.windowLeft = c_.window->Left();
  settings_.windowTop = c_.window->Top();
  const platform::WriteResult saved = settings_.Save(settingsFile_);
  if (saved != platform::WriteResult::Written) {
    // The old file stays whole; the edits stay in the dialog, so the user
    // can remove the cause and press OK again, or cancel.
    outcome_ = Outcome::NotSaved;
    c_.window->ShowMessage(kToolName, SettingsNotSavedText(FileNameOf(settingsFile_), saved));
    return;
  }
  outcome_ = Outcome::Saved;
  c_.window->Close();
}

void SettingsDialog::Cancel() {
  // After an OK that could not save, the run still says so when it ends.
  if (outcome_ != Outcome::NotSaved) outcome_ = Outcome::Cancelled;
  c_.window->Close();
}
