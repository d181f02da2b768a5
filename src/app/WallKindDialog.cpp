#include "app/WallKindDialog.h"

#include <algorithm>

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
  switch (key) {
    case Key::Colour:
      return u"中心線の線色ごとに、使う設定を選びます。";
    case Key::LineType:
      return u"中心線の線種ごとに、使う設定を選びます。";
    case Key::Layer:
      return u"中心線のレイヤごとに、使う設定を選びます。レイヤグループは見ません。";
    case Key::None:
      break;
  }
  return u"範囲選択したすべての線・円弧・円を、現在の設定で壁にします。";
}

// What the two choices that are no setting do, for a key with values.
constexpr char16_t kTargetNote[] = u"「壁にしない」ものは残し、「消す」ものは前に描いた壁として消します。";

// The user must know that the settings dialog's Cancel does not take it back.
String SaveNote(const String& fileName) { return u"ＯＫを押すと、すぐに " + fileName + u" に保存します。"; }

// Where the file did not read: the dialog shows what did, and OK writes it whole.
String ProblemNote(const String& fileName, const WallKindTableProblem& p) {
  if (p.line == 0) return fileName + u" を読めないため、「しない」を表示しています。ＯＫで、この表に書き直します。";
  constexpr size_t kShown = 16;
  const String text = p.text.size() > kShown ? p.text.substr(0, kShown) + u"…" : p.text;
  return fileName + u" の " + IntToText(static_cast<int32_t>(p.line)) + u" 行目「" + text +
         u"」が読めないため、読めた行だけを表示しています。ＯＫで、この表に書き直します。";
}

// ---- Layout, in pixels, as in the settings dialog ----
constexpr widgets::Color kFormColor = widgets::Rgb(204, 236, 204);
constexpr int32_t kFieldHeight = 21;
constexpr int32_t kLabelHeight = 16;
constexpr int32_t kLabelDrop = 3;  // puts a caption's text on the line of its box's text
constexpr int32_t kNotePitch = 20;
constexpr int32_t kRowPitch = 25;
constexpr int32_t kButtonStrip = 41;
// Two columns of eight rows: a value's name, then its list.
constexpr int32_t kRowsPerColumn = 8;
constexpr int32_t kNameWidth = 92;
constexpr int32_t kListWidth = 176;
constexpr int32_t kColumnWidth = kNameWidth + 4 + kListWidth;
constexpr int32_t kColumnGap = 16;
constexpr int32_t kClientWidth = 8 + 2 * kColumnWidth + kColumnGap + 8;
constexpr int32_t kNotesTop = 8 + kFieldHeight + 8;
constexpr int32_t kNoteWidth = kClientWidth - 16;

}  // namespace

WallKindDialog::WallKindDialog(String tableFile, std::vector<WallKindSettingName> settings,
                               std::unique_ptr<widgets::Kit> kit)
    : tableFile_(std::move(tableFile)), settings_(std::move(settings)), kit_(std::move(kit)) {
  // The choices that are no setting first, then the settings in use, then
  // those never set, which a user rarely means.
  items_ = {Target{}, Target{Target::Kind::Skip, 0}, Target{Target::Kind::Erase, 0}};
  for (const bool set : {true, false})
    for (int32_t n = 1; n <= kSettingCount; ++n) {
      const size_t at = static_cast<size_t>(n - 1);
      if ((at < settings_.size() && settings_[at].set) == set) items_.push_back({Target::Kind::Setting, n});
    }
}

WallKindDialog::~WallKindDialog() = default;

int32_t WallKindDialog::ItemOf(const Target& target) const {
  const auto found = std::find(items_.begin(), items_.end(), target);
  return found == items_.end() ? kCurrentItem : static_cast<int32_t>(found - items_.begin());
}

// The controls are made in the order the Tab key visits them: the key, the
// rows down the first column and then the second, OK and Cancel. ShowKey
// places the notes, the rows and the buttons for the key shown.
void WallKindDialog::Build() {
  widgets::Kit& kit = *kit_;
  widgets::Form& form =
      kit.CreateForm({u"範囲作図の壁種", kClientWidth, kNotesTop + kButtonStrip, kFormColor, u"Tahoma", 13});
  c_.window = &form;

  kit.CreateLabel(form, {8, 8 + kLabelDrop, 64, kLabelHeight}, u"見分け方");
  c_.key = &kit.CreateComboBox(form, {76, 8, 120, kFieldHeight}, {.editable = false});
  for (const char16_t* name : kKeyNames) c_.key->Add(name);
  c_.keyNote = &kit.CreateLabel(form, {8, kNotesTop, kNoteWidth, kLabelHeight}, KeyNote(Key::None));
  c_.targetNote = &kit.CreateLabel(form, {8, kNotesTop, kNoteWidth, kLabelHeight}, kTargetNote);
  c_.saveNote = &kit.CreateLabel(form, {8, kNotesTop, kNoteWidth, kLabelHeight}, SaveNote(FileNameOf(tableFile_)));
  c_.problem = &kit.CreateLabel(form, {8, kNotesTop, kNoteWidth, 2 * kLabelHeight}, String());

  std::vector<String> captions;
  for (const Target& t : items_) {
    switch (t.kind) {
      case Target::Kind::Current: captions.push_back(u"現在の設定"); break;
      case Target::Kind::Skip: captions.push_back(u"壁にしない"); break;
      case Target::Kind::Erase: captions.push_back(u"消す（前に描いた壁）"); break;
      case Target::Kind::Setting: {
        const size_t at = static_cast<size_t>(t.setting - 1);
        const WallKindSettingName name = at < settings_.size() ? settings_[at] : WallKindSettingName{};
        const String number = IntToText(t.setting);
        if (!name.set)
          captions.push_back(number + u" （未設定）");
        else
          captions.push_back(name.comment.empty() ? number : number + u" " + name.comment);
        break;
      }
    }
  }
  for (size_t v = 0; v < c_.targets.size(); ++v) {
    c_.valueNames[v] = &kit.CreateLabel(form, {8, kNotesTop, kNameWidth, kLabelHeight}, u"");
    c_.targets[v] = &kit.CreateComboBox(form, {8 + kNameWidth + 4, kNotesTop, kListWidth, kFieldHeight}, {});
    for (const String& caption : captions) c_.targets[v]->Add(caption);
    c_.targets[v]->OnChange = [this, v] { TargetPicked(v); };
  }

  c_.ok = &kit.CreateButton(form, {8, kNotesTop, 112, 25}, u"ＯＫ (&Y)", widgets::ButtonRole::Default);
  c_.cancel = &kit.CreateButton(form, {128, kNotesTop, 112, 25}, u"キャンセル (&N)", widgets::ButtonRole::Cancel);

  c_.key->OnChange = [this] { KeyPicked(); };
  c_.ok->OnClick = [this] { Confirm(); };
  c_.cancel->OnClick = [this] { Cancel(); };
}

WallKindDialog::Outcome WallKindDialog::Run(int32_t left, int32_t top) {
  if (!c_.window) Build();
  const WallKindTableRead read = LoadWallKindTable(tableFile_);
  problem_ = read.problem;
  c_.problem->SetCaption(problem_ ? ProblemNote(FileNameOf(tableFile_), *problem_) : String());
  targets_ = {};
  targets_[KeySlot(read.table.key)] = read.table.targets;
  c_.key->SetItemIndex(KeyItem(read.table.key));
  ShowKey(read.table.key);
  // Sized for its key before it is placed, so that it is kept on the screen whole.
  c_.window->SetPosition(left, top);
  outcome_ = Outcome::Cancelled;
  c_.window->Run();
  return outcome_;
}

void WallKindDialog::ShowKey(Key key) {
  shown_ = key;
  const Targets& targets = targets_[KeySlot(key)];
  const size_t count = WallKindTable::ValueCount(key);
  int32_t y = kNotesTop;
  auto note = [&](widgets::Label* label, bool shown, int32_t height) {
    label->SetVisible(shown);
    if (!shown) return;
    label->SetBounds({8, y, kNoteWidth, height});
    y += height + (kNotePitch - kLabelHeight);
  };
  c_.keyNote->SetCaption(KeyNote(key));
  note(c_.keyNote, true, kLabelHeight);
  note(c_.targetNote, count > 0, kLabelHeight);
  note(c_.saveNote, true, kLabelHeight);
  note(c_.problem, problem_.has_value(), 2 * kLabelHeight);

  // The rows, in two columns, as many as the key has values: none for しない,
  // whose window ends under its notes.
  const int32_t rowsTop = y + 4;
  int32_t bottom = y;
  for (size_t v = 0; v < c_.targets.size(); ++v) {
    const bool used = v < count;
    const int32_t left = 8 + static_cast<int32_t>(v / kRowsPerColumn) * (kColumnWidth + kColumnGap);
    const int32_t top = rowsTop + kRowPitch * static_cast<int32_t>(v % kRowsPerColumn);
    c_.valueNames[v]->SetCaption(used ? ValueCaption(key, v) : String());
    c_.valueNames[v]->SetBounds({left, top + kLabelDrop, kNameWidth, kLabelHeight});
    c_.targets[v]->SetBounds({left + kNameWidth + 4, top, kListWidth, kFieldHeight});
    c_.targets[v]->SetItemIndex(ItemOf(used ? targets[v] : Target{}));
    c_.valueNames[v]->SetVisible(used);
    c_.targets[v]->SetVisible(used);
    if (used) bottom = std::max(bottom, top + kFieldHeight + 4);
  }
  const int32_t buttonTop = bottom + 8;
  c_.ok->SetBounds({8, buttonTop, 112, 25});
  c_.cancel->SetBounds({128, buttonTop, 112, 25});
  c_.window->SetClientSize(kClientWidth, buttonTop - 8 + kButtonStrip);
}

void WallKindDialog::KeyPicked() {
  const int32_t item = c_.key->ItemIndex();
  if (item < 0 || item >= static_cast<int32_t>(std::size(kKeys))) return;
  ShowKey(kKeys[item]);
}

void WallKindDialog::TargetPicked(size_t value) {
  const int32_t item = c_.targets[value]->ItemIndex();
  const bool inList = item >= 0 && static_cast<size_t>(item) < items_.size();
  targets_[KeySlot(shown_)][value] = inList ? items_[static_cast<size_t>(item)] : Target{};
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
