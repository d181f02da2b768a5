// Widgets as plain state, without any window system. Tests play the user with
// the User... calls, which fire the same events a user's action fires on the
// real controls; the setters stay silent, as the program's own changes do.
#pragma once

#include <optional>

#include "platform/widgets/Widgets.h"

namespace widgets {

class MemoryKit;

template <class Base>
class MemoryWidget : public Base {
 public:
  explicit MemoryWidget(MemoryKit& kit) : kit_(kit) {}
  void SetFocus() override;
  bool Focused() const override;
  void SetVisible(bool visible) override { visible_ = visible; }
  bool Visible() const override { return visible_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }
  void SetBounds(Bounds bounds) override { placed_ = bounds; }
  Bounds GetBounds() const override { return placed_; }
  void* Handle() const override { return nullptr; }

 protected:
  MemoryKit& kit_;
  bool visible_ = true;
  bool enabled_ = true;
  Bounds placed_;
};

class MemoryForm : public MemoryWidget<Form> {
 public:
  MemoryForm(MemoryKit& kit, FormStyle style) : MemoryWidget(kit), style_(std::move(style)) {}
  Bounds ClientArea() const override { return {0, 0, style_.clientWidth, style_.clientHeight}; }
  void SetPosition(int32_t left, int32_t top) override {
    left_ = left;
    top_ = top;
  }
  int32_t Left() const override { return left_; }
  int32_t Top() const override { return top_; }
  void SetClientSize(int32_t width, int32_t height) override {
    style_.clientWidth = width;
    style_.clientHeight = height;
  }
  bool Run() override;
  void Close() override { running_ = false; }
  // Taken as read and answered with OK at once.
  void ShowMessage(const Text& title, const Text& text) override { messages_.push_back({title, text}); }

  const FormStyle& Style() const { return style_; }
  bool Running() const { return running_; }
  struct Message {
    Text title, text;
  };
  // Every message shown so far.
  const std::vector<Message>& Messages() const { return messages_; }
  void UserMove(int32_t left, int32_t top) { SetPosition(left, top); }
  void UserPressEnter();
  void UserPressEscape();
  void UserCloseBox();
  // Ctrl+Tab (Ctrl+Shift+Tab with `shift`), and Ctrl+PageDown or PageUp.
  void UserPressCtrlTab(bool shift);
  void UserPressCtrlPage(bool down);

 private:
  FormStyle style_;
  int32_t left_ = 0;
  int32_t top_ = 0;
  bool running_ = false;
  std::vector<Message> messages_;
};

class MemoryTabControl : public MemoryWidget<TabControl> {
 public:
  MemoryTabControl(MemoryKit& kit, Bounds bounds) : MemoryWidget(kit), bounds_(bounds) {}
  Bounds ClientArea() const override { return {0, 0, bounds_.width, bounds_.height}; }
  void AddTab(const Text& caption) override;
  int32_t TabCount() const override { return static_cast<int32_t>(tabs_.size()); }
  Text TabCaption(int32_t index) const override { return tabs_.at(static_cast<size_t>(index)); }
  int32_t TabIndex() const override { return index_; }
  void SetTabIndex(int32_t index) override {
    if (index >= 0 && index < TabCount()) index_ = index;
  }
  void SetTabTip(int32_t index, const Text& tip) override { tips_.at(static_cast<size_t>(index)) = tip; }
  Text TabTip(int32_t index) const override { return tips_.at(static_cast<size_t>(index)); }

  // A click on another tab: the changing event, and when it allows, the
  // change and the changed event. A click on the selected tab does nothing.
  void UserSelect(int32_t index);

 private:
  Bounds bounds_;
  std::vector<Text> tabs_;
  std::vector<Text> tips_;
  int32_t index_ = -1;
};

class MemoryLabel : public MemoryWidget<Label> {
 public:
  MemoryLabel(MemoryKit& kit, Text caption) : MemoryWidget(kit), caption_(std::move(caption)) {}
  void SetCaption(const Text& caption) override { caption_ = caption; }
  Text Caption() const override { return caption_; }

 private:
  Text caption_;
};

class MemoryEdit : public MemoryWidget<Edit> {
 public:
  MemoryEdit(MemoryKit& kit, EditStyle style) : MemoryWidget(kit), style_(style) {}
  void SetText(const Text& text) override { text_ = text; }
  Text GetText() const override { return text_; }
  void SetColor(Color color) override { color_ = color; }
  Color GetColor() const override { return color_; }
  void SetProblem(const Text& why) override { problem_ = why; }
  Text Problem() const override { return problem_; }

  const EditStyle& Style() const { return style_; }
  // Replaces the whole text, as selecting all and typing does; a read-only
  // box takes no typing.
  void UserType(const Text& text);
  void UserClick();

 private:
  EditStyle style_;
  Text text_;
  Color color_ = Rgb(255, 255, 255);
  Text problem_;
};

class MemoryMemo : public MemoryWidget<Memo> {
 public:
  MemoryMemo(MemoryKit& kit, Color background) : MemoryWidget(kit), background_(background) {}
  void SetLines(const std::vector<Text>& lines) override { lines_ = lines; }
  std::vector<Text> Lines() const override { return lines_; }
  Color Background() const { return background_; }

 private:
  Color background_;
  std::vector<Text> lines_;
};

class MemoryCheckBox : public MemoryWidget<CheckBox> {
 public:
  MemoryCheckBox(MemoryKit& kit, Text caption) : MemoryWidget(kit), caption_(std::move(caption)) {}
  void SetChecked(bool checked) override { checked_ = checked; }
  bool Checked() const override { return checked_; }
  const Text& Caption() const { return caption_; }
  void UserClick();

 private:
  Text caption_;
  bool checked_ = false;
};

// Like the system's combo box, selecting an item (or none) also sets the
// text, and clearing the items clears the text.
class MemoryComboBox : public MemoryWidget<ComboBox> {
 public:
  MemoryComboBox(MemoryKit& kit, ComboStyle style) : MemoryWidget(kit), style_(style) {}
  void Clear() override;
  void Add(const Text& item) override { items_.push_back(item); }
  int32_t Count() const override { return static_cast<int32_t>(items_.size()); }
  Text Item(int32_t index) const override { return items_.at(static_cast<size_t>(index)); }
  void SetItem(int32_t index, const Text& item) override;
  void SetItemIndex(int32_t index) override;
  int32_t ItemIndex() const override { return index_; }
  void SetText(const Text& text) override {
    if (style_.editable) text_ = text;
  }
  Text GetText() const override { return text_; }
  void SetProblem(const Text& why) override { problem_ = why; }
  Text Problem() const override { return problem_; }

  const ComboStyle& Style() const { return style_; }
  const std::vector<Text>& Items() const { return items_; }
  void UserPick(int32_t index);
  // Typing into the box of the editable kind; a selection-only list takes none.
  void UserType(const Text& text);

 private:
  ComboStyle style_;
  std::vector<Text> items_;
  int32_t index_ = -1;
  Text text_;
  Text problem_;
};

class MemoryPicture : public MemoryWidget<Picture> {
 public:
  MemoryPicture(MemoryKit& kit, Bounds bounds, Color background)
      : MemoryWidget(kit), bounds_(bounds), background_(background) {}
  void SetShapes(std::vector<Shape> shapes) override { shapes_ = std::move(shapes); }
  std::vector<Shape> Shapes() const override { return shapes_; }
  // Where the dialog placed it, and so the size its shapes are drawn for.
  const Bounds& Place() const { return bounds_; }
  Color Background() const { return background_; }

 private:
  Bounds bounds_;
  Color background_;
  std::vector<Shape> shapes_;
};

class MemoryButton : public MemoryWidget<Button> {
 public:
  MemoryButton(MemoryKit& kit, Text caption, ButtonRole role)
      : MemoryWidget(kit), caption_(std::move(caption)), role_(role) {}
  const Text& Caption() const { return caption_; }
  ButtonRole Role() const { return role_; }
  void UserClick();

 private:
  Text caption_;
  ButtonRole role_;
};

// Answers as the user of the picker would: with `answer` when it holds a
// colour, else by cancelling. Remembers the colour it was opened with.
class MemoryColorPicker : public ColorPicker {
 public:
  bool Execute(Color& color) override;
  std::optional<Color> answer;
  std::vector<Color> opened;
};

class MemoryKit : public Kit {
 public:
  Form& CreateForm(const FormStyle& style) override;
  // Its form runs WhenModalShown of this kit, which outlives it.
  std::unique_ptr<Kit> MakeModalKit() override;
  TabControl& CreateTabControl(Container& parent, Bounds bounds, int32_t tabWidth) override;
  Label& CreateLabel(Container& parent, Bounds bounds, const Text& caption, bool centred) override;
  Edit& CreateEdit(Container& parent, Bounds bounds, EditStyle style) override;
  Memo& CreateMemo(Container& parent, Bounds bounds, Color background) override;
  CheckBox& CreateCheckBox(Container& parent, Bounds bounds, const Text& caption) override;
  ComboBox& CreateComboBox(Container& parent, Bounds bounds, ComboStyle style) override;
  Button& CreateButton(Container& parent, Bounds bounds, const Text& caption, ButtonRole role) override;
  Picture& CreatePicture(Container& parent, Bounds bounds, Color background) override;
  ColorPicker& CreateColorPicker(Form& owner) override;

  // The user's part: runs inside the form's Run, which returns after it.
  std::function<void()> WhenShown;
  // The user's part in a modal form of this kit's form.
  std::function<void()> WhenModalShown;

  MemoryForm* form() const { return form_.get(); }
  MemoryColorPicker* picker() const { return picker_.get(); }
  Control* focused() const { return focused_; }

 private:
  template <class T>
  friend class MemoryWidget;
  friend class MemoryForm;

  template <class W, class... Args>
  W& Make(Args&&... args);
  void PressButton(ButtonRole role);

  std::unique_ptr<MemoryForm> form_;
  std::unique_ptr<MemoryColorPicker> picker_;
  std::vector<std::unique_ptr<Control>> widgets_;
  std::vector<MemoryButton*> buttons_;
  Control* focused_ = nullptr;
};

// As on the screen, the focus leaving a box tells the box.
template <class Base>
void MemoryWidget<Base>::SetFocus() {
  Control* left = kit_.focused_;
  kit_.focused_ = this;
  if (left == this) return;
  if (auto* edit = dynamic_cast<Edit*>(left); edit && edit->OnFocusLost) edit->OnFocusLost();
  if (auto* box = dynamic_cast<ComboBox*>(left); box && box->OnFocusLost) box->OnFocusLost();
}

template <class Base>
bool MemoryWidget<Base>::Focused() const {
  return kit_.focused_ == this;
}

// The in-memory side of a widget the dialog holds by its interface.
inline MemoryTabControl& InMemory(TabControl& w) { return dynamic_cast<MemoryTabControl&>(w); }
inline MemoryLabel& InMemory(Label& w) { return dynamic_cast<MemoryLabel&>(w); }
inline MemoryEdit& InMemory(Edit& w) { return dynamic_cast<MemoryEdit&>(w); }
inline MemoryMemo& InMemory(Memo& w) { return dynamic_cast<MemoryMemo&>(w); }
inline MemoryCheckBox& InMemory(CheckBox& w) { return dynamic_cast<MemoryCheckBox&>(w); }
inline MemoryComboBox& InMemory(ComboBox& w) { return dynamic_cast<MemoryComboBox&>(w); }
inline MemoryButton& InMemory(Button& w) { return dynamic_cast<MemoryButton&>(w); }
inline MemoryPicture& InMemory(Picture& w) { return dynamic_cast<MemoryPicture&>(w); }
inline MemoryForm& InMemory(Form& w) { return dynamic_cast<MemoryForm&>(w); }
inline MemoryColorPicker& InMemory(ColorPicker& w) { return dynamic_cast<MemoryColorPicker&>(w); }

}  // namespace widgets
