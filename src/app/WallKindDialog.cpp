#include "app/WallKindDialog.h"

#include "app/Messages.h"
#include "util/Files.h"
#include "util/Numbers.h"

namespace {

using Key = WallKindTable::Key;
using Target = WallKindTable::Target;

// The key list's items, in this order.
constexpr Key kKeys[] = {Key::None, Key::Colour, Key::LineType, Key::Layer};
const char16_t* const kKeyNames[] = {u"しない", u"線色", u"線種", u"レイヤ"};

int32_t KeyItem(Key key) {
  for (size_t i = 0; i < std::size(kKeys); ++i)
    if (kKeys[i] == key) return static_cast<int32_t>(i);
  return 0;
}

size_t KeySlot(Key key) { return static_cast<size_t>(KeyItem(key)); }

// A row's value as the host names it: colours 1 to 9 and line types 1 to 9
// are the host's own, the names its attribute lists give them.
String ValueCaption(Key key, size_t value) {
  static const char16_t* const kColours[] = {u"線色1", u"線色2", u"線色3", u"線色4",   u"線色5",
                                             u"線色6", u"線色7", u"線色8", u"補助線色"};
  static const char16_t* const kLineTypes[] = {u"実線",      u"点線1",     u"点線2",     u"点線3",   u"一点鎖線1",
                                               u"一点鎖線2", u"二点鎖線1", u"二点鎖線2", u"補助線種"};
  switch (key) {
    case Key::Colour:
      return value < 9 ? kColours[value] : u"その他の線色";
    case Key::LineType:
      return value < 9 ? kLineTypes[value] : u"その他の線種";
    case Key::Layer:
      return u"レイヤ " + Utf8ToText(WallKindTable::ValueName(key, value));
    case Key::None:
      break;
  }
  return String();
}

// What the key means for a range run, under the key's list.
const char16_t* KeyNote(Key key) {
  if (key == Key::None) return u"範囲選択したすべての線・円弧・円を、現在の設定で壁にします。";
  return u"値ごとに使う設定を選びます。「壁にしない」線は、そのまま図面に残ります。";
}

int32_t ItemOf(const Target& t) {
  switch (t.kind) {
    case Target::Kind::Setting:
      return t.setting;
    case Target::Kind::Skip:
      return WallKindDialog::kSkipItem;
    case Target::Kind::Current:
      break;
  }
  return WallKindDialog::kCurrentItem;
}

Target TargetOfItem(int32_t item) {
  if (item >= 1 && item <= kSettingCount) return Target{Target::Kind::Setting, item};
  if (item == WallKindDialog::kSkipItem) return Target{Target::Kind::Skip, 0};
  return Target{};
}

// ---- Layout, in pixels, as in the settings dialog ----
constexpr widgets::Color kFormColor = widgets::Rgb(204, 236, 204);
constexpr int32_t kFieldHeight = 21;
constexpr int32_t kLabelHeight = 16;
constexpr int32_t kLabelDrop = 3;  // puts a caption's text on the line of its box's text
constexpr int32_t kRowPitch = 25;
constexpr int32_t kButtonStrip = 41;
// Two columns of eight rows: a value's name, then its list.
constexpr int32_t kRowsPerColumn = 8;
constexpr int32_t kNameWidth = 92;
constexpr int32_t kListWidth = 176;
constexpr int32_t kColumnWidth = kNameWidth + 4 + kListWidth;
constexpr int32_t kColumnGap = 16;
constexpr int32_t kClientWidth = 8 + 2 * kColumnWidth + kColumnGap + 8;
constexpr int32_t kRowsTop = 8 + kFieldHeight + 8 + kLabelHeight + 8;
constexpr int32_t kClientHeight = kRowsTop + kRowPitch * (kRowsPerColumn - 1) + kFieldHeight + 8 + kButtonStrip;

}  // namespace

WallKindDialog::WallKindDialog(String tableFile, std::vector<String> settingComments,
                               std::unique_ptr<widgets::Kit> kit)
    : tableFile_(std::move(tableFile)), settingComments_(std::move(settingComments)), kit_(std::move(kit)) {}

WallKindDialog::~WallKindDialog() = default;

// The controls are made in the order the Tab key visits them: the key, the
// rows down the first column and then the second, OK and Cancel.
void WallKindDialog::Build() {
  widgets::Kit& kit = *kit_;
  widgets::Form& form =
      kit.CreateForm({u"範囲作図の壁種", kClientWidth, kClientHeight, kFormColor, u"Tahoma", 13});
  c_.window = &form;

  kit.CreateLabel(form, {8, 8 + kLabelDrop, 64, kLabelHeight}, u"見分け方");
  c_.key = &kit.CreateComboBox(form, {76, 8, 120, kFieldHeight}, {.editable = false});
  for (const char16_t* name : kKeyNames) c_.key->Add(name);
  c_.note = &kit.CreateLabel(form, {8, 8 + kFieldHeight + 8, kClientWidth - 16, kLabelHeight}, KeyNote(Key::None));

  std::vector<String> items{u"現在の設定"};
  for (int32_t n = 1; n <= kSettingCount; ++n) {
    const size_t at = static_cast<size_t>(n - 1);
    const String comment = at < settingComments_.size() ? settingComments_[at] : String();
    items.push_back(comment.empty() ? IntToText(n) : IntToText(n) + u" " + comment);
  }
  items.push_back(u"壁にしない");
  for (size_t v = 0; v < c_.targets.size(); ++v) {
    const int32_t left = 8 + static_cast<int32_t>(v / kRowsPerColumn) * (kColumnWidth + kColumnGap);
    const int32_t top = kRowsTop + kRowPitch * static_cast<int32_t>(v % kRowsPerColumn);
    c_.valueNames[v] = &kit.CreateLabel(form, {left, top + kLabelDrop, kNameWidth, kLabelHeight}, u"");
    c_.targets[v] = &kit.CreateComboBox(form, {left + kNameWidth + 4, top, kListWidth, kFieldHeight}, {});
    for (const String& item : items) c_.targets[v]->Add(item);
    c_.targets[v]->OnChange = [this, v] { TargetPicked(v); };
  }

  const int32_t buttonTop = kClientHeight - kButtonStrip + 8;
  c_.ok = &kit.CreateButton(form, {8, buttonTop, 112, 25}, u"ＯＫ (&Y)", widgets::ButtonRole::Default);
  c_.cancel = &kit.CreateButton(form, {128, buttonTop, 112, 25}, u"キャンセル (&N)", widgets::ButtonRole::Cancel);

  c_.key->OnChange = [this] { KeyPicked(); };
  c_.ok->OnClick = [this] { Confirm(); };
  c_.cancel->OnClick = [this] { Cancel(); };
}

WallKindDialog::Outcome WallKindDialog::Run(int32_t left, int32_t top) {
  if (!c_.window) Build();
  c_.window->SetPosition(left, top);
  const WallKindTable table = LoadWallKindTable(tableFile_);
  targets_ = {};
  targets_[KeySlot(table.key)] = table.targets;
  c_.key->SetItemIndex(KeyItem(table.key));
  ShowKey(table.key);
  outcome_ = Outcome::Cancelled;
  c_.window->Run();
  return outcome_;
}

void WallKindDialog::ShowKey(Key key) {
  shown_ = key;
  c_.note->SetCaption(KeyNote(key));
  const Targets& targets = targets_[KeySlot(key)];
  const size_t count = WallKindTable::ValueCount(key);
  for (size_t v = 0; v < c_.targets.size(); ++v) {
    const bool used = v < count;
    c_.valueNames[v]->SetCaption(used ? ValueCaption(key, v) : String());
    c_.targets[v]->SetItemIndex(ItemOf(used ? targets[v] : Target{}));
    c_.valueNames[v]->SetVisible(used);
    c_.targets[v]->SetVisible(used);
  }
}

void WallKindDialog::KeyPicked() {
  const int32_t item = c_.key->ItemIndex();
  if (item < 0 || item >= static_cast<int32_t>(std::size(kKeys))) return;
  ShowKey(kKeys[item]);
}

void WallKindDialog::TargetPicked(size_t value) {
  targets_[KeySlot(shown_)][value] = TargetOfItem(c_.targets[value]->ItemIndex());
}

void WallKindDialog::Confirm() {
  WallKindTable table;
  table.key = shown_;
  table.targets = targets_[KeySlot(shown_)];
  const platform::WriteResult saved = SaveWallKindTable(tableFile_, table);
  if (saved != platform::WriteResult::Written) {
    // The old file stays whole and the dialog keeps what was picked: the
    // user can remove the cause and press OK again, or cancel.
    outcome_ = Outcome::NotSaved;
    c_.window->ShowMessage(kToolName, SettingsNotSavedText(FileNameOf(tableFile_), saved));
    return;
  }
  outcome_ = Outcome::Saved;
  c_.window->Close();
}

void WallKindDialog::Cancel() {
  if (outcome_ != Outcome::NotSaved) outcome_ = Outcome::Cancelled;
  c_.window->Close();
}
