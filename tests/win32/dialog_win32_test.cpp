// The settings dialog as real Windows controls, driven in-process with the
// messages a user's mouse and keyboard would cause. Under Wine this needs a
// prefix with the null graphics driver (no X display).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The headers that need <windows.h> first:
#include <commctrl.h>
#include <imm.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/DialogControls.h"
#include "app/Unit1.h"

namespace {

using Step = std::function<void(TDialogControls&)>;

HWND H(const widgets::Control* c) { return static_cast<HWND>(c->Handle()); }

std::wstring TextOf(HWND h) {
  std::wstring s(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  s.resize(static_cast<size_t>(GetWindowTextW(h, s.data(), static_cast<int>(s.size()))));
  return s;
}

void SetText(HWND h, const wchar_t* text) { SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

// As a click on the tab: the control asks its parent, selects, and tells.
void ClickTab(const TDialogControls& c, int number) {
  HWND tabs = H(c.TabControl1);
  RECT r{};
  SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(number - 1), reinterpret_cast<LPARAM>(&r));
  LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs, WM_LBUTTONUP, 0, at);
}

// As a pick from the dropped list.
void Pick(const widgets::ComboBox* box, int index) {
  HWND h = H(box);
  SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
}

void Click(const widgets::Control* c) { SendMessageW(H(c), BM_CLICK, 0, 0); }

// A press and release of the left button on a control.
void MouseClick(const widgets::Control* c) {
  SendMessageW(H(c), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(H(c), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

void PostKey(HWND to, WPARAM key) { PostMessageW(to, WM_KEYDOWN, key, 1); }

// Alt + a letter, as the keyboard's translation delivers it.
void PostAltLetter(HWND to, wchar_t letter) { PostMessageW(to, WM_SYSCHAR, letter, (1 << 29) | 1); }

COLORREF BrushColor(HWND parent, HWND control, UINT message) {
  HDC dc = GetDC(control);
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  ReleaseDC(control, dc);
  LOGBRUSH lb{};
  if (!brush || !GetObjectW(brush, sizeof lb, &lb)) return CLR_INVALID;
  return lb.lbColor;
}

// Plays steps from within the dialog's own message loop, each one after the
// messages the one before posted. Once they are done the dialog must end
// within a few more rounds of the queue; if not, that is a failure, and the
// close box ends it. A dialog still open after ten seconds (a step waiting
// on a window that never came) fails too, and every window is closed.
class Script {
 public:
  Script(TForm1& form, std::vector<Step> steps) : form_(form), steps_(std::move(steps)) {
    static const wchar_t* cls = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &Script::Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"KorvelTestScript";
      RegisterClassW(&wc);
      return L"KorvelTestScript";
    }();
    hwnd_ = CreateWindowExW(0, cls, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    PostMessageW(hwnd_, WM_APP, 0, 0);
    SetTimer(hwnd_, 1, kGiveUpMs, nullptr);
  }
  ~Script() {
    DestroyWindow(hwnd_);
    EXPECT_EQ(next_, steps_.size()) << "the dialog did not run; under Wine, the prefix needs the null graphics "
                                       "driver (HKCU\\Software\\Wine\\Drivers, Graphics = null)";
  }

 private:
  static constexpr UINT kGiveUpMs = 10000;

  static BOOL CALLBACK CloseWindow(HWND h, LPARAM) {
    if (IsWindowVisible(h)) PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
  }

  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Script*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (msg == WM_TIMER && self) {
      KillTimer(h, 1);
      ADD_FAILURE() << "the dialog is still open after " << kGiveUpMs / 1000 << " s";
      EnumThreadWindows(GetCurrentThreadId(), &Script::CloseWindow, 0);
      return 0;
    }
    if (msg != WM_APP || !self) return DefWindowProcW(h, msg, wp, lp);
    TDialogControls& c = *self->form_.Ctl;
    if (self->next_ < self->steps_.size()) {
      self->steps_[self->next_++](c);
      PostMessageW(h, WM_APP, 0, 0);
    } else if (IsWindowVisible(H(c.Form1))) {
      if (++self->rounds_ < 20) {
        PostMessageW(h, WM_APP, 0, 0);
      } else {
        ADD_FAILURE() << "the dialog is still open after the last step";
        PostMessageW(H(c.Form1), WM_SYSCOMMAND, SC_CLOSE, 0);
      }
    }
    return 0;
  }

  TForm1& form_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int rounds_ = 0;
  HWND hwnd_ = nullptr;
};

// The dialogs of this program live on a desktop of their own, where no
// window of a program running beside it can take the focus from them.
class OwnDesktop : public ::testing::Environment {
 public:
  void SetUp() override {
    std::wstring name = L"korvel-test-" + std::to_wstring(GetCurrentProcessId());
    HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(SetThreadDesktop(desktop));
  }
};
const auto* const g_ownDesktop = ::testing::AddGlobalTestEnvironment(new OwnDesktop);

// Every child of `parent` inside `area` (in the parent's coordinates) and
// none over another.
void ExpectInsideAndApart(HWND parent, const RECT& area) {
  std::vector<RECT> placed;
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    RECT inside{};
    IntersectRect(&inside, &r, &area);
    EXPECT_TRUE(EqualRect(&inside, &r)) << "control " << GetDlgCtrlID(w) << " \"" << TextOf(w) << "\" leaves its parent";
    for (const RECT& other : placed) {
      RECT both{};
      EXPECT_FALSE(IntersectRect(&both, &r, &other))
          << "control " << GetDlgCtrlID(w) << " \"" << TextOf(w) << "\" overlaps another";
    }
    placed.push_back(r);
  }
}

RECT PageOf(HWND tabs) {
  RECT page{};
  GetClientRect(tabs, &page);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  return page;
}

struct FormRects {
  RECT client{}, frame{};
};

// The form's client area has the given size and its frame stands at the
// given screen position; both rectangles are handed back for further checks.
FormRects ExpectFormAt(HWND form, LONG width, LONG height, LONG left, LONG top) {
  FormRects r;
  GetClientRect(form, &r.client);
  GetWindowRect(form, &r.frame);
  EXPECT_EQ(r.client.right, width);
  EXPECT_EQ(r.client.bottom, height);
  EXPECT_EQ(r.frame.left, left);
  EXPECT_EQ(r.frame.top, top);
  return r;
}

// Where every control stands in its parent.
std::vector<RECT> Placement(HWND form) {
  std::vector<RECT> rects;
  std::vector<HWND> parents{form};
  for (size_t i = 0; i < parents.size(); ++i) {
    for (HWND w = GetWindow(parents[i], GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      RECT r{};
      GetWindowRect(w, &r);
      MapWindowPoints(nullptr, parents[i], reinterpret_cast<POINT*>(&r), 2);
      rects.push_back(r);
      if (GetWindow(w, GW_CHILD) && parents[i] == form) parents.push_back(w);
    }
  }
  return rects;
}

class Win32Dialog : public ::testing::Test {
 protected:
  // The settings file as a tool would save it after `edit`, from the
  // defaults of every field (an empty file, not a new installation's).
  void WriteSettings(const std::function<void(TForm1&)>& edit) {
    TForm1 f(exe_);
    f.DatFile = DatFile();
    if (!std::filesystem::exists(DatPath())) WriteBytes(DatPath(), "");
    f.OpenDatFile();
    edit(f);
    f.SaveDatFile();
  }
  void Run(std::vector<Step> steps) {
    Script script(form_, std::move(steps));
    form_.FormShow({});
  }
  TForm1& Saved() {
    saved_ = std::make_unique<TForm1>(exe_);
    saved_->DatFile = DatFile();
    saved_->OpenDatFile();
    return *saved_;
  }
  String DatFile() const { return dir_.Text("korvel.dat"); }
  std::filesystem::path DatPath() const { return dir_ / "korvel.dat"; }

  TempDir dir_;
  String exe_ = dir_.Text("korvel.exe");
  TForm1 form_{exe_};
  std::unique_ptr<TForm1> saved_;
};

TEST_F(Win32Dialog, FixedWindowWithTabsInRowsAndEveryFieldOnTheTabPage) {
  WriteSettings([](TForm1& f) {
    f.Fmx = 120;
    f.Fmy = 90;
    f.LinTbl[1].sldd = RGB(0x12, 0x34, 0x56);
  });
  Run({[](TDialogControls& c) {
    HWND form = H(c.Form1);
    EXPECT_EQ(TextOf(form), L"Korvel");
    const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME),
              WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_TRUE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(GetWindow(form, GW_OWNER), nullptr);
    const auto [client, frame] = ExpectFormAt(form, 601, 324, 120, 90);

    HWND tabs = H(c.TabControl1);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 45);
    EXPECT_GE(SendMessageW(tabs, TCM_GETROWCOUNT, 0, 0), 2);
    // A row's last tab may take what the row leaves over.
    for (int i = 0; i < 45; ++i) {
      RECT r{}, next{};
      SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
      bool rowEnd = !SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i + 1), reinterpret_cast<LPARAM>(&next)) ||
                    next.top != r.top;
      if (!rowEnd) {
        EXPECT_EQ(r.right - r.left, 26) << "tab " << i + 1;
      }
    }

    // Below the tab rows, inside the page, and none over another.
    ExpectInsideAndApart(tabs, PageOf(tabs));
    ExpectInsideAndApart(form, client);
    int onPage = 0;
    for (HWND w = GetWindow(tabs, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) ++onPage;
    EXPECT_EQ(onPage, 24);

    // The memo beside the tabs, the buttons in the strip along the bottom.
    RECT tabsRect{}, memo{}, ok{}, cancel{};
    GetWindowRect(tabs, &tabsRect);
    GetWindowRect(H(c.Memo1), &memo);
    GetWindowRect(H(c.Button1), &ok);
    GetWindowRect(H(c.Button2), &cancel);
    EXPECT_GE(memo.left, tabsRect.right);
    EXPECT_LT(ok.right, cancel.left);
    EXPECT_GE(ok.top - frame.top, (frame.bottom - frame.top) - 41 - 4);

    EXPECT_EQ(BrushColor(form, H(c.Memo1), WM_CTLCOLORSTATIC), RGB(187, 235, 244));
    EXPECT_EQ(BrushColor(tabs, H(c.Edit5), WM_CTLCOLORSTATIC), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(SendMessageW(H(c.Memo1), EM_GETLINECOUNT, 0, 0), 17);

    // Plain characters only, but in the comment. Asking takes the context
    // away, and the dialog ends right after.
    EXPECT_NE(ImmAssociateContext(H(c.Edit1), nullptr), nullptr);
    HWND widthText = FindWindowExW(H(c.CB3), nullptr, L"Edit", nullptr);
    ASSERT_NE(widthText, nullptr);
    for (HWND w : {H(c.Edit2), H(c.Edit3), H(c.Edit4), H(c.CB1), H(c.CB2), widthText, H(c.CB4)})
      EXPECT_EQ(ImmAssociateContext(w, nullptr), nullptr) << "control " << GetDlgCtrlID(w);

    Click(c.Button2);
  }});
}

// Windows tells a per-monitor aware window that it moved to a monitor with
// another DPI; Wine has one DPI for every monitor and never does, so the test
// tells it itself.
TEST_F(Win32Dialog, FollowsAMoveToAMonitorWithAnotherDpi) {
  Run({[](TDialogControls& c) {
    HWND form = H(c.Form1);
    HWND tabs = H(c.TabControl1);
    const std::vector<RECT> at96 = Placement(form);
    RECT suggested{300, 200, 1200, 700};
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT client = ExpectFormAt(form, 902, 486, 300, 200).client;
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(H(c.Edit1), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -20);
    RECT ok{};
    GetWindowRect(H(c.Button1), &ok);
    EXPECT_EQ(ok.right - ok.left, 168);
    ExpectInsideAndApart(tabs, PageOf(tabs));
    ExpectInsideAndApart(form, client);

    RECT back{50, 50, 657, 405};
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, 601);
    EXPECT_EQ(client.bottom, 324);
    const std::vector<RECT> again = Placement(form);
    ASSERT_EQ(again.size(), at96.size());
    for (size_t i = 0; i < again.size(); ++i) EXPECT_TRUE(EqualRect(&again[i], &at96[i])) << "control " << i;
    Click(c.Button2);
  }});
}

TEST_F(Win32Dialog, EditsOnTwoTabsReachTheFileThroughOk) {
  WriteSettings([](TForm1&) {});
  Run({[](TDialogControls& c) {
         ClickTab(c, 3);
         SetText(H(c.Edit1), L"三番");
         Pick(c.CB1, 265);
         Pick(c.CB2, 19);
         Click(c.CH1);
         ClickTab(c, 5);
         EXPECT_EQ(TextOf(H(c.Edit1)), L"");
         SetText(H(c.Edit2), L"abc");
         SetText(H(c.Edit3), L"1.50");
         SetText(H(c.CB3), L"5000");
         ClickTab(c, 4);
         ClickTab(c, 5);
         EXPECT_EQ(TextOf(H(c.Edit2)), L"0");
         EXPECT_EQ(TextOf(H(c.Edit3)), L"1.5");
         EXPECT_EQ(TextOf(H(c.CB3)), L"5000");
         SetText(H(c.CB3), L"30001");
         SetWindowPos(H(c.Form1), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
       },
       [](TDialogControls& c) { Click(c.Button1); }});

  TForm1& saved = Saved();
  EXPECT_EQ(saved.LinN, 5);
  EXPECT_EQ(saved.Fmx, 200);
  EXPECT_EQ(saved.Fmy, 150);
  EXPECT_EQ(saved.LinTbl[3].Comment, u"三番");
  EXPECT_EQ(saved.LinTbl[3].col, 265);
  EXPECT_EQ(saved.LinTbl[3].ltp, 19);
  EXPECT_TRUE(saved.LinTbl[3].tome);
  EXPECT_EQ(saved.LinTbl[5].dist1, 0);
  EXPECT_EQ(saved.LinTbl[5].dist2, 1.5);
  EXPECT_EQ(saved.LinTbl[5].wid, -1);
  EXPECT_EQ(saved.LinTbl[4].wid, -1);
}

TEST_F(Win32Dialog, EnterEscAltLettersAndTheCloseBoxEndTheDialogLikeTheButtons) {
  struct Case {
    const char* name;
    std::function<void(const TDialogControls&)> press;
    bool saved;
  } cases[] = {
      {"Enter", [](const TDialogControls& c) { PostKey(H(c.Edit2), VK_RETURN); }, true},
      {"Alt+Y", [](const TDialogControls& c) { PostAltLetter(H(c.Edit2), L'y'); }, true},
      {"Esc", [](const TDialogControls& c) { PostKey(H(c.Edit2), VK_ESCAPE); }, false},
      {"Alt+N", [](const TDialogControls& c) { PostAltLetter(H(c.Edit2), L'n'); }, false},
      {"close box", [](const TDialogControls& c) { PostMessageW(H(c.Form1), WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
  };
  const std::string before = "60\r\n70\r\n2\r\n";  // not as the tool would write it
  for (const Case& k : cases) {
    TempDir dir;
    TForm1 form(dir.Text("korvel.exe"));
    WriteBytes(dir / "korvel.dat", before);
    Script script(form, {[&](TDialogControls& c) {
                    SetText(H(c.Edit1), L"pressed");
                    c.Edit2->SetFocus();
                    k.press(c);
                  }});
    form.FormShow({});
    EXPECT_EQ(form.OKflag, k.saved) << k.name;
    std::string after = ReadBytes(dir / "korvel.dat");
    if (k.saved) {
      EXPECT_NE(after.find("\r\npressed\r\n"), std::string::npos) << k.name;
    } else {
      EXPECT_EQ(after, before) << k.name;
    }
  }
}

TEST_F(Win32Dialog, TabKeyVisitsTheFieldsInOrderPastTheColourBoxAndTheMemo) {
  std::vector<std::string> visited;
  auto record = [&](TDialogControls& c) {
    const std::pair<const char*, const widgets::Control*> named[] = {{"TabControl1", c.TabControl1},
                                                                     {"Edit1", c.Edit1},
                                                                     {"Edit2", c.Edit2},
                                                                     {"Edit3", c.Edit3},
                                                                     {"CH1", c.CH1},
                                                                     {"Edit4", c.Edit4},
                                                                     {"CH2", c.CH2},
                                                                     {"CB1", c.CB1},
                                                                     {"CB2", c.CB2},
                                                                     {"CB3", c.CB3},
                                                                     {"CH3", c.CH3},
                                                                     {"CB4", c.CB4},
                                                                     {"CH4", c.CH4},
                                                                     {"Edit5", c.Edit5},
                                                                     {"Memo1", c.Memo1},
                                                                     {"Button1", c.Button1},
                                                                     {"Button2", c.Button2}};
    HWND focus = GetFocus();
    std::string name = "?";
    for (auto [n, w] : named)
      if (H(w) == focus || IsChild(H(w), focus)) name = n;
    visited.push_back(name);
  };
  std::vector<Step> steps{record};
  for (int i = 0; i < 15; ++i) {
    steps.push_back([](TDialogControls& c) { PostKey(GetFocus() ? GetFocus() : H(c.Form1), VK_TAB); });
    steps.push_back(record);
  }
  steps.push_back([](TDialogControls& c) { Click(c.Button2); });
  Run(steps);
  EXPECT_EQ(visited,
            (std::vector<std::string>{"TabControl1", "Edit1", "Edit2", "Edit3", "CH1", "Edit4", "CH2", "CB1", "CB2",
                                      "CB3", "CH3", "CB4", "CH4", "Button1", "Button2", "TabControl1"}));
}

// The system's colour picker, answered from a timer while it waits.
struct PickerAnswer {
  const wchar_t* red = nullptr;  // typed into its red box before OK; null: Cancel
  std::wstring shownRed, shownGreen, shownBlue;
  bool seen = false;
};
PickerAnswer* g_answer = nullptr;

BOOL CALLBACK FindPicker(HWND h, LPARAM found) {
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  if (std::wstring(cls) == L"#32770" && IsWindowVisible(h) && GetDlgItem(h, 706)) {
    *reinterpret_cast<HWND*>(found) = h;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK AnswerPicker(HWND, UINT, UINT_PTR id, DWORD) {
  HWND picker = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindPicker, reinterpret_cast<LPARAM>(&picker));
  if (!picker) return;
  KillTimer(nullptr, id);
  PickerAnswer& a = *g_answer;
  a.seen = true;
  a.shownRed = TextOf(GetDlgItem(picker, 706));
  a.shownGreen = TextOf(GetDlgItem(picker, 707));
  a.shownBlue = TextOf(GetDlgItem(picker, 708));
  if (a.red) {
    SetText(GetDlgItem(picker, 706), a.red);
    SendMessageW(picker, WM_COMMAND, IDOK, 0);
  } else {
    SendMessageW(picker, WM_COMMAND, IDCANCEL, 0);
  }
}

TEST_F(Win32Dialog, ColourPickerOpensOnTheBoxColourAndLeavesTheFocusOnFreeColour) {
  const COLORREF before = RGB(0x12, 0x34, 0x56);
  struct Case {
    const wchar_t* red;
    COLORREF after;
  } cases[] = {{nullptr, before}, {L"255", RGB(255, 0x34, 0x56)}};
  for (const Case& k : cases) {
    TempDir dir;
    TForm1 form(dir.Text("korvel.exe"));
    {
      TForm1 f(dir.Text("korvel.exe"));
      f.DatFile = dir.Text("korvel.dat");
      f.LinTbl[1].sldd = static_cast<int32_t>(before);
      f.SaveDatFile();
    }
    PickerAnswer answer;
    answer.red = k.red;
    g_answer = &answer;
    Script script(form, {[&](TDialogControls& c) {
                           SetTimer(nullptr, 0, 50, &AnswerPicker);
                           MouseClick(c.Edit5);
                           EXPECT_TRUE(answer.seen);
                           EXPECT_EQ(static_cast<COLORREF>(c.Edit5->GetColor()), k.after);
                           EXPECT_EQ(GetFocus(), H(c.CH4));
                           EXPECT_EQ(SendMessageW(H(c.CH4), BM_GETCHECK, 0, 0), BST_UNCHECKED);
                         },
                         [](TDialogControls& c) { Click(c.Button1); }});
    form.FormShow({});
    g_answer = nullptr;
    EXPECT_EQ(answer.shownRed, L"18");
    EXPECT_EQ(answer.shownGreen, L"52");
    EXPECT_EQ(answer.shownBlue, L"86");

    TForm1 saved(dir.Text("korvel.exe"));
    saved.DatFile = dir.Text("korvel.dat");
    saved.OpenDatFile();
    EXPECT_EQ(static_cast<COLORREF>(saved.LinTbl[1].sldd), k.after);
  }
}

}  // namespace
