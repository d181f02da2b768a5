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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/LineSettings.h"
#include "app/SettingsDialog.h"
#include "app/ToolRun.h"

namespace {

// Two macros are needed because ## pastes its argument as written. Used directly on
// KORVEL_VERSION, the inner one would give the unknown name LKORVEL_VERSION; the outer one expands
// the version to its string first, and the wide literal then joins L"Korvel " in the title check.
#define KORVEL_WIDEN2(s) L##s
#define KORVEL_WIDEN(s) KORVEL_WIDEN2(s)
#define KORVEL_VERSION_W KORVEL_WIDEN(KORVEL_VERSION)

using Step = std::function<void(DialogControls&)>;

HWND H(const widgets::Control* c) { return static_cast<HWND>(c->Handle()); }

// GetWindowTextLengthW leaves out the terminating null, so the buffer gets one character more. The
// second resize cuts to what was really copied; a window without text gives an empty string.
std::wstring TextOf(HWND h) {
  std::wstring s(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  s.resize(static_cast<size_t>(GetWindowTextW(h, s.data(), static_cast<int>(s.size()))));
  return s;
}

// Sent, not posted: the control has taken the text, and an edit box has told its parent of the
// change, before this returns. Callers can therefore check the result on the next line.
void SetText(HWND h, const wchar_t* text) { SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

// As a click on the tab: the control asks its parent, selects, and tells.
void ClickTab(const DialogControls& c, int number) {
  HWND tabs = H(c.settingTabs);
  // Tabs are numbered from 1 here but from 0 in the control, so tab 3 asks for item 2. The
  // rectangle is fetched for each click because a tab control with several rows may move the rows
  // when the selection changes.
  RECT r{};
  SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(number - 1), reinterpret_cast<LPARAM>(&r));
  LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs, WM_LBUTTONUP, 0, at);
}

// As a pick from the dropped list.
void Pick(const widgets::ComboBox* box, int index) {
  HWND h = H(box);
  // CB_SETCURSEL changes the selection without notifying anyone. The CBN_SELCHANGE that a user's
  // pick would cause must be sent to the parent separately, or the dialog would not learn of the
  // choice.
  SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
}

void Click(const widgets::Control* c) { SendMessageW(H(c), BM_CLICK, 0, 0); }

// A press and release of the left button on a control.
void MouseClick(const widgets::Control* c) {
  // Both messages are sent, so if the control opens a modal window the call returns only after
  // that window has closed. The colour picker test depends on this.
  SendMessageW(H(c), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(H(c), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// Posted so that the key passes through the message loop, where dialog keys such as Tab, Enter and
// Esc can be handled; a sent message would go straight to the window procedure. The effect shows
// only in a later step. The last argument is a repeat count of one.
void PostKey(HWND to, WPARAM key) { PostMessageW(to, WM_KEYDOWN, key, 1); }

// Alt + a letter, as the keyboard's translation delivers it.
void PostAltLetter(HWND to, wchar_t letter) { PostMessageW(to, WM_SYSCHAR, letter, (1 << 29) | 1); }

// Puts the question a control puts to its parent before it paints, and reads the colour out of the
// brush that comes back. The brush stays the property of the parent's side, so it is not deleted
// here.
COLORREF BrushColor(HWND parent, HWND control, UINT message) {
  HDC dc = GetDC(control);
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  ReleaseDC(control, dc);
  LOGBRUSH lb{};
  // CLR_INVALID has its top byte set, so it can never equal a value made with RGB(); a missing
  // brush fails a comparison with a fixed colour.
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
  // Must be built before the tool starts and on the same thread: the first WM_APP is posted here
  // and waits in the thread's queue until the dialog's message loop fetches it.
  Script(ToolRun& tool, std::vector<Step> steps) : tool_(tool), steps_(std::move(steps)) {
    // The static makes the window class register once per process; every later Script reuses the
    // name.
    static const wchar_t* cls = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &Script::Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"KorvelTestScript";
      RegisterClassW(&wc);
      return L"KorvelTestScript";
    }();
    hwnd_ = CreateWindowExW(0, cls, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Messages sent while the window is being created arrive before this pointer is set. Proc
    // finds null then and passes them to DefWindowProcW.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    PostMessageW(hwnd_, WM_APP, 0, 0);
    SetTimer(hwnd_, 1, kGiveUpMs, nullptr);
  }
  ~Script() {
    // Destroying the window also ends its timer and drops its waiting messages, so Proc is not
    // called later with a pointer to a dead Script.
    DestroyWindow(hwnd_);
    EXPECT_EQ(next_, steps_.size()) << "the dialog did not run; under Wine, the prefix needs the null graphics "
                                       "driver (HKCU\\Software\\Wine\\Drivers, Graphics = null)";
  }

 private:
  static constexpr UINT kGiveUpMs = 10000;

  // Returning TRUE keeps the enumeration going, so an open modal window and the form behind it
  // both get the close command. It is posted, leaving each one to close from its own message loop.
  static BOOL CALLBACK CloseWindow(HWND h, LPARAM) {
    if (IsWindowVisible(h)) PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
  }

  // Each WM_APP plays one step and posts the next WM_APP behind whatever that step posted, which
  // is how a key posted in one step has been handled by the time the next one looks.
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Script*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (msg == WM_TIMER && self) {
      // SetTimer repeats until it is killed; stopping it first makes the failure appear only once.
      KillTimer(h, 1);
      ADD_FAILURE() << "the dialog is still open after " << kGiveUpMs / 1000 << " s";
      EnumThreadWindows(GetCurrentThreadId(), &Script::CloseWindow, 0);
      return 0;
    }
    if (msg != WM_APP || !self) return DefWindowProcW(h, msg, wp, lp);
    // The dialog is looked up when a message arrives, not in the constructor, which runs before
    // the tool has been started.
    DialogControls& c = self->tool_.Dialog()->Controls();
    if (self->next_ < self->steps_.size()) {
      // The index moves on before the step's body runs, and the next WM_APP is posted only after
      // the body returns. Steps therefore never nest, even if one of them sits in a modal window's
      // loop.
      self->steps_[self->next_++](c);
      PostMessageW(h, WM_APP, 0, 0);
    } else if (IsWindowVisible(H(c.window))) {
      // With the counter starting at 0, the first 19 rounds post another message; the twentieth
      // records the failure and asks the form to close. No further WM_APP follows that.
      if (++self->rounds_ < 20) {
        PostMessageW(h, WM_APP, 0, 0);
      } else {
        ADD_FAILURE() << "the dialog is still open after the last step";
        PostMessageW(H(c.window), WM_SYSCOMMAND, SC_CLOSE, 0);
      }
    }
    return 0;
  }

  ToolRun& tool_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int rounds_ = 0;
  HWND hwnd_ = nullptr;
};

// The dialogs of this program live on a desktop of their own, where no
// window of a program running beside it can take the focus from them.
class OwnDesktop : public ::testing::Environment {
 public:
  // SetThreadDesktop fails for a thread that already has windows, so this has to happen before any
  // test creates one; an environment's set-up runs ahead of the first test. The process id in the
  // name keeps two runs at the same time on separate desktops.
  void SetUp() override {
    std::wstring name = L"korvel-test-" + std::to_wstring(GetCurrentProcessId());
    HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    ASSERT_NE(desktop, nullptr);
    ASSERT_TRUE(SetThreadDesktop(desktop));
  }
};
// Initialising this constant registers the environment before main starts the tests. GoogleTest
// takes ownership of the object and deletes it.
const auto* const g_ownDesktop = ::testing::AddGlobalTestEnvironment(new OwnDesktop);

// Every child of `parent` inside `area` (in the parent's coordinates) and
// none over another.
void ExpectInsideAndApart(HWND parent, const RECT& area) {
  std::vector<RECT> placed;
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(w, &r);
    // The count of 2 treats the rectangle as two points, its top left and bottom right corners,
    // and moves both from screen to parent coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    // A control is inside if cutting it to the area leaves it unchanged. One from 0 to 10 in an
    // area from 5 to 20 is cut to 5 to 10 and fails.
    RECT inside{};
    IntersectRect(&inside, &r, &area);
    EXPECT_TRUE(EqualRect(&inside, &r)) << "control " << GetDlgCtrlID(w) << " \"" << TextOf(w) << "\" leaves its parent";
    // Comparing only with the rectangles placed so far covers each pair once. Controls that merely
    // touch pass, since a rectangle's right and bottom edges lie outside it: 0 to 10 and 10 to 20
    // do not intersect.
    for (const RECT& other : placed) {
      RECT both{};
      EXPECT_FALSE(IntersectRect(&both, &r, &other))
          << "control " << GetDlgCtrlID(w) << " \"" << TextOf(w) << "\" overlaps another";
    }
    placed.push_back(r);
  }
}

// With FALSE, TCM_ADJUSTRECT turns the control's whole client area into the part left for the
// page, below the tab rows. The result is in the tab control's own coordinates, as
// ExpectInsideAndApart needs for the page's children.
RECT PageOf(HWND tabs) {
  RECT page{};
  GetClientRect(tabs, &page);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  return page;
}

// The client rectangle starts at 0, 0, so its right and bottom are the width and height; the frame
// is in screen coordinates and includes the title bar and borders.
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
  // The form's children come first, then the children of those that have any, but no deeper: the
  // edit box inside a combo box on the tab page is left out. The loop runs by index because
  // push_back may move the vector's storage. Two results can be compared entry by entry as long as
  // the windows keep their order.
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
  void WriteSettings(const std::function<void(LineSettings&)>& edit) {
    LineSettings s;
    // A file that already exists is kept, so a second call edits what the first one saved.
    if (!std::filesystem::exists(DatPath())) WriteBytes(DatPath(), "");
    s.Load(DatFile());
    edit(s);
    s.Save(DatFile());
  }
  void Run(std::vector<Step> steps) {
    // The script is built before Start, which returns when the dialog has closed, and is destroyed
    // after it; only then does its destructor check that all steps were played.
    Script script(tool_, std::move(steps));
    tool_.Start({});
  }
  // The file is read anew on each call, but always into the same object, so a reference kept from
  // an earlier call shows the new contents too.
  LineSettings& Saved() {
    saved_.Load(DatFile());
    return saved_;
  }
  String DatFile() const { return dir_.Text("korvel.dat"); }
  std::filesystem::path DatPath() const { return dir_ / "korvel.dat"; }

  TempDir dir_;
  // Members are initialised in the order they are declared, and this one takes its path from dir_,
  // so dir_ has to stay above it.
  ToolRun tool_{dir_.Text("korvel.exe")};
  LineSettings saved_;
};

TEST_F(Win32Dialog, FixedWindowWithTabsInRowsAndEveryFieldOnTheTabPage) {
  WriteSettings([](LineSettings& f) {
    f.windowLeft = 120;
    f.windowTop = 90;
    f.Entry(1).sldd = RGB(0x12, 0x34, 0x56);
  });
  Run({[](DialogControls& c) {
    HWND form = H(c.window);
    EXPECT_EQ(TextOf(form), L"Korvel " KORVEL_VERSION_W);
    const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
    // The mask also holds the maximise box and the sizing frame, which the expected value lacks.
    // Equality thus demands that both are absent, not just that the other three are there.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME),
              WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    // This style, together with having no owner, gives the form a button of its own on the
    // taskbar.
    EXPECT_TRUE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(GetWindow(form, GW_OWNER), nullptr);
    const auto [client, frame] = ExpectFormAt(form, 601, 440, 120, 90);

    HWND tabs = H(c.settingTabs);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 45);
    EXPECT_GE(SendMessageW(tabs, TCM_GETROWCOUNT, 0, 0), 2);
    // A row's last tab may take what the row leaves over.
    for (int i = 0; i < 45; ++i) {
      RECT r{}, next{};
      SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
      // A tab ends its row if there is no next tab or the next one has another top edge. For i =
      // 44 the control is asked for item 45, which does not exist, and the failed call counts as a
      // row end.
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
    // Only direct children of the tab control are counted; the edit box inside a combo box is not
    // among them.
    for (HWND w = GetWindow(tabs, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) ++onPage;
    EXPECT_EQ(onPage, 26);

    // The memo beside the tabs, the buttons in the strip along the bottom.
    RECT tabsRect{}, memo{}, ok{}, cancel{};
    GetWindowRect(tabs, &tabsRect);
    GetWindowRect(H(c.help), &memo);
    GetWindowRect(H(c.ok), &ok);
    GetWindowRect(H(c.cancel), &cancel);
    EXPECT_GE(memo.left, tabsRect.right);
    EXPECT_LT(ok.right, cancel.left);
    // Measured from the top of the frame, the button may begin no earlier than 45 pixels before
    // the frame's bottom edge.
    EXPECT_GE(ok.top - frame.top, (frame.bottom - frame.top) - 41 - 4);

    // A read-only edit box asks for its brush with WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT. The
    // colour box in the next check stands on the tab page, so there the tab control is asked
    // instead of the form.
    EXPECT_EQ(BrushColor(form, H(c.help), WM_CTLCOLORSTATIC), RGB(187, 235, 244));
    EXPECT_EQ(BrushColor(tabs, H(c.freeColour), WM_CTLCOLORSTATIC), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(SendMessageW(H(c.help), EM_GETLINECOUNT, 0, 0), 17);

    // Plain characters only, but in the comment. Asking takes the context
    // away, and the dialog ends right after.
    EXPECT_NE(ImmAssociateContext(H(c.comment), nullptr), nullptr);
    // The width is a combo box with an edit box inside. Typing goes to that inner window, so it is
    // the one whose input context counts.
    HWND widthText = FindWindowExW(H(c.lineWidth), nullptr, L"Edit", nullptr);
    ASSERT_NE(widthText, nullptr);
    for (HWND w : {H(c.firstDistance), H(c.secondDistance), H(c.runOn), H(c.lineColour), H(c.lineType), widthText,
                   H(c.fillColour)})
      EXPECT_EQ(ImmAssociateContext(w, nullptr), nullptr) << "control " << GetDlgCtrlID(w);

    Click(c.cancel);
  }});
}

// Windows tells a per-monitor aware window that it moved to a monitor with
// another DPI; Wine has one DPI for every monitor and never does, so the test
// tells it itself.
TEST_F(Win32Dialog, FollowsAMoveToAMonitorWithAnotherDpi) {
  Run({[](DialogControls& c) {
    HWND form = H(c.window);
    HWND tabs = H(c.settingTabs);
    const std::vector<RECT> at96 = Placement(form);
    // The rectangle offered is 900 by 500, yet the form must end with a client area of 902 by 660:
    // only the position is taken from it. The size is the one at 96 DPI times 1.5, so 601 gives
    // 901.5, rounded to 902, and 440 gives 660.
    RECT suggested{300, 200, 1200, 700};
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT client = ExpectFormAt(form, 902, 660, 300, 200).client;
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(H(c.comment), WM_GETFONT, 0, 0)), sizeof font, &font);
    // A negative lfHeight is the height of the characters without the font's internal leading,
    // here 20 pixels at 144 DPI.
    EXPECT_EQ(font.lfHeight, -20);
    RECT ok{};
    GetWindowRect(H(c.ok), &ok);
    EXPECT_EQ(ok.right - ok.left, 168);
    ExpectInsideAndApart(tabs, PageOf(tabs));
    ExpectInsideAndApart(form, client);

    RECT back{50, 50, 657, 521};
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, 601);
    EXPECT_EQ(client.bottom, 440);
    const std::vector<RECT> again = Placement(form);
    // The loop below reads both lists by the same index, so their lengths must agree first. A
    // failed ASSERT leaves only this step and skips the Cancel click; the script then closes the
    // form after its twenty rounds.
    ASSERT_EQ(again.size(), at96.size());
    for (size_t i = 0; i < again.size(); ++i) EXPECT_TRUE(EqualRect(&again[i], &at96[i])) << "control " << i;
    Click(c.cancel);
  }});
}

TEST_F(Win32Dialog, EditsOnTwoTabsReachTheFileThroughOk) {
  WriteSettings([](LineSettings&) {});
  Run({[](DialogControls& c) {
         ClickTab(c, 3);
         SetText(H(c.comment), L"三番");
         // The position in the list is also the number saved: item 265 is expected back as col
         // 265, and item 19 of the next list as ltp 19.
         Pick(c.lineColour, 265);
         Pick(c.lineType, 19);
         Click(c.stopLines);
         ClickTab(c, 5);
         // The comment typed on tab 3 must not show on tab 5, which still has an empty one.
         EXPECT_EQ(TextOf(H(c.comment)), L"");
         // Full-width digits and a trailing zero go in; after leaving the tab and returning, the
         // boxes show 12 and 1.5.
         SetText(H(c.firstDistance), L"１２");
         SetText(H(c.secondDistance), L"1.50");
         SetText(H(c.lineWidth), L"5000");
         ClickTab(c, 4);
         ClickTab(c, 5);
         EXPECT_EQ(TextOf(H(c.firstDistance)), L"12");
         EXPECT_EQ(TextOf(H(c.secondDistance)), L"1.5");
         EXPECT_EQ(TextOf(H(c.lineWidth)), L"5000");
         // This width is typed after the last change of tab and is still expected in the file, so
         // OK has to take over the fields of the open tab as well.
         SetText(H(c.lineWidth), L"300");
         SetWindowPos(H(c.window), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
       },
       [](DialogControls& c) { Click(c.ok); }});

  LineSettings& saved = Saved();
  // The tab open when OK is pressed is the one saved as current.
  EXPECT_EQ(saved.current, 5);
  EXPECT_EQ(saved.windowLeft, 200);
  EXPECT_EQ(saved.windowTop, 150);
  EXPECT_EQ(saved.Entry(3).Comment, u"三番");
  EXPECT_EQ(saved.Entry(3).col, 265);
  EXPECT_EQ(saved.Entry(3).ltp, 19);
  EXPECT_TRUE(saved.Entry(3).tome);
  EXPECT_EQ(saved.Entry(5).dist1, 12);
  EXPECT_EQ(saved.Entry(5).dist2, 1.5);
  EXPECT_EQ(saved.Entry(5).wid, 300);
  // Tab 4 was opened but not edited, so it must not pick up the 5000 or 300 typed on tab 5.
  EXPECT_EQ(saved.Entry(4).wid, -1);
}

// A box left with a text it cannot take is marked: its background turns
// pale red until the text is mended; the width's too, inside its list.
TEST_F(Win32Dialog, ABoxThatCannotTakeItsTextIsMarked) {
  Run({[](DialogControls& c) {
         HWND tabs = H(c.settingTabs);
         HWND widthText = FindWindowExW(H(c.lineWidth), nullptr, L"Edit", nullptr);
         ASSERT_NE(widthText, nullptr);
         const COLORREF white = BrushColor(tabs, H(c.firstDistance), WM_CTLCOLOREDIT);
         // Each box gets the focus before its text and loses it afterwards, so it is left holding
         // text it cannot take: abc is no number, and 40000 is refused as a width although 5000 is
         // accepted in another test.
         c.firstDistance->SetFocus();
         SetText(H(c.firstDistance), L"abc");
         c.lineWidth->SetFocus();
         SetText(widthText, L"40000");
         c.comment->SetFocus();
         EXPECT_EQ(BrushColor(tabs, H(c.firstDistance), WM_CTLCOLOREDIT), RGB(255, 224, 224));
         EXPECT_EQ(BrushColor(tabs, widthText, WM_CTLCOLOREDIT), RGB(255, 224, 224));
         // The focus is on the comment by now, so the mark has to go as soon as the text changes,
         // without the box being entered and left again.
         SetText(H(c.firstDistance), L"7.5");
         EXPECT_EQ(BrushColor(tabs, H(c.firstDistance), WM_CTLCOLOREDIT), white);
         Click(c.cancel);
       }});
}

std::wstring ListItem(const widgets::ComboBox* box, int index) {
  // CB_GETLBTEXT copies without a size limit, so the buffer is sized from CB_GETLBTEXTLEN first,
  // plus one for the null. The index must be one the list has.
  std::wstring s(static_cast<size_t>(SendMessageW(H(box), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0)) + 1, L'\0');
  s.resize(static_cast<size_t>(
      SendMessageW(H(box), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()))));
  return s;
}

// What the tab's tooltip shows, asked of the tooltip as it asks the dialog.
std::wstring TabTooltip(const widgets::TabControl* tabs, int index) {
  HWND tip = nullptr;
  // A tooltip is a top-level window rather than a child of the tabs, so it is searched for by
  // class name among the thread's windows. If there were several, the last one found would be
  // used.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM found) {
        wchar_t cls[32] = {};
        GetClassNameW(h, cls, 32);
        if (std::wstring(cls) == TOOLTIPS_CLASSW) *reinterpret_cast<HWND*>(found) = h;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tip));
  // The texts in brackets tell a missing tooltip or tool apart from a tooltip that is merely
  // empty.
  if (!tip) return L"(no tooltip)";
  const int tools = static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
  for (int k = 0; k < tools; ++k) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    if (!SendMessageW(tip, TTM_ENUMTOOLSW, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&tool))) continue;
    // Tools are told apart by the window they belong to and an id, which for a tab is its position
    // counted from 0: setting 7 is looked up as 6.
    if (tool.hwnd != H(tabs) || tool.uId != static_cast<UINT_PTR>(index)) continue;
    wchar_t text[256] = {};
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return text;
  }
  return L"(no tool)";
}

// The Ctrl key held, as the keyboard leaves it for the keys that follow.
void HoldCtrl(bool down, bool shift = false) {
  BYTE state[256] = {};
  // Posted key messages leave the thread's table of key states alone, so a handler asking whether
  // Ctrl is down would hear no. The table is read first so that other keys keep their state; 0x80
  // is the bit for a key that is down. The state outlasts the call, hence each hold needs a
  // matching HoldCtrl(false).
  GetKeyboardState(state);
  state[VK_CONTROL] = down ? 0x80 : 0;
  state[VK_SHIFT] = down && shift ? 0x80 : 0;
  SetKeyboardState(state);
}

TEST_F(Win32Dialog, TheListOfSettingsTheTabsAndTheirTooltipsNameEverySetting) {
  WriteSettings([](LineSettings& f) {
    f.Entry(1).Comment = u"外壁 150";
    f.Entry(7).Comment = u"片側";
  });
  Run({[](DialogControls& c) {
         EXPECT_EQ(SendMessageW(H(c.settingList), CB_GETCOUNT, 0, 0), 45);
         // An item is the setting's number, two spaces and its comment; without a comment the two
         // spaces remain, as in item 44.
         EXPECT_EQ(ListItem(c.settingList, 0), L"1  外壁 150");
         EXPECT_EQ(ListItem(c.settingList, 44), L"45  ");
         EXPECT_EQ(TabTooltip(c.settingTabs, 6), L"片側");
         Pick(c.settingList, 6);
         EXPECT_EQ(SendMessageW(H(c.settingTabs), TCM_GETCURSEL, 0, 0), 6);
         EXPECT_EQ(TextOf(H(c.comment)), L"片側");
         ClickTab(c, 3);
         EXPECT_EQ(SendMessageW(H(c.settingList), CB_GETCURSEL, 0, 0), 2);
         // Typing the comment must reach the open list, the closed list's text and the tooltip at
         // once, before the tab is left.
         SetText(H(c.comment), L"三番");
         EXPECT_EQ(ListItem(c.settingList, 2), L"3  三番");
         EXPECT_EQ(TextOf(H(c.settingList)), L"3  三番");
         EXPECT_EQ(TabTooltip(c.settingTabs, 2), L"三番");
         // Ctrl+Tab wherever the focus is, and Ctrl+PageUp back.
         c.firstDistance->SetFocus();
         // Ctrl stays down across the next step, because each posted key is handled only after the
         // step that posted it has returned. The release comes once Page Up has been checked for.
         HoldCtrl(true);
         PostKey(H(c.firstDistance), VK_TAB);
       },
       [](DialogControls& c) {
         EXPECT_EQ(SendMessageW(H(c.settingTabs), TCM_GETCURSEL, 0, 0), 3);
         EXPECT_EQ(SendMessageW(H(c.settingList), CB_GETCURSEL, 0, 0), 3);
         PostKey(H(c.firstDistance), VK_PRIOR);
       },
       [](DialogControls& c) {
         HoldCtrl(false);
         EXPECT_EQ(SendMessageW(H(c.settingTabs), TCM_GETCURSEL, 0, 0), 2);
         EXPECT_EQ(TextOf(H(c.comment)), L"三番");
         Click(c.ok);
       }});
  EXPECT_EQ(Saved().current, 3);
  EXPECT_EQ(Saved().Entry(3).Comment, u"三番");
}

TEST_F(Win32Dialog, EnterEscAltLettersAndTheCloseBoxEndTheDialogLikeTheButtons) {
  struct Case {
    const char* name;
    std::function<void(const DialogControls&)> press;
    bool saved;
  } cases[] = {
      {"Enter", [](const DialogControls& c) { PostKey(H(c.firstDistance), VK_RETURN); }, true},
      {"Alt+Y", [](const DialogControls& c) { PostAltLetter(H(c.firstDistance), L'y'); }, true},
      {"Esc", [](const DialogControls& c) { PostKey(H(c.firstDistance), VK_ESCAPE); }, false},
      {"Alt+N", [](const DialogControls& c) { PostAltLetter(H(c.firstDistance), L'n'); }, false},
      {"close box", [](const DialogControls& c) { PostMessageW(H(c.window), WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
  };
  // Any save would rewrite these lines in the tool's own form, so finding the same bytes
  // afterwards shows that nothing was written.
  const std::string before = "60\r\n70\r\n2\r\n";  // not as the tool would write it
  for (const Case& k : cases) {
    TempDir dir;
    ToolRun tool(dir.Text("korvel.exe"));
    WriteBytes(dir / "korvel.dat", before);
    Script script(tool, {[&](DialogControls& c) {
                    SetText(H(c.comment), L"pressed");
                    c.firstDistance->SetFocus();
                    // This is the script's only step, so the key alone must end the dialog; a key
                    // without effect runs into the limit on rounds and fails.
                    k.press(c);
                  }});
    tool.Start({});
    EXPECT_EQ(tool.Dialog()->Confirmed(), k.saved) << k.name;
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
  auto record = [&](DialogControls& c) {
    // The colour box and the memo are listed although Tab should pass them by, so that a wrong
    // stop is reported by name and not as a question mark.
    const std::pair<const char*, const widgets::Control*> named[] = {{"settingList", c.settingList},
                                                                     {"settingTabs", c.settingTabs},
                                                                     {"comment", c.comment},
                                                                     {"firstDistance", c.firstDistance},
                                                                     {"secondDistance", c.secondDistance},
                                                                     {"stopLines", c.stopLines},
                                                                     {"runOn", c.runOn},
                                                                     {"paperSizes", c.paperSizes},
                                                                     {"lineColour", c.lineColour},
                                                                     {"lineType", c.lineType},
                                                                     {"lineWidth", c.lineWidth},
                                                                     {"fill", c.fill},
                                                                     {"fillColour", c.fillColour},
                                                                     {"useFreeColour", c.useFreeColour},
                                                                     {"freeColour", c.freeColour},
                                                                     {"help", c.help},
                                                                     {"ok", c.ok},
                                                                     {"cancel", c.cancel},
                                                                     {"wallKinds", c.wallKinds}};
    // In an editable combo box the focus is in the inner edit box, which is why a child of a named
    // control counts as that control.
    HWND focus = GetFocus();
    std::string name = "?";
    for (auto [n, w] : named)
      if (H(w) == focus || IsChild(H(w), focus)) name = n;
    visited.push_back(name);
  };
  std::vector<Step> steps{record};
  // There are 17 stops, so 17 presses with the first record make 18 entries, the last being
  // settingList again: the order closes into a ring. Pressing and recording are separate steps
  // because the focus moves only once the posted key has been handled.
  for (int i = 0; i < 17; ++i) {
    steps.push_back([](DialogControls& c) { PostKey(GetFocus() ? GetFocus() : H(c.window), VK_TAB); });
    steps.push_back(record);
  }
  steps.push_back([](DialogControls& c) { Click(c.cancel); });
  Run(steps);
  EXPECT_EQ(visited, (std::vector<std::string>{"settingList", "settingTabs", "comment", "firstDistance",
                                               "secondDistance", "stopLines", "runOn", "paperSizes", "lineColour",
                                               "lineType", "lineWidth", "fill", "fillColour", "useFreeColour", "ok",
                                               "cancel", "wallKinds", "settingList"}));
}

// The system's colour picker, answered from a timer while it waits.
struct PickerAnswer {
  const wchar_t* red = nullptr;  // typed into its red box before OK; null: Cancel
  std::wstring shownRed, shownGreen, shownBlue;
  bool seen = false;
};
// A timer callback gets no pointer of the caller's, so the answer is handed over here. It must be
// set before the picker opens and stay valid until it has closed.
PickerAnswer* g_answer = nullptr;

BOOL CALLBACK FindPicker(HWND h, LPARAM found) {
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  // #32770 is the class of every standard Windows dialog box; the control with id 706, the red
  // value, singles out the picker. Returning FALSE ends the search there.
  if (std::wstring(cls) == L"#32770" && IsWindowVisible(h) && GetDlgItem(h, 706)) {
    *reinterpret_cast<HWND*>(found) = h;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK AnswerPicker(HWND, UINT, UINT_PTR id, DWORD) {
  HWND picker = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindPicker, reinterpret_cast<LPARAM>(&picker));
  // The timer keeps firing until the picker is on the screen, so coming too early does no harm. It
  // belongs to no window and is stopped by its id, before the answer is given.
  if (!picker) return;
  KillTimer(nullptr, id);
  PickerAnswer& a = *g_answer;
  a.seen = true;
  a.shownRed = TextOf(GetDlgItem(picker, 706));
  a.shownGreen = TextOf(GetDlgItem(picker, 707));
  a.shownBlue = TextOf(GetDlgItem(picker, 708));
  if (a.red) {
    // Only red is replaced. Green and blue keep what the picker opened with, so the second case
    // expects RGB(255, 0x34, 0x56).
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
    ToolRun tool(dir.Text("korvel.exe"));
    {
      LineSettings f;
      f.Entry(1).sldd = static_cast<int32_t>(before);
      f.Save(dir.Text("korvel.dat"));
    }
    PickerAnswer answer;
    answer.red = k.red;
    g_answer = &answer;
    Script script(tool, {[&](DialogControls& c) {
                           // The timer must be running before the click: the click does not return
                           // until the picker closes, and the callback is called from the picker's
                           // own message loop.
                           SetTimer(nullptr, 0, 50, &AnswerPicker);
                           MouseClick(c.freeColour);
                           EXPECT_TRUE(answer.seen);
                           EXPECT_EQ(static_cast<COLORREF>(c.freeColour->GetColor()), k.after);
                           EXPECT_EQ(GetFocus(), H(c.useFreeColour));
                           EXPECT_EQ(SendMessageW(H(c.useFreeColour), BM_GETCHECK, 0, 0), BST_UNCHECKED);
                         },
                         [](DialogControls& c) { Click(c.ok); }});
    tool.Start({});
    g_answer = nullptr;
    // The picker shows decimal values: 0x12 is 18, 0x34 is 52 and 0x56 is 86.
    EXPECT_EQ(answer.shownRed, L"18");
    EXPECT_EQ(answer.shownGreen, L"52");
    EXPECT_EQ(answer.shownBlue, L"86");

    LineSettings saved;
    saved.Load(dir.Text("korvel.dat"));
    EXPECT_EQ(static_cast<COLORREF>(saved.Entry(1).sldd), k.after);
  }
}

// The picture as the window paints it, pixel by pixel (0x00RRGGBB).
class Painted {
 public:
  // Has the window draw itself into a bitmap in memory through WM_PRINTCLIENT, so its pixels can
  // be read without anything on the screen. At 32 bits a pixel the rows have no padding, and pixel
  // x, y lies at y * width + x.
  explicit Painted(HWND picture) {
    RECT r{};
    GetClientRect(picture, &r);
    width_ = r.right;
    height_ = r.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    // Grey first: whatever the picture leaves unpainted shows.
    std::fill(bits_, bits_ + static_cast<size_t>(width_) * static_cast<size_t>(height_), 0x808081u);
    SendMessageW(picture, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
    // GDI may hold drawing calls back in a batch; the bitmap's memory can be read only after they
    // are flushed.
    GdiFlush();
  }
  ~Painted() {
    // A bitmap still selected into a device context cannot be deleted, so the earlier object goes
    // back in first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // A copy would release the same bitmap and device context a second time.
  Painted(const Painted&) = delete;
  Painted& operator=(const Painted&) = delete;

  // The top byte of a 32-bit pixel carries no colour and is masked off. The position is not
  // checked, so it must lie within the picture.
  uint32_t At(LONG x, LONG y) const {
    return bits_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] & 0xFFFFFF;
  }
  size_t Count(uint32_t rgb) const {
    return static_cast<size_t>(std::count_if(bits_, bits_ + static_cast<size_t>(width_) * static_cast<size_t>(height_),
                                             [rgb](uint32_t p) { return (p & 0xFFFFFF) == rgb; }));
  }
  HDC dc() const { return dc_; }

 private:
  LONG width_ = 0, height_ = 0;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
};

// These follow the bitmap's order, with red in the high byte, the reverse of COLORREF: red is
// 0xFF0000 here, while RGB(255, 0, 0) is 0x0000FF.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kUnpainted = 0x808081;

// Where a line of the picture lies on the screen: the middle of its first
// line, in the window's pixels.
POINT FirstLineMiddle(const widgets::Picture& picture, HWND h) {
  // Shapes are in units of 96 DPI. At 144 DPI the factor is 1.5, so a line from x 10 to 50 at y 20
  // has its middle at 45, 30. Only the first point's y is used, so the line is taken to be level.
  const double zoom = GetDpiForWindow(h) / 96.0;
  for (const widgets::Shape& s : picture.Shapes())
    if (s.kind == widgets::ShapeKind::Line && s.color == widgets::Rgb(255, 0, 0))
      return {std::lround((s.points[0].x + s.points[1].x) / 2 * zoom), std::lround(s.points[0].y * zoom)};
  ADD_FAILURE() << "no red line in the picture";
  // After the failure is recorded, 0, 0 is still a pixel of the picture, so the caller's look-up
  // stays in range.
  return {0, 0};
}

// The picture is painted whole, on white, in the setting's colours, where
// its shapes say; typing a distance repaints it at once; erasing its
// background alone paints nothing over it, so nothing flickers.
TEST_F(Win32Dialog, ThePictureIsPaintedInTheSettingsColoursAndFollowsTyping) {
  WriteSettings([](LineSettings& f) {
    TLineTable& e = f.Entry(1);
    e.dist1 = 75;
    e.dist2 = -75;
    e.tome = true;
    e.col = 11;  // SXF/赤色
    e.sldf = true;
    e.sldc = 13;  // SXF/青色
  });
  Run({[](DialogControls& c) {
    HWND h = H(c.picture);
    ASSERT_NE(h, nullptr);
    POINT before{};
    {
      const Painted shown(h);
      EXPECT_EQ(shown.Count(kUnpainted), 0u);
      EXPECT_GT(shown.Count(kWhite), 0u);
      EXPECT_GT(shown.Count(kBlue), 0u);
      before = FirstLineMiddle(*c.picture, h);
      EXPECT_EQ(shown.At(before.x, before.y), kRed);

      // Erasing draws nothing of its own.
      const uint32_t corner = shown.At(0, 0);
      // A result other than 0 tells Windows that the background is dealt with. The device context
      // is the one already painted on, so anything drawn by the erasing would change the corner
      // pixel.
      EXPECT_NE(SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(shown.dc()), 0), 0);
      GdiFlush();
      EXPECT_EQ(shown.At(0, 0), corner);
    }
    // The distance goes from 75 to -10, across the reference line. Window coordinates grow
    // downwards, so the new y must be the larger one.
    SetText(H(c.firstDistance), L"-10");
    const POINT after = FirstLineMiddle(*c.picture, h);
    EXPECT_GT(after.y, before.y) << "below the reference line now";
    const Painted typed(h);
    EXPECT_EQ(typed.At(after.x, after.y), kRed);
    // The old place must have lost its red: the line has moved and is not drawn twice.
    EXPECT_NE(typed.At(before.x, before.y), kRed);
    Click(c.cancel);
  }});
}

}  // namespace
