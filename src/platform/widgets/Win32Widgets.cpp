// Win32 back end of the widgets: real controls in a window of the system's
// dialog manager, which gives Enter, Esc, Alt+letter, the default button and
// the focus the meaning every Windows user expects.
//
// The dialog's own positions are pixels at 96 dots per inch; the kit scales
// them, the font and the window to the DPI of the monitor the window is on,
// and lays everything out again when the window moves to a monitor with
// another DPI (the process is per-monitor DPI aware through its manifest).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The headers that need <windows.h> first:
#include <commctrl.h>
#include <commdlg.h>
#include <imm.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/widgets/Widgets.h"

namespace widgets {
namespace {

const wchar_t* W(const Text& t) { return reinterpret_cast<const wchar_t*>(t.c_str()); }

Text WindowText(HWND h) {
  std::wstring buf(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  int n = GetWindowTextW(h, buf.data(), static_cast<int>(buf.size()));
  return Text(reinterpret_cast<const char16_t*>(buf.data()), static_cast<size_t>(std::max(n, 0)));
}

COLORREF ColorRef(Color c) { return static_cast<COLORREF>(c) & 0xFFFFFF; }

// The background of a box that holds what it cannot take.
constexpr COLORREF kProblemColor = RGB(255, 224, 224);

// Says why in a balloon tip at an edit box (the system's own, where it has it).
void ShowBalloon(HWND edit, const Text& why) {
  EDITBALLOONTIP tip{};
  tip.cbStruct = sizeof tip;
  tip.pszTitle = L"";
  tip.pszText = W(why);
  tip.ttiIcon = TTI_WARNING;
  SendMessageW(edit, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip));
}

constexpr UINT kBaseDpi = 96;

// The DPI functions of newer systems, looked up at run time so that the
// program still starts where they are missing (96 DPI is then assumed).
struct DpiFunctions {
  DpiFunctions() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return;
    Find(user32, "GetDpiForWindow", dpiForWindow);
    Find(user32, "AdjustWindowRectExForDpi", adjustForDpi);
    Find(user32, "SetDialogDpiChangeBehavior", dialogBehavior);
  }
  template <class F>
  static void Find(HMODULE module, const char* name, F& function) {
    // Through the generic function type, which any function pointer converts to.
    function = reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
  }
  UINT (WINAPI* dpiForWindow)(HWND) = nullptr;
  BOOL (WINAPI* adjustForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
  BOOL (WINAPI* dialogBehavior)(HWND, int, int) = nullptr;
};

const DpiFunctions& Dpi() {
  static const DpiFunctions functions;
  return functions;
}

UINT WindowDpi(HWND h) {
  if (Dpi().dpiForWindow) {
    if (UINT dpi = Dpi().dpiForWindow(h)) return dpi;
  }
  HDC dc = GetDC(h);
  UINT dpi = dc ? static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSY)) : kBaseDpi;
  if (dc) ReleaseDC(h, dc);
  return dpi ? dpi : kBaseDpi;
}

// The outer size of a window whose client area is `client`.
SIZE WindowSizeFor(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
  RECT r{0, 0, client.cx, client.cy};
  if (!Dpi().adjustForDpi || !Dpi().adjustForDpi(&r, style, FALSE, exStyle, dpi))
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return {r.right - r.left, r.bottom - r.top};
}

class Brush {
 public:
  Brush() = default;
  ~Brush() { Reset(); }
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;
  void Reset(HBRUSH b = nullptr) {
    if (brush_) DeleteObject(brush_);
    brush_ = b;
  }
  HBRUSH get() const { return brush_; }

 private:
  HBRUSH brush_ = nullptr;
};

// What a control is painted on: the form's own colour, or a tab page, whose
// look (plain or themed) only the tab control knows.
struct Surface {
  COLORREF color = 0;
  HBRUSH brush = nullptr;
  bool parentPaints = false;
};

// Has the parent paint its client area into the control's device context,
// so the control seems to stand on it.
void PaintParentUnder(HWND child, HDC dc) {
  HWND parent = GetParent(child);
  POINT at{0, 0};
  MapWindowPoints(child, parent, &at, 1);
  POINT old{};
  OffsetViewportOrgEx(dc, -at.x, -at.y, &old);
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

class Win32Kit;

// The form's side of each control: the messages the control sends its parent.
class Item {
 public:
  virtual ~Item() = default;
  virtual void Command(WORD /*code*/) {}
  virtual LRESULT Notify(const NMHDR& /*header*/) { return 0; }
  // The brush for WM_CTLCOLOR..., or null to let the system paint.
  virtual HBRUSH Paint(HDC /*dc*/) { return nullptr; }

  HWND hwnd = nullptr;
  bool tabStop = false;
  const Surface* surface = nullptr;
  // Where the dialog placed it, in pixels at 96 DPI; a control on a tab page
  // keeps its distance from the page's corner, wherever the tab rows end.
  Bounds logical;
  HWND page = nullptr;  // the tab control whose page holds it, or null
  POINT pageCorner{};   // the page's corner at 96 DPI when it was placed

 protected:
  HBRUSH PaintOnSurface(HDC dc) {
    if (surface->parentPaints) {
      PaintParentUnder(hwnd, dc);
      SetBkMode(dc, TRANSPARENT);
      return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    SetBkColor(dc, surface->color);
    return surface->brush;
  }
};

template <class Base>
class Win32Widget : public Base, public Item {
 public:
  explicit Win32Widget(Win32Kit& kit) : kit_(kit) {}
  void SetFocus() override;
  bool Focused() const override {
    HWND f = GetFocus();
    return f && (f == hwnd || IsChild(hwnd, f));
  }
  void SetVisible(bool visible) override { ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE); }
  // Its own mark, whether or not the window it stands in is shown yet.
  bool Visible() const override { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }
  void SetEnabled(bool enabled) override { EnableWindow(hwnd, enabled ? TRUE : FALSE); }
  bool Enabled() const override { return IsWindowEnabled(hwnd) != FALSE; }
  void SetBounds(Bounds bounds) override;
  Bounds GetBounds() const override { return logical; }
  void* Handle() const override { return hwnd; }

 protected:
  Win32Kit& kit_;
};

class Win32Form : public Win32Widget<Form> {
 public:
  using Win32Widget::Win32Widget;
  Bounds ClientArea() const override;
  void SetPosition(int32_t left, int32_t top) override;
  int32_t Left() const override { return NormalRect().left; }
  int32_t Top() const override { return NormalRect().top; }
  void SetClientSize(int32_t width, int32_t height) override;
  bool Run() override;
  void Close() override {
    closing_ = true;
    if (hwnd) PostMessageW(hwnd, WM_NULL, 0, 0);
  }
  void ShowMessage(const Text& title, const Text& text) override {
    MessageBoxW(hwnd, W(text), W(title), MB_OK | MB_ICONWARNING);
  }

 private:
  // Where the window stands when it is not minimised.
  RECT NormalRect() const {
    RECT r{};
    if (IsIconic(hwnd)) {
      WINDOWPLACEMENT wp{};
      wp.length = sizeof wp;
      GetWindowPlacement(hwnd, &wp);
      return wp.rcNormalPosition;
    }
    GetWindowRect(hwnd, &r);
    return r;
  }
  bool closing_ = false;
};

class Win32TabControl : public Win32Widget<TabControl> {
 public:
  using Win32Widget::Win32Widget;
  Bounds ClientArea() const override;
  // The page's area in the control's own pixels.
  RECT Page() const {
    RECT r{};
    GetClientRect(hwnd, &r);
    SendMessageW(hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  void AddTab(const Text& caption) override {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(W(caption));
    const int32_t index = TabCount();
    SendMessageW(hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    tips_.emplace_back();
    if (!tooltip_) return;
    TTTOOLINFOW tool = Tool(index);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    PlaceTips();
  }
  void SetTabTip(int32_t index, const Text& tip) override {
    tips_.at(static_cast<size_t>(index)) = tip;
    if (!tooltip_) return;
    TTTOOLINFOW tool = Tool(index);
    tool.lpszText = const_cast<wchar_t*>(W(tips_[static_cast<size_t>(index)]));
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  Text TabTip(int32_t index) const override { return tips_.at(static_cast<size_t>(index)); }

  // A tooltip of the dialog's own for the tabs: one tool per tab over the
  // tab's place, which moves when the rows do.
  void MakeTooltip(HWND owner) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  }
  void PlaceTips() {
    if (!tooltip_) return;
    for (int32_t i = 0; i < TabCount(); ++i) {
      TTTOOLINFOW tool = Tool(i);
      SendMessageW(hwnd, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tool.rect));
      SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
  }
  int32_t TabCount() const override { return static_cast<int32_t>(SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0)); }
  Text TabCaption(int32_t index) const override {
    wchar_t buf[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buf;
    item.cchTextMax = 64;
    if (!SendMessageW(hwnd, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item))) return {};
    return Text(reinterpret_cast<const char16_t*>(item.pszText));
  }
  int32_t TabIndex() const override { return static_cast<int32_t>(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0)); }
  // The control itself sends no notification for a selection by program.
  void SetTabIndex(int32_t index) override {
    SendMessageW(hwnd, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    PlaceTips();
  }

  LRESULT Notify(const NMHDR& header) override {
    if (header.code == static_cast<UINT>(TCN_SELCHANGING)) {
      bool allow = true;
      if (OnChanging) OnChanging(allow);
      return allow ? FALSE : TRUE;
    }
    if (header.code == static_cast<UINT>(TCN_SELCHANGE)) {
      PlaceTips();
      if (OnChange) OnChange();
    }
    return 0;
  }

  int32_t tabWidth = 0;  // at 96 DPI

 private:
  TTTOOLINFOW Tool(int32_t index) const {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = hwnd;
    tool.uId = static_cast<UINT_PTR>(index);
    return tool;
  }

  std::vector<Text> tips_;
  HWND tooltip_ = nullptr;
};

class Win32Label : public Win32Widget<Label> {
 public:
  using Win32Widget::Win32Widget;
  void SetCaption(const Text& caption) override { SetWindowTextW(hwnd, W(caption)); }
  Text Caption() const override { return WindowText(hwnd); }
  HBRUSH Paint(HDC dc) override { return PaintOnSurface(dc); }
};

class Win32Edit : public Win32Widget<Edit> {
 public:
  using Win32Widget::Win32Widget;
  // The program's own change: no OnChange.
  void SetText(const Text& text) override {
    settingText_ = true;
    SetWindowTextW(hwnd, W(text));
    settingText_ = false;
  }
  void Command(WORD code) override {
    if (code == EN_CHANGE && !settingText_ && OnChange) OnChange();
    if (code == EN_KILLFOCUS && OnFocusLost) OnFocusLost();
  }
  void SetProblem(const Text& why) override {
    problem_ = why;
    if (!problemBrush_.get()) problemBrush_.Reset(CreateSolidBrush(kProblemColor));
    InvalidateRect(hwnd, nullptr, TRUE);
    if (why.empty())
      SendMessageW(hwnd, EM_HIDEBALLOONTIP, 0, 0);
    else
      ShowBalloon(hwnd, problem_);
  }
  Text Problem() const override { return problem_; }
  Text GetText() const override { return WindowText(hwnd); }
  void SetColor(Color color) override {
    color_ = color;
    brush_.Reset(CreateSolidBrush(ColorRef(color)));
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  Color GetColor() const override { return color_; }
  HBRUSH Paint(HDC dc) override {
    if (!problem_.empty()) {
      SetBkColor(dc, kProblemColor);
      return problemBrush_.get();
    }
    if (!brush_.get()) return nullptr;
    SetBkColor(dc, ColorRef(color_));
    return brush_.get();
  }

  // A click is a press and a release of the left button on the box.
  static LRESULT CALLBACK ClickProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Win32Edit*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (msg == WM_LBUTTONDOWN) self->pressed_ = true;
    LRESULT r = CallWindowProcW(self->original_, h, msg, wp, lp);
    if (msg == WM_LBUTTONUP && self->pressed_) {
      self->pressed_ = false;
      if (self->OnClick) self->OnClick();
    }
    return r;
  }
  void Subclass() {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Edit::ClickProc)));
  }

 private:
  Color color_ = 0xFFFFFF;
  Brush brush_;
  WNDPROC original_ = nullptr;
  bool pressed_ = false;
  bool settingText_ = false;
  Text problem_;
  Brush problemBrush_;
};

class Win32Memo : public Win32Widget<Memo> {
 public:
  Win32Memo(Win32Kit& kit, Color background) : Win32Widget(kit), color_(ColorRef(background)) {
    brush_.Reset(CreateSolidBrush(color_));
  }
  void SetLines(const std::vector<Text>& lines) override {
    Text all;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i) all += u"\r\n";
      all += lines[i];
    }
    SetWindowTextW(hwnd, W(all));
  }
  std::vector<Text> Lines() const override {
    std::vector<Text> lines;
    int n = static_cast<int>(SendMessageW(hwnd, EM_GETLINECOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::wstring buf(1024, L'\0');
      *reinterpret_cast<WORD*>(buf.data()) = static_cast<WORD>(buf.size());
      LRESULT got = SendMessageW(hwnd, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
      lines.emplace_back(reinterpret_cast<const char16_t*>(buf.data()), static_cast<size_t>(got));
    }
    return lines;
  }
  HBRUSH Paint(HDC dc) override {
    SetBkColor(dc, color_);
    return brush_.get();
  }

 private:
  COLORREF color_;
  Brush brush_;
};

class Win32CheckBox : public Win32Widget<CheckBox> {
 public:
  using Win32Widget::Win32Widget;
  void SetChecked(bool checked) override { SendMessageW(hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); }
  bool Checked() const override { return SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  HBRUSH Paint(HDC dc) override { return PaintOnSurface(dc); }
  // The box ticks or clears itself before it tells.
  void Command(WORD code) override {
    if (code == BN_CLICKED && OnClick) OnClick();
  }
};

class Win32ComboBox : public Win32Widget<ComboBox> {
 public:
  Win32ComboBox(Win32Kit& kit, bool editable) : Win32Widget(kit), editable_(editable) {}
  void Clear() override { SendMessageW(hwnd, CB_RESETCONTENT, 0, 0); }
  void Add(const Text& item) override { SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item))); }
  int32_t Count() const override { return static_cast<int32_t>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0)); }
  Text Item(int32_t index) const override {
    LRESULT n = SendMessageW(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == CB_ERR) return {};
    std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
    n = SendMessageW(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    return Text(reinterpret_cast<const char16_t*>(buf.data()), static_cast<size_t>(std::max<LRESULT>(n, 0)));
  }
  void SetItem(int32_t index, const Text& item) override {
    const bool selected = ItemIndex() == index;
    settingText_ = true;
    SendMessageW(hwnd, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageW(hwnd, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(W(item)));
    if (selected) SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    settingText_ = false;
  }
  void SetItemIndex(int32_t index) override {
    if (index < 0 || index >= Count()) index = -1;
    SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  int32_t ItemIndex() const override { return static_cast<int32_t>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0)); }
  // The program's own change: no OnChange.
  void SetText(const Text& text) override {
    if (!editable_) return;
    settingText_ = true;
    SetWindowTextW(hwnd, W(text));
    settingText_ = false;
  }
  Text GetText() const override { return WindowText(hwnd); }
  void Command(WORD code) override {
    if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE) && !settingText_ && OnChange) OnChange();
    if (code == CBN_KILLFOCUS && OnFocusLost) OnFocusLost();
  }
  void SetProblem(const Text& why) override {
    problem_ = why;
    if (!problemBrush_.get()) problemBrush_.Reset(CreateSolidBrush(kProblemColor));
    HWND text = TextBox();
    if (!text) return;
    InvalidateRect(text, nullptr, TRUE);
    if (why.empty())
      SendMessageW(text, EM_HIDEBALLOONTIP, 0, 0);
    else
      ShowBalloon(text, problem_);
  }
  Text Problem() const override { return problem_; }
  // The box's text part is painted as the combo box's own.
  HBRUSH Paint(HDC dc) override {
    if (problem_.empty()) return nullptr;
    SetBkColor(dc, kProblemColor);
    return problemBrush_.get();
  }

 private:
  // The edit box inside the editable kind.
  HWND TextBox() const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(hwnd, &info) || info.hwndItem == hwnd) return nullptr;
    return info.hwndItem;
  }

  bool editable_;
  bool settingText_ = false;
  Text problem_;
  Brush problemBrush_;
};

class Win32Button : public Win32Widget<Button> {
 public:
  using Win32Widget::Win32Widget;
  void Command(WORD code) override {
    if (code == BN_CLICKED && OnClick) OnClick();
  }
  HBRUSH Paint(HDC dc) override { return PaintOnSurface(dc); }
};

// A picture painted from its shapes. Each paint draws the whole picture into
// a bitmap first and puts it on the screen in one step, and the background is
// never erased on its own, so a picture redrawn at every keystroke does not
// flicker.
class Win32Picture : public Win32Widget<Picture> {
 public:
  Win32Picture(Win32Kit& kit, Color background) : Win32Widget(kit), background_(ColorRef(background)) {}
  void SetShapes(std::vector<Shape> shapes) override {
    shapes_ = std::move(shapes);
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
  }
  std::vector<Shape> Shapes() const override { return shapes_; }

  static constexpr const wchar_t* kClassName = L"KorvelPicture";
  // The window class, registered once for the process.
  static void Register() {
    static const bool registered = [] {
      WNDCLASSW wc{};
      wc.style = CS_HREDRAW | CS_VREDRAW;
      wc.lpfnWndProc = &Win32Picture::Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW, in its wide form
      wc.lpszClassName = kClassName;
      return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
  }
  void Attach() { SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this)); }

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  // The whole picture onto `target`, through a bitmap.
  void Draw(HDC target) const;
  void DrawShape(HDC dc, const Shape& shape, double zoom) const;

  COLORREF background_;
  std::vector<Shape> shapes_;
};

class Win32ColorPicker : public ColorPicker {
 public:
  explicit Win32ColorPicker(HWND owner) : owner_(owner) { std::fill(std::begin(custom_), std::end(custom_), 0xFFFFFF); }
  bool Execute(Color& color) override {
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner_;
    cc.rgbResult = ColorRef(color);
    cc.lpCustColors = custom_;
    cc.Flags = CC_RGBINIT;
    if (!ChooseColorW(&cc)) return false;
    color = static_cast<Color>(cc.rgbResult & 0xFFFFFF);
    return true;
  }

 private:
  HWND owner_;
  COLORREF custom_[16];
};

class Win32Kit : public Kit {
 public:
  Win32Kit() {
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    page_.parentPaints = true;
  }
  ~Win32Kit() override {
    // The controls still exist while their windows receive their last messages.
    if (form_ && form_->hwnd) DestroyWindow(form_->hwnd);
    if (font_) DeleteObject(font_);
  }
  Win32Kit(const Win32Kit&) = delete;
  Win32Kit& operator=(const Win32Kit&) = delete;

  Form& CreateForm(const FormStyle& style) override;
  std::unique_ptr<Kit> MakeModalKit() override {
    auto kit = std::make_unique<Win32Kit>();
    kit->owner_ = form_ ? form_->hwnd : nullptr;
    return kit;
  }
  TabControl& CreateTabControl(Container& parent, Bounds bounds, int32_t tabWidth) override;
  Label& CreateLabel(Container& parent, Bounds bounds, const Text& caption, bool centred) override;
  Edit& CreateEdit(Container& parent, Bounds bounds, EditStyle style) override;
  Memo& CreateMemo(Container& parent, Bounds bounds, Color background) override;
  CheckBox& CreateCheckBox(Container& parent, Bounds bounds, const Text& caption) override;
  ComboBox& CreateComboBox(Container& parent, Bounds bounds, ComboStyle style) override;
  Button& CreateButton(Container& parent, Bounds bounds, const Text& caption, ButtonRole role) override;
  Picture& CreatePicture(Container& parent, Bounds bounds, Color background) override;
  ColorPicker& CreateColorPicker(Form& owner) override;

  // Through the dialog manager, so that the default button follows the focus
  // and an edit box's text comes selected.
  void Focus(HWND h) {
    if (form_ && form_->hwnd) SendMessageW(form_->hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(h), TRUE);
  }
  void FocusFirst() {
    for (Item* item : order_)
      if (item->tabStop) return Focus(item->hwnd);
  }
  bool TabKey(const MSG& msg);
  bool PageKey(const MSG& msg);

  // A control moved, or the form's client area resized, by the dialog.
  void Move(Item& item, Bounds bounds) {
    item.logical = bounds;
    if (item.hwnd) Layout(item);
  }
  void ResizeForm(int32_t width, int32_t height);

  // Pixels at 96 DPI to the window's pixels and back.
  int Scale(int v) const { return MulDiv(v, static_cast<int>(dpi_), kBaseDpi); }
  int Unscale(int v) const { return MulDiv(v, kBaseDpi, static_cast<int>(dpi_)); }
  // The window's pixels per pixel at 96 DPI.
  double Zoom() const { return static_cast<double>(dpi_) / kBaseDpi; }
  HFONT Font() const { return font_; }
  // The form's window size for its client area at the current DPI.
  SIZE FormSize() const;
  // Takes the DPI of the monitor the form is on now, if it changed.
  void FollowMonitor() {
    if (form_ && form_->hwnd && WindowDpi(form_->hwnd) != dpi_) ChangeDpi(WindowDpi(form_->hwnd), nullptr);
  }

 private:
  // Font, window size and every control at a new DPI; `suggested` is where
  // the system proposes to put the window, or null to keep its corner.
  void ChangeDpi(UINT dpi, const RECT* suggested);
  // Corrects the window's size where its frame is not the one the system
  // computed for the DPI (Wine draws every frame at the system's DPI).
  void FitClient();
  void MakeFont();
  void Layout(Item& item);
  static INT_PTR CALLBACK DialogProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK PageProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  bool Route(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  template <class T, class... Args>
  T& Place(Container& parent, const wchar_t* windowClass, DWORD style, DWORD exStyle, Bounds bounds, const Text& text,
           bool tabStop, int id, Args&&... args);
  Item* Find(HWND h) const {
    auto it = items_.find(h);
    return it == items_.end() ? nullptr : it->second;
  }

  std::unique_ptr<Win32Form> form_;
  HWND owner_ = nullptr;  // the form a modal one stands in front of
  FormStyle formStyle_;
  UINT dpi_ = kBaseDpi;
  Surface formSurface_;
  Brush formBrush_;
  Surface page_;
  HFONT font_ = nullptr;
  WNDPROC tabProc_ = nullptr;
  std::vector<std::unique_ptr<Item>> owned_;
  std::unique_ptr<Win32ColorPicker> picker_;
  std::unordered_map<HWND, Item*> items_;
  std::vector<Item*> order_;  // the order of making, which the Tab key follows
  int nextId_ = 100;
};

template <class Base>
void Win32Widget<Base>::SetFocus() {
  kit_.Focus(hwnd);
}

template <class Base>
void Win32Widget<Base>::SetBounds(Bounds bounds) {
  kit_.Move(*this, bounds);
}

LRESULT CALLBACK Win32Picture::Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  const auto* self = reinterpret_cast<const Win32Picture*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if (self) self->Draw(dc);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      if (self) self->Draw(reinterpret_cast<HDC>(wp));
      return 0;
    default: return DefWindowProcW(h, msg, wp, lp);
  }
}

void Win32Picture::Draw(HDC target) const {
  RECT client{};
  GetClientRect(hwnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
  if (!dc || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    return;
  }
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  Brush back;
  back.Reset(CreateSolidBrush(background_));
  FillRect(dc, &client, back.get());
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, kit_.Font());
  for (const Shape& shape : shapes_) DrawShape(dc, shape, kit_.Zoom());
  // The frame, a line as thin as a box's: on the picture's own edge, so
  // that the shapes' pixels are the picture's.
  FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void Win32Picture::DrawShape(HDC dc, const Shape& shape, double zoom) const {
  auto at = [zoom](Point p) { return POINT{std::lround(p.x * zoom), std::lround(p.y * zoom)}; };
  const COLORREF color = ColorRef(shape.color);
  // Lines as thick as a control's frame at this DPI.
  const int width = std::max(1, static_cast<int>(std::lround(zoom)));
  HPEN pen = CreatePen(PS_SOLID, width, color);
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  switch (shape.kind) {
    case ShapeKind::Line: {
      if (shape.points.size() < 2) break;
      const Point from = shape.points[0], to = shape.points[1];
      const double length = std::hypot(to.x - from.x, to.y - from.y);
      auto along = [&](double t) {
        return at({from.x + (to.x - from.x) * t / length, from.y + (to.y - from.y) * t / length});
      };
      if (shape.dashes.empty() || length <= 0) {
        const POINT a = at(from), b = at(to);
        MoveToEx(dc, a.x, a.y, nullptr);
        LineTo(dc, b.x, b.y);
        break;
      }
      // The pattern is in pixels at 96 DPI, so it keeps its look at any DPI.
      double t = 0;
      for (size_t i = 0; t < length; ++i) {
        const double step = std::max(shape.dashes[i % shape.dashes.size()], 0.5);
        const double end = std::min(t + step, length);
        if (i % 2 == 0) {
          const POINT a = along(t), b = along(end);
          MoveToEx(dc, a.x, a.y, nullptr);
          // LineTo leaves out its last pixel; a dot of one pixel still shows.
          if (a.x == b.x && a.y == b.y)
            SetPixel(dc, a.x, a.y, color);
          else
            LineTo(dc, b.x, b.y);
        }
        t = end;
      }
      break;
    }
    case ShapeKind::Polygon: {
      std::vector<POINT> corners;
      for (const Point& p : shape.points) corners.push_back(at(p));
      if (corners.size() >= 3) Polygon(dc, corners.data(), static_cast<int>(corners.size()));
      break;
    }
    case ShapeKind::Dot: {
      if (shape.points.empty()) break;
      const POINT c = at(shape.points[0]);
      const int r = std::max(2, static_cast<int>(std::lround(3 * zoom)));
      Ellipse(dc, c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
      break;
    }
    case ShapeKind::TextLine: {
      if (shape.points.empty()) break;
      const POINT p = at(shape.points[0]);
      SIZE size{};
      GetTextExtentPoint32W(dc, W(shape.text), static_cast<int>(shape.text.size()), &size);
      SetTextColor(dc, color);
      TextOutW(dc, p.x, p.y - size.cy / 2, W(shape.text), static_cast<int>(shape.text.size()));
      break;
    }
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

Bounds Win32Form::ClientArea() const {
  RECT r{};
  GetClientRect(hwnd, &r);
  return {0, 0, kit_.Unscale(r.right), kit_.Unscale(r.bottom)};
}

// A position remembered on a larger screen, or on one that is gone, must not
// put the dialog out of reach: it is kept inside the work area of the monitor
// nearest to it.
void Win32Form::SetPosition(int32_t left, int32_t top) {
  if (!hwnd) return;
  RECT frame{};
  GetWindowRect(hwnd, &frame);
  const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  RECT wanted{left, top, left + size.cx, top + size.cy};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &info)) {
    const RECT& work = info.rcWork;
    left = std::max<int32_t>(work.left, std::min<int32_t>(left, work.right - size.cx));
    top = std::max<int32_t>(work.top, std::min<int32_t>(top, work.bottom - size.cy));
  }
  SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  kit_.FollowMonitor();
}

Bounds Win32TabControl::ClientArea() const {
  RECT r = Page();
  return {kit_.Unscale(r.left), kit_.Unscale(r.top), kit_.Unscale(r.right - r.left), kit_.Unscale(r.bottom - r.top)};
}

bool Win32Form::Run() {
  if (!hwnd) return false;
  closing_ = false;
  // A modal form: its owner takes no input until it is closed.
  HWND owner = GetWindow(hwnd, GW_OWNER);
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  kit_.FocusFirst();
  MSG msg;
  while (!closing_ && IsWindow(hwnd)) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      // Someone asked the whole program to end: end the form, keep the request.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (kit_.PageKey(msg) || kit_.TabKey(msg)) continue;
    if (IsDialogMessageW(hwnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The owner takes input again before this form goes, so that the system
  // hands it the front rather than another program's window.
  if (owner) EnableWindow(owner, TRUE);
  ShowWindow(hwnd, SW_HIDE);
  if (owner) SetForegroundWindow(owner);
  return true;
}

// The Tab key follows the order of making, into and out of the tab page,
// which the dialog manager's own order (that of sibling windows) cannot.
bool Win32Kit::TabKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || !form_) return false;
  HWND dialog = form_->hwnd;
  if (msg.hwnd != dialog && !IsChild(dialog, msg.hwnd)) return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  const bool back = GetKeyState(VK_SHIFT) < 0;
  const int n = static_cast<int>(order_.size());
  if (n == 0) return false;
  // Counted from where the key was pressed: a dialog that another window
  // has just taken the front from has no focus until it is back in front.
  HWND focus = GetFocus() ? GetFocus() : msg.hwnd;
  int at = back ? 0 : n - 1;
  for (int i = 0; i < n; ++i)
    if (order_[i]->hwnd == focus || IsChild(order_[i]->hwnd, focus)) at = i;  // the innermost wins
  for (int step = 1; step <= n; ++step) {
    Item* item = order_[static_cast<size_t>(((at + (back ? -step : step)) % n + n) % n)];
    if (item->tabStop && IsWindowVisible(item->hwnd) && IsWindowEnabled(item->hwnd)) {
      Focus(item->hwnd);
      break;
    }
  }
  return true;
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp turn the pages
// wherever the focus is in the dialog, as in every tabbed Windows dialog.
bool Win32Kit::PageKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !form_ || !form_->OnPageKey) return false;
  HWND dialog = form_->hwnd;
  if (msg.hwnd != dialog && !IsChild(dialog, msg.hwnd)) return false;
  if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return false;
  int32_t step = 0;
  if (msg.wParam == VK_TAB) step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
  if (msg.wParam == VK_NEXT) step = 1;
  if (msg.wParam == VK_PRIOR) step = -1;
  if (step == 0) return false;
  form_->OnPageKey(step);
  return true;
}

bool Win32Kit::Route(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      if (Item* item = Find(reinterpret_cast<HWND>(lp))) {
        item->Command(HIWORD(wp));
        result = 0;
        return true;
      }
      // Esc or the close box with no cancel button.
      if (LOWORD(wp) == IDCANCEL && form_) {
        form_->Close();
        result = 0;
        return true;
      }
      return false;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lp);
      if (Item* item = Find(header->hwndFrom)) {
        result = item->Notify(*header);
        return true;
      }
      return false;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The edit box inside a combo box is painted as the combo box's.
      if (Item* item = Find(reinterpret_cast<HWND>(lp)) ? Find(reinterpret_cast<HWND>(lp))
                                                         : Find(GetParent(reinterpret_cast<HWND>(lp)))) {
        if (HBRUSH brush = item->Paint(reinterpret_cast<HDC>(wp))) {
          result = reinterpret_cast<LRESULT>(brush);
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

INT_PTR CALLBACK Win32Kit::DialogProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrW(h, DWLP_USER, lp);
    return FALSE;
  }
  auto* kit = reinterpret_cast<Win32Kit*>(GetWindowLongPtrW(h, DWLP_USER));
  if (!kit) return FALSE;
  if (msg == WM_DPICHANGED) {
    kit->ChangeDpi(HIWORD(wp), reinterpret_cast<const RECT*>(lp));
    return TRUE;
  }
  if (msg == WM_CTLCOLORDLG) {
    SetBkColor(reinterpret_cast<HDC>(wp), kit->formSurface_.color);
    return reinterpret_cast<INT_PTR>(kit->formSurface_.brush);
  }
  LRESULT result = 0;
  if (!kit->Route(msg, wp, lp, result)) return FALSE;
  if (msg == WM_NOTIFY || msg == WM_COMMAND) {
    SetWindowLongPtrW(h, DWLP_MSGRESULT, result);
    return TRUE;
  }
  return static_cast<INT_PTR>(result);  // a brush
}

// The controls of the tab page are children of the tab control, which would
// drop what they tell their parent: hand it to the form instead.
LRESULT CALLBACK Win32Kit::PageProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* kit = reinterpret_cast<Win32Kit*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  LRESULT result = 0;
  if (kit->Route(msg, wp, lp, result)) return result;
  return CallWindowProcW(kit->tabProc_, h, msg, wp, lp);
}

template <class T, class... Args>
T& Win32Kit::Place(Container& parent, const wchar_t* windowClass, DWORD style, DWORD exStyle, Bounds bounds,
                   const Text& text, bool tabStop, int id, Args&&... args) {
  auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
  T& ref = *control;
  HWND parentHwnd = static_cast<HWND>(parent.Handle());
  if (id == 0) id = nextId_++;
  ref.logical = bounds;
  if (!form_ || parentHwnd != form_->hwnd) {
    ref.page = parentHwnd;
    Bounds corner = parent.ClientArea();
    ref.pageCorner = {corner.left, corner.top};
  }
  ref.hwnd = CreateWindowExW(exStyle, windowClass, W(text), WS_CHILD | WS_VISIBLE | style | (tabStop ? WS_TABSTOP : 0),
                             0, 0, 0, 0, parentHwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
  ref.tabStop = tabStop;
  ref.surface = ref.page ? &page_ : &formSurface_;
  if (ref.hwnd) {
    SendMessageW(ref.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    Layout(ref);
    items_[ref.hwnd] = &ref;
  }
  order_.push_back(&ref);
  owned_.push_back(std::move(control));
  return ref;
}

// Scaling each edge rather than each size keeps neighbours that touch at 96
// DPI touching, never overlapping, at any other.
void Win32Kit::Layout(Item& item) {
  const Bounds& b = item.logical;
  POINT origin{0, 0};
  POINT corner{0, 0};
  if (item.page) {
    auto* tabs = dynamic_cast<Win32TabControl*>(Find(item.page));
    RECT page = tabs ? tabs->Page() : RECT{};
    origin = {page.left, page.top};
    corner = item.pageCorner;
  }
  const int left = origin.x + Scale(b.left - corner.x);
  const int top = origin.y + Scale(b.top - corner.y);
  const int right = origin.x + Scale(b.left + b.width - corner.x);
  const int bottom = origin.y + Scale(b.top + b.height - corner.y);
  SetWindowPos(item.hwnd, nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Kit::MakeFont() {
  font_ = CreateFontW(-Scale(formStyle_.fontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                      W(formStyle_.fontName));
}

SIZE Win32Kit::FormSize() const {
  HWND h = form_->hwnd;
  return WindowSizeFor({Scale(formStyle_.clientWidth), Scale(formStyle_.clientHeight)},
                       static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)),
                       static_cast<DWORD>(GetWindowLongPtrW(h, GWL_EXSTYLE)), dpi_);
}

void Win32Kit::FitClient() {
  HWND h = form_->hwnd;
  RECT client{}, frame{};
  GetClientRect(h, &client);
  GetWindowRect(h, &frame);
  const int dx = Scale(formStyle_.clientWidth) - client.right;
  const int dy = Scale(formStyle_.clientHeight) - client.bottom;
  if (dx != 0 || dy != 0)
    SetWindowPos(h, nullptr, 0, 0, frame.right - frame.left + dx, frame.bottom - frame.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Kit::ResizeForm(int32_t width, int32_t height) {
  formStyle_.clientWidth = width;
  formStyle_.clientHeight = height;
  if (!form_ || !form_->hwnd) return;
  const SIZE size = FormSize();
  SetWindowPos(form_->hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  FitClient();
}

void Win32Form::SetClientSize(int32_t width, int32_t height) { kit_.ResizeForm(width, height); }

void Win32Kit::ChangeDpi(UINT dpi, const RECT* suggested) {
  if (!form_ || !form_->hwnd || dpi == 0) return;
  dpi_ = dpi;
  HFONT old = font_;
  MakeFont();
  HWND h = form_->hwnd;
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SIZE size = FormSize();
  if (suggested) {
    SetWindowPos(h, nullptr, suggested->left, suggested->top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(h, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  FitClient();
  // In the order of making: a tab control is laid out, and its rows found
  // their height in the new font, before the controls on its page.
  for (Item* item : order_) {
    SendMessageW(item->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    auto* tabs = dynamic_cast<Win32TabControl*>(item);
    if (tabs) SendMessageW(tabs->hwnd, TCM_SETITEMSIZE, 0, MAKELPARAM(Scale(tabs->tabWidth), 0));
    Layout(*item);
    if (tabs) tabs->PlaceTips();
  }
  if (old) DeleteObject(old);
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

Form& Win32Kit::CreateForm(const FormStyle& style) {
  formStyle_ = style;
  formSurface_.color = ColorRef(style.background);
  formBrush_.Reset(CreateSolidBrush(formSurface_.color));
  formSurface_.brush = formBrush_.get();

  // A fixed single border, the system menu and a minimise box; no maximise.
  // A modal form has neither a minimise box nor a button on the task bar:
  // it goes with its owner.
  const DWORD windowStyle =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | (owner_ ? DS_MODALFRAME : WS_MINIMIZEBOX);
  const DWORD exStyle = (owner_ ? WS_EX_DLGMODALFRAME : WS_EX_APPWINDOW) | WS_EX_CONTROLPARENT;
  struct {
    DLGTEMPLATE head;
    WORD menu, windowClass, title;
  } tmpl{};
  tmpl.head.style = windowStyle;
  tmpl.head.dwExtendedStyle = exStyle;

  form_ = std::make_unique<Win32Form>(*this);
  HWND h = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &tmpl.head, owner_, &Win32Kit::DialogProc,
                                      reinterpret_cast<LPARAM>(this));
  form_->hwnd = h;
  if (h) {
    // The kit scales everything itself: the dialog manager must not as well.
    constexpr int kDisableAll = 1;  // DDC_DISABLE_ALL
    if (Dpi().dialogBehavior) Dpi().dialogBehavior(h, kDisableAll, kDisableAll);
    dpi_ = WindowDpi(h);
    SetWindowTextW(h, W(style.caption));
    MakeFont();
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SIZE size = FormSize();
    SetWindowPos(h, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitClient();
  } else {
    MakeFont();
  }
  return *form_;
}

TabControl& Win32Kit::CreateTabControl(Container& parent, Bounds bounds, int32_t tabWidth) {
  auto& tabs =
      Place<Win32TabControl>(parent, WC_TABCONTROLW,
                             TCS_MULTILINE | TCS_FIXEDWIDTH | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                             WS_EX_CONTROLPARENT, bounds, {}, true, 0);
  tabs.tabWidth = tabWidth;
  if (tabs.hwnd) {
    // Height 0 keeps the height that suits the font.
    SendMessageW(tabs.hwnd, TCM_SETITEMSIZE, 0, MAKELPARAM(Scale(tabWidth), 0));
    if (form_) tabs.MakeTooltip(form_->hwnd);
    SetWindowLongPtrW(tabs.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    tabProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(tabs.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Kit::PageProc)));
  }
  return tabs;
}

Label& Win32Kit::CreateLabel(Container& parent, Bounds bounds, const Text& caption, bool centred) {
  return Place<Win32Label>(parent, L"STATIC", SS_NOPREFIX | (centred ? SS_CENTER : SS_LEFT), 0, bounds, caption, false,
                           0);
}

Edit& Win32Kit::CreateEdit(Container& parent, Bounds bounds, EditStyle style) {
  auto& edit = Place<Win32Edit>(parent, L"EDIT", ES_AUTOHSCROLL | (style.readOnly ? ES_READONLY : 0), WS_EX_CLIENTEDGE,
                                bounds, {}, style.tabStop, 0);
  if (edit.hwnd) {
    edit.Subclass();
    if (style.imeOff) ImmAssociateContext(edit.hwnd, nullptr);
  }
  return edit;
}

Memo& Win32Kit::CreateMemo(Container& parent, Bounds bounds, Color background) {
  return Place<Win32Memo>(parent, L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL,
                          WS_EX_CLIENTEDGE, bounds, {}, false, 0, background);
}

CheckBox& Win32Kit::CreateCheckBox(Container& parent, Bounds bounds, const Text& caption) {
  return Place<Win32CheckBox>(parent, L"BUTTON", BS_AUTOCHECKBOX, 0, bounds, caption, true, 0);
}

ComboBox& Win32Kit::CreateComboBox(Container& parent, Bounds bounds, ComboStyle style) {
  // The window's height includes the dropped list: twelve lines of it.
  Bounds withList = bounds;
  withList.height += 12 * 16;
  auto& box = Place<Win32ComboBox>(parent, L"COMBOBOX",
                                   WS_VSCROLL | (style.editable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST), 0,
                                   withList, {}, true, 0, style.editable);
  if (box.hwnd && style.imeOff) {
    ImmAssociateContext(box.hwnd, nullptr);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(box.hwnd, &info) && info.hwndItem && info.hwndItem != box.hwnd)
      ImmAssociateContext(info.hwndItem, nullptr);
  }
  return box;
}

Button& Win32Kit::CreateButton(Container& parent, Bounds bounds, const Text& caption, ButtonRole role) {
  // The dialog manager knows the default and the cancel button by these ids.
  const int id = role == ButtonRole::Default ? IDOK : role == ButtonRole::Cancel ? IDCANCEL : 0;
  auto& button = Place<Win32Button>(parent, L"BUTTON", role == ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                                    0, bounds, caption, true, id);
  if (role == ButtonRole::Default && form_ && form_->hwnd) SendMessageW(form_->hwnd, DM_SETDEFID, IDOK, 0);
  return button;
}

Picture& Win32Kit::CreatePicture(Container& parent, Bounds bounds, Color background) {
  Win32Picture::Register();
  auto& picture = Place<Win32Picture>(parent, Win32Picture::kClassName, 0, 0, bounds, {}, false, 0, background);
  if (picture.hwnd) picture.Attach();
  return picture;
}

ColorPicker& Win32Kit::CreateColorPicker(Form& owner) {
  picker_ = std::make_unique<Win32ColorPicker>(static_cast<HWND>(owner.Handle()));
  return *picker_;
}

}  // namespace

std::unique_ptr<Kit> MakeNativeKit() { return std::make_unique<Win32Kit>(); }

}  // namespace widgets
