/*
 * Plays the user's side of a dialog on widgets that are plain objects. A User call moves the focus
 * where a real click would, changes the state if the widget permits it, and then fires the event,
 * so handlers see the new state. The kit owns the form and the widgets, holds the single focus
 * they share, and routes Enter, Escape and the close box to buttons by role.
 */
#include "platform/widgets/MemoryWidgets.h"

namespace widgets {

// There is no message loop: WhenShown plays the whole session before Run returns. running_ stays
// true afterwards unless something closed the form.
bool MemoryForm::Run() {
  running_ = true;
  if (kit_.WhenShown) kit_.WhenShown();
  return true;
}

void MemoryForm::UserPressEnter() { kit_.PressButton(ButtonRole::Default); }
void MemoryForm::UserPressEscape() { kit_.PressButton(ButtonRole::Cancel); }
void MemoryForm::UserCloseBox() { kit_.PressButton(ButtonRole::Cancel); }

void MemoryForm::UserPressCtrlTab(bool shift) {
  if (OnPageKey) OnPageKey(shift ? -1 : 1);
}

void MemoryForm::UserPressCtrlPage(bool down) {
  if (OnPageKey) OnPageKey(down ? 1 : -1);
}

void MemoryTabControl::AddTab(const Text& caption) {
  tabs_.push_back(caption);
  // tips_ grows along with tabs_, so one index is valid in both.
  tips_.emplace_back();
  // The first tab becomes the selected one without an event.
  if (index_ < 0) index_ = 0;
}

void MemoryTabControl::UserSelect(int32_t index) {
  SetFocus();
  if (index == index_ || index < 0 || index >= TabCount()) return;
  bool allow = true;
  // The handler still sees the old TabIndex, and can refuse by clearing `allow`.
  if (OnChanging) OnChanging(allow);
  if (!allow) return;
  index_ = index;
  if (OnChange) OnChange();
}

void MemoryEdit::UserType(const Text& text) {
  // The focus moves even when the typing is then refused, so the box left behind still gets its
  // OnFocusLost.
  SetFocus();
  if (style_.readOnly) return;
  text_ = text;
  if (OnChange) OnChange();
}

void MemoryEdit::UserClick() {
  SetFocus();
  if (OnClick) OnClick();
}

void MemoryCheckBox::UserClick() {
  SetFocus();
  checked_ = !checked_;
  if (OnClick) OnClick();
}

void MemoryComboBox::Clear() {
  items_.clear();
  index_ = -1;
  text_.clear();
}

void MemoryComboBox::SetItemIndex(int32_t index) {
  if (index >= 0 && index < Count()) {
    index_ = index;
    text_ = items_[static_cast<size_t>(index)];
  } else {
    // Any index out of range, not just -1, means no selection.
    index_ = -1;
    text_.clear();
  }
}

void MemoryComboBox::SetItem(int32_t index, const Text& item) {
  // at() throws for a bad index; a negative one turns into a huge size_t and throws as well.
  items_.at(static_cast<size_t>(index)) = item;
  if (index == index_) text_ = item;
}

void MemoryComboBox::UserPick(int32_t index) {
  SetFocus();
  if (index < 0 || index >= Count()) return;
  SetItemIndex(index);
  // Fires even when the picked item was already selected.
  if (OnChange) OnChange();
}

void MemoryComboBox::UserType(const Text& text) {
  SetFocus();
  if (!style_.editable) return;
  text_ = text;
  // Typed text deselects the item, even if it equals one in the list.
  index_ = -1;
  if (OnChange) OnChange();
}

void MemoryButton::UserClick() {
  SetFocus();
  if (OnClick) OnClick();
}

bool MemoryColorPicker::Execute(Color& color) {
  // Recorded before the answer is looked at, so a cancelled opening is remembered too.
  opened.push_back(color);
  if (!answer) return false;
  color = *answer;
  return true;
}

template <class W, class... Args>
W& MemoryKit::Make(Args&&... args) {
  auto w = std::make_unique<W>(*this, std::forward<Args>(args)...);
  // The vector may move its pointers as it grows, but the widget stays where it is on the heap, so
  // this reference holds until the kit is destroyed.
  W& ref = *w;
  widgets_.push_back(std::move(w));
  return ref;
}

void MemoryKit::PressButton(ButtonRole role) {
  // As the dialog manager does, without moving the focus.
  for (MemoryButton* b : buttons_)
    if (b->Role() == role) {
      if (b->OnClick) b->OnClick();
      return;
    }
  // Without a Cancel button, Escape and the close box close the form directly; Enter without a
  // Default button does nothing.
  if (role == ButtonRole::Cancel && form_) form_->Close();
}

std::unique_ptr<Kit> MemoryKit::MakeModalKit() {
  auto kit = std::make_unique<MemoryKit>();
  // Looked up when the form is shown: a test sets it once the dialog runs.
  kit->WhenShown = [this] {
    if (WhenModalShown) WhenModalShown();
  };
  return kit;
}

Form& MemoryKit::CreateForm(const FormStyle& style) {
  // A second call destroys the earlier form, and references to it end there.
  form_ = std::make_unique<MemoryForm>(*this, style);
  return *form_;
}

// Each widget remembers where it was placed, as the screen's does.
template <class W>
W& Placed(W& w, Bounds bounds) {
  w.SetBounds(bounds);
  return w;
}

TabControl& MemoryKit::CreateTabControl(Container&, Bounds bounds, int32_t) {
  return Placed(Make<MemoryTabControl>(bounds), bounds);
}

Label& MemoryKit::CreateLabel(Container&, Bounds bounds, const Text& caption, bool) {
  return Placed(Make<MemoryLabel>(caption), bounds);
}

Edit& MemoryKit::CreateEdit(Container&, Bounds bounds, EditStyle style) {
  return Placed(Make<MemoryEdit>(style), bounds);
}

Memo& MemoryKit::CreateMemo(Container&, Bounds bounds, Color background) {
  return Placed(Make<MemoryMemo>(background), bounds);
}

CheckBox& MemoryKit::CreateCheckBox(Container&, Bounds bounds, const Text& caption) {
  return Placed(Make<MemoryCheckBox>(caption), bounds);
}

ComboBox& MemoryKit::CreateComboBox(Container&, Bounds bounds, ComboStyle style) {
  return Placed(Make<MemoryComboBox>(style), bounds);
}

Button& MemoryKit::CreateButton(Container&, Bounds bounds, const Text& caption, ButtonRole role) {
  MemoryButton& b = Placed(Make<MemoryButton>(caption, role), bounds);
  buttons_.push_back(&b);
  return b;
}

Picture& MemoryKit::CreatePicture(Container&, Bounds bounds, Color background) {
  // The bounds go in twice: Place() keeps the original ones, while a later SetBounds changes only
  // GetBounds().
  return Placed(Make<MemoryPicture>(bounds, background), bounds);
}

ColorPicker& MemoryKit::CreateColorPicker(Form&) {
  picker_ = std::make_unique<MemoryColorPicker>();
  return *picker_;
}

}  // namespace widgets
