// The few desktop widgets the settings dialog is made of, behind one
// interface with two back ends: real Win32 controls (Win32Widgets.cpp) and
// plain in-memory state that tests drive as a user would (MemoryWidgets.h).
//
// A kit makes the widgets and owns them; they live as long as the kit. Every
// position is in pixels, relative to the client area of the container the
// widget is placed in: the form, or the page of a tab control.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace widgets {

using Text = std::u16string;
// A 24-bit colour: red in the lowest byte, then green, then blue. A widget
// gives back exactly the value it was given, even one with higher bits set;
// only the low 24 bits are shown.
using Color = int32_t;

constexpr Color Rgb(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }

struct Bounds {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

class Control {
 public:
  virtual ~Control() = default;
  virtual void SetFocus() = 0;
  virtual bool Focused() const = 0;
  // A hidden control takes no room on the screen, no click and no Tab key.
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() const = 0;
  // A disabled control is shown greyed and takes no input and no Tab key.
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  // Moves the control to `bounds`, in pixels at 96 DPI in its container, as
  // where it was made.
  virtual void SetBounds(Bounds bounds) = 0;
  virtual Bounds GetBounds() const = 0;
  // The window handle of a native control; null in memory.
  virtual void* Handle() const = 0;
};

// A widget that other widgets can be placed in.
class Container : public Control {
 public:
  // The area free for child widgets, in the container's own coordinates.
  virtual Bounds ClientArea() const = 0;
};

class Form : public Container {
 public:
  // Left and top edge of the whole window on the screen.
  virtual void SetPosition(int32_t left, int32_t top) = 0;
  virtual int32_t Left() const = 0;
  virtual int32_t Top() const = 0;
  // A new size of the client area, in pixels at 96 DPI; the corner stays.
  virtual void SetClientSize(int32_t width, int32_t height) = 0;
  // Shows the form and returns once Close has been called; the window stays
  // (hidden) until the kit goes. False when no window could be made.
  // The close box and Esc press the cancel button, Enter the default one.
  virtual bool Run() = 0;
  virtual void Close() = 0;
  // A message in front of the form, which waits for it: a box with the title
  // and an OK button alone, that returns once OK is pressed.
  virtual void ShowMessage(const Text& title, const Text& text) = 0;

  // Ctrl+Tab or Ctrl+PageDown (step 1), Ctrl+Shift+Tab or Ctrl+PageUp (step
  // -1): to the next or the previous page, as in every tabbed dialog.
  std::function<void(int32_t step)> OnPageKey;
};

// Tabs in as many rows as they need. The events come only from the user;
// SetTabIndex changes the selected tab without any.
class TabControl : public Container {
 public:
  virtual void AddTab(const Text& caption) = 0;
  virtual int32_t TabCount() const = 0;
  virtual Text TabCaption(int32_t index) const = 0;
  virtual int32_t TabIndex() const = 0;
  virtual void SetTabIndex(int32_t index) = 0;
  // What the tab's tooltip says; nothing shows for an empty tip.
  virtual void SetTabTip(int32_t index, const Text& tip) = 0;
  virtual Text TabTip(int32_t index) const = 0;

  // Before another tab is selected; TabIndex is still the old one. Clearing
  // the flag keeps the old tab.
  std::function<void(bool& allowChange)> OnChanging;
  // After another tab was selected.
  std::function<void()> OnChange;
};

class Label : public Control {
 public:
  virtual void SetCaption(const Text& caption) = 0;
  virtual Text Caption() const = 0;
};

struct EditStyle {
  bool readOnly = false;
  // The input-method editor is off: the box takes plain characters only.
  bool imeOff = false;
  bool tabStop = true;
};

class Edit : public Control {
 public:
  virtual void SetText(const Text& text) = 0;
  virtual Text GetText() const = 0;
  // The background.
  virtual void SetColor(Color color) = 0;
  virtual Color GetColor() const = 0;

  // Marks the box as holding what it cannot take, and says why in a balloon
  // tip at the box; an empty text takes the mark away.
  virtual void SetProblem(const Text& why) = 0;
  virtual Text Problem() const = 0;

  std::function<void()> OnClick;
  // The user changed the text.
  std::function<void()> OnChange;
  // The keyboard focus left the box.
  std::function<void()> OnFocusLost;
};

// Read-only lines of text with a vertical scroll bar and no word wrap.
class Memo : public Control {
 public:
  virtual void SetLines(const std::vector<Text>& lines) = 0;
  virtual std::vector<Text> Lines() const = 0;
};

class CheckBox : public Control {
 public:
  virtual void SetChecked(bool checked) = 0;
  virtual bool Checked() const = 0;

  // The user ticked or cleared the box.
  std::function<void()> OnClick;
};

struct ComboStyle {
  // The box takes any typed text besides the items; else only an item can be
  // selected.
  bool editable = false;
  bool imeOff = false;
};

class ComboBox : public Control {
 public:
  virtual void Clear() = 0;
  virtual void Add(const Text& item) = 0;
  virtual int32_t Count() const = 0;
  virtual Text Item(int32_t index) const = 0;
  // Replaces the item's text; a selected item stays selected.
  virtual void SetItem(int32_t index, const Text& item) = 0;
  // An index outside the items leaves none selected; ItemIndex is then -1.
  virtual void SetItemIndex(int32_t index) = 0;
  virtual int32_t ItemIndex() const = 0;
  // The text of the box (editable kind).
  virtual void SetText(const Text& text) = 0;
  virtual Text GetText() const = 0;

  // As Edit's (the editable kind).
  virtual void SetProblem(const Text& why) = 0;
  virtual Text Problem() const = 0;

  // The user picked an item or changed the text.
  std::function<void()> OnChange;
  // The keyboard focus left the box.
  std::function<void()> OnFocusLost;
};

enum class ButtonRole {
  Plain,
  Default,  // pressed by Enter
  Cancel,   // pressed by Esc and by the close box
};

class Button : public Control {
 public:
  std::function<void()> OnClick;
};

// A point of a picture: pixels at 96 DPI from its top left corner, y down.
struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

enum class ShapeKind {
  Line,      // from points[0] to points[1]
  Polygon,   // filled, its corners in order around it
  Dot,       // a small round mark at points[0]
  TextLine,  // one line of text in the dialog's font, starting at points[0]
};

// One shape of a picture, in the picture's own pixels at 96 DPI; the kit
// scales it with the DPI like every control.
struct Shape {
  ShapeKind kind = ShapeKind::Line;
  std::vector<Point> points;
  Color color = 0;
  // A broken line's pattern: lengths drawn and left out in turn, in pixels;
  // empty for an unbroken line.
  std::vector<double> dashes;
  // Text: its left edge and vertical middle stand at points[0].
  Text text;
  friend bool operator==(const Shape&, const Shape&) = default;
};

// A picture made of shapes on a plain background, drawn in the order given.
class Picture : public Control {
 public:
  // Replaces the shapes and redraws.
  virtual void SetShapes(std::vector<Shape> shapes) = 0;
  virtual std::vector<Shape> Shapes() const = 0;
};

// The system's colour picker.
class ColorPicker {
 public:
  virtual ~ColorPicker() = default;
  // Opens with `color` preselected; true and the picked colour in `color`
  // when the user confirms, false (and `color` untouched) when not.
  virtual bool Execute(Color& color) = 0;
};

struct FormStyle {
  Text caption;
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  Color background = 0;
  Text fontName;
  int32_t fontHeight = 0;  // character height in pixels, without leading
};

// Makes widgets. One form per kit; every other widget is placed in the form
// or in a tab control of it, and the Tab key visits the widgets that take it
// in the order they were made. A dialog opened from the form has a kit of
// its own.
class Kit {
 public:
  virtual ~Kit() = default;
  virtual Form& CreateForm(const FormStyle& style) = 0;
  // A kit whose form is modal over this kit's form: while it runs, this
  // form takes no input, and its message boxes stand in front of it.
  virtual std::unique_ptr<Kit> MakeModalKit() = 0;
  virtual TabControl& CreateTabControl(Container& parent, Bounds bounds, int32_t tabWidth) = 0;
  virtual Label& CreateLabel(Container& parent, Bounds bounds, const Text& caption, bool centred = false) = 0;
  virtual Edit& CreateEdit(Container& parent, Bounds bounds, EditStyle style) = 0;
  virtual Memo& CreateMemo(Container& parent, Bounds bounds, Color background) = 0;
  virtual CheckBox& CreateCheckBox(Container& parent, Bounds bounds, const Text& caption) = 0;
  // `bounds.height` is the closed box; the list drops below it.
  virtual ComboBox& CreateComboBox(Container& parent, Bounds bounds, ComboStyle style) = 0;
  virtual Button& CreateButton(Container& parent, Bounds bounds, const Text& caption, ButtonRole role) = 0;
  // A picture on `background` with a thin frame along its edge; its shapes,
  // in pixels from the corner of `bounds`, are clipped to it.
  virtual Picture& CreatePicture(Container& parent, Bounds bounds, Color background) = 0;
  virtual ColorPicker& CreateColorPicker(Form& owner) = 0;
};

// The kit of the system's own window system; null where this build has none.
std::unique_ptr<Kit> MakeNativeKit();

}  // namespace widgets
