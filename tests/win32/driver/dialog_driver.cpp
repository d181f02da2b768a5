// Drives the real korvel.exe from outside, as a user would: starts it (or a
// batch file that starts it), waits a bounded time for its window, clicks,
// types and presses keys in it, and checks what it leaves in its folder.
//
//   korvel_driver [GoogleTest options] [--expect-dpi=N]
//       the tests below; --expect-dpi fails them unless the window's DPI is N
//   korvel_driver --close-dialog=esc|close-box|ok -- PROGRAM [ARGUMENT...]
//       starts PROGRAM, waits for the settings dialog, closes it the given
//       way and ends with the program's exit status (2 when no dialog came or
//       the program did not end in time)
//   korvel_driver --show-wall-kinds -- PROGRAM [ARGUMENT...]
//       starts PROGRAM, waits for the settings dialog, opens the dialog of
//       the wall-kind table from it, prints its window's place on the screen
//       as a line "korvel_driver: wall kinds: LEFT TOP WIDTH HEIGHT" and
//       leaves it open until the program ends (for pictures of it); 2 when
//       either dialog did not come
//   korvel_driver --answer-messages -- PROGRAM [ARGUMENT...]
//       starts PROGRAM and waits for it to end; each message box it shows on
//       the way is printed as a line "korvel_driver: message: TEXT" (UTF-8,
//       its line breaks as \n)
//       and answered with OK. Ends with the program's exit status (2 when it
//       did not end in time, 3 when a box was not one of the tool's)
//
// Every program it starts runs in a job object of its own, and only a window
// of a process in that job counts, so a dialog of a test running beside it is
// never mistaken for it. No test needs the keyboard focus: keys go to the
// control they are meant for. Windows of another process are reached only
// through messages; the few that carry a pointer get memory in that process.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The headers that need <windows.h> first:
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWindowWaitMs = 20000;  // a start under Wine takes about one second
constexpr DWORD kExitWaitMs = 20000;
constexpr int kBaseDpi = 96;
UINT g_expectedDpi = 0;  // 0: any

std::wstring Folder(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/") + 1); }

std::wstring DriverFolder() {
  wchar_t buf[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, buf, MAX_PATH);
  return Folder(buf);
}

std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring q = L"\"";
  for (wchar_t c : arg) {
    if (c == L'"') q += L'\\';
    q += c;
  }
  return q + L"\"";
}

std::string Narrow(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

// A control's text; GetWindowText would give only a window caption kept by
// the system for a window of another process.
std::wstring TextOf(HWND h) {
  std::wstring s(static_cast<size_t>(SendMessageW(h, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  s.resize(static_cast<size_t>(SendMessageW(h, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()))));
  return s;
}

std::wstring ClassOf(HWND h) {
  wchar_t buf[64] = {};
  GetClassNameW(h, buf, 64);
  return buf;
}

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A started program and everything it starts in turn (a batch file's cmd
// starts korvel.exe), ended together if the test gives up on them.
class Started {
 public:
  Started(const std::wstring& commandLine, const std::wstring& workingDir) {
    job_ = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        workingDir.empty() ? nullptr : workingDir.c_str(), &si, &pi_)) {
      error_ = "cannot start " + Narrow(commandLine) + ": error " + std::to_string(GetLastError());
      return;
    }
    AssignProcessToJobObject(job_, pi_.hProcess);
    ResumeThread(pi_.hThread);
  }
  ~Started() {
    if (pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateJobObject(job_, 3);
    if (pi_.hProcess) CloseHandle(pi_.hProcess);
    if (pi_.hThread) CloseHandle(pi_.hThread);
    if (job_) CloseHandle(job_);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  const std::string& Error() const { return error_; }

  // The settings dialog once it is shown, or null after the bounded wait.
  HWND WaitForDialog() { return WaitForWindow(&IsSettingsDialog, kWindowWaitMs); }

  // The dialog of the wall-kind table once it is shown, or null after the
  // bounded wait.
  HWND WaitForWallKinds() { return WaitForWindow(&IsWallKindDialog, kWindowWaitMs); }

  // A message box once it is shown, or null when the program ended first
  // or the wait ran out.
  HWND WaitForMessageBox(DWORD waitMs) { return WaitForWindow(&IsMessageBox, waitMs); }

  // The exit status, or -1 when the program did not end within the wait.
  int WaitForExit() {
    if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, kExitWaitMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(pi_.hProcess, &code);
    return static_cast<int>(code);
  }

 private:
  // A visible top-level window of a process in the job that `kind` accepts,
  // once there is one; null when the program ended first or the wait ran out.
  HWND WaitForWindow(bool (*kind)(HWND), DWORD waitMs) {
    if (!pi_.hProcess) return nullptr;
    Search search{this, kind, nullptr};
    const ULONGLONG until = GetTickCount64() + waitMs;
    while (!search.found && GetTickCount64() < until) {
      EnumWindows(&Started::Matches, reinterpret_cast<LPARAM>(&search));
      if (!search.found) {
        if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0) break;  // ended without one
        Sleep(50);
      }
    }
    return search.found;
  }

  struct Search {
    Started* self;
    bool (*kind)(HWND);
    HWND found;
  };
  bool Owns(DWORD pid) const {
    if (pid == pi_.dwProcessId) return true;
    struct {
      JOBOBJECT_BASIC_PROCESS_ID_LIST head;
      ULONG_PTR more[63];
    } list{};
    list.head.NumberOfAssignedProcesses = 64;
    if (!QueryInformationJobObject(job_, JobObjectBasicProcessIdList, &list, sizeof list, nullptr)) return false;
    const ULONG_PTR* ids = list.head.ProcessIdList;
    return std::find(ids, ids + list.head.NumberOfProcessIdsInList, pid) != ids + list.head.NumberOfProcessIdsInList;
  }
  // The settings dialog, the dialog of the wall-kind table and a message box
  // are all dialogs of the system's class; only the settings dialog holds a
  // tab control, and a message box holds no list.
  static bool IsDialogClass(HWND h) { return ClassOf(h) == L"#32770"; }
  static bool HasTabs(HWND h) { return FindWindowExW(h, nullptr, WC_TABCONTROLW, nullptr) != nullptr; }
  static bool HasLists(HWND h) { return FindWindowExW(h, nullptr, L"ComboBox", nullptr) != nullptr; }
  static bool IsSettingsDialog(HWND h) { return IsDialogClass(h) && TextOf(h).rfind(L"Korvel", 0) == 0 && HasTabs(h); }
  static bool IsWallKindDialog(HWND h) { return IsDialogClass(h) && TextOf(h) == L"範囲作図の壁種" && HasLists(h); }
  static bool IsMessageBox(HWND h) { return IsDialogClass(h) && !HasTabs(h) && !HasLists(h); }
  static BOOL CALLBACK Matches(HWND h, LPARAM p) {
    auto* search = reinterpret_cast<Search*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (IsWindowVisible(h) && search->kind(h) && search->self->Owns(pid)) {
      search->found = h;
      return FALSE;
    }
    return TRUE;
  }

  HANDLE job_ = nullptr;
  PROCESS_INFORMATION pi_{};
  std::string error_;
};

// Sends a message whose parameter points to a T, with the T in the memory of
// the window's process.
template <class T>
LRESULT SendWithRemote(HWND h, UINT msg, WPARAM wp, T& value) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return 0;
  void* remote = VirtualAllocEx(process, nullptr, sizeof(T), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  LRESULT result = 0;
  if (remote && WriteProcessMemory(process, remote, &value, sizeof(T), nullptr)) {
    result = SendMessageW(h, msg, wp, reinterpret_cast<LPARAM>(remote));
    ReadProcessMemory(process, remote, &value, sizeof(T), nullptr);
  }
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return result;
}

// ---- Message boxes ----
// What a user sees of a message box: its title, its text and its buttons.
struct SeenMessage {
  std::wstring title;
  std::wstring text;
  int buttons = 0;  // push buttons the user can see
  bool okOnly = false;
  bool topmost = false;     // stays in front of every other window
  bool foreground = false;  // in front now
  bool icon = false;        // shows an icon
  bool warning = false;     // the icon is the system's warning icon
};

SeenMessage Inspect(HWND box) {
  SeenMessage m;
  m.title = TextOf(box);
  for (HWND h = GetWindow(box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h)) continue;  // Wine hides the buttons a box does not use
    const std::wstring cls = ClassOf(h);
    if (cls == L"Static") m.text += TextOf(h);  // the icon's has no text
    if (cls == L"Button") ++m.buttons;
  }
  // The icon: a label of the icon kind, showing the system's shared icon as
  // MessageBox loads it.
  for (HWND h = GetWindow(box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h) || ClassOf(h) != L"Static") continue;
    if ((GetWindowLongPtrW(h, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
    m.icon = true;
    const auto shown = reinterpret_cast<HICON>(SendMessageW(h, STM_GETICON, 0, 0));
    m.warning = shown && shown == LoadIconW(nullptr, MAKEINTRESOURCEW(32515));  // IDI_WARNING
  }
  HWND ok = GetDlgItem(box, IDOK);
  m.okOnly = m.buttons == 1 && ok && IsWindowVisible(ok);
  m.topmost = (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  // Brought to the front as it is shown, which takes the system a moment.
  const ULONGLONG until = GetTickCount64() + 2000;
  while (!(m.foreground = GetForegroundWindow() == box) && GetTickCount64() < until) Sleep(20);
  return m;
}

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// Presses OK as a click does, and waits a bounded time for the box to go.
bool PressOk(HWND box) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  const ULONGLONG until = GetTickCount64() + kWindowWaitMs;
  while (IsWindow(box) && IsWindowVisible(box)) {
    if (GetTickCount64() >= until) return false;
    Sleep(20);
  }
  return true;
}

// A started program's run to its end: each message box it showed on the
// way, answered with OK, and its exit status (-1 when it did not end within
// the wait, or a box would not go).
struct Answered {
  std::vector<SeenMessage> messages;
  int status = -1;
};

Answered AnswerMessages(Started& run) {
  Answered out;
  const ULONGLONG until = GetTickCount64() + kExitWaitMs;
  for (ULONGLONG now; (now = GetTickCount64()) < until;) {
    HWND box = run.WaitForMessageBox(static_cast<DWORD>(until - now));
    if (!box) break;
    out.messages.push_back(Inspect(box));
    if (!PressOk(box)) return out;
  }
  out.status = run.WaitForExit();
  return out;
}

// The dialog's controls, found as a user sees them: by kind, caption and
// place in the order they were made.
struct Dialog {
  HWND form = nullptr;
  HWND settingList = nullptr;  // the list of settings above the tabs
  HWND tabs = nullptr;
  HWND ok = nullptr;
  HWND cancel = nullptr;
  std::vector<HWND> formChildren, pageChildren;
  std::vector<HWND> edits, combos;  // Edit1..Edit5, CB1..CB4
  HWND CheckBox(const wchar_t* caption) const {
    for (HWND h : pageChildren)
      if (ClassOf(h) == L"Button" && TextOf(h) == caption) return h;
    return nullptr;
  }
};

Dialog FindControls(HWND form) {
  Dialog d;
  d.form = form;
  d.ok = GetDlgItem(form, IDOK);
  d.cancel = GetDlgItem(form, IDCANCEL);
  for (HWND h = GetWindow(form, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    d.formChildren.push_back(h);
    if (ClassOf(h) == WC_TABCONTROLW) d.tabs = h;
    if (ClassOf(h) == L"ComboBox" && !d.settingList) d.settingList = h;
  }
  for (HWND h = d.tabs ? GetWindow(d.tabs, GW_CHILD) : nullptr; h; h = GetWindow(h, GW_HWNDNEXT)) {
    d.pageChildren.push_back(h);
    if (ClassOf(h) == L"Edit") d.edits.push_back(h);
    if (ClassOf(h) == L"ComboBox") d.combos.push_back(h);
  }
  return d;
}

// ---- What a user does ----
void Click(HWND h) {
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

// A key to a control that handles it itself (arrows in a list or on the tabs).
void Key(HWND h, WPARAM key) {
  SendMessageW(h, WM_KEYDOWN, key, 1);
  SendMessageW(h, WM_KEYUP, key, 0xC0000001);
}

// A key through the program's message loop, where the dialog manager turns
// Enter and Esc into the default and the cancel button.
void PostKey(HWND h, WPARAM key) {
  PostMessageW(h, WM_KEYDOWN, key, 1);
  PostMessageW(h, WM_KEYUP, key, 0xC0000001);
}

// Ctrl (and Shift) held for a key that goes in through the program's message
// loop, where the program asks the keyboard's state: for the while, the
// driver shares its keyboard state with the window's thread and sets it.
class KeysHeld {
 public:
  KeysHeld(HWND window, bool ctrl, bool shift) : window_(GetWindowThreadProcessId(window, nullptr)) {
    attached_ = AttachThreadInput(GetCurrentThreadId(), window_, TRUE) != 0;
    Set(ctrl, shift);
  }
  ~KeysHeld() {
    Set(false, false);
    if (attached_) AttachThreadInput(GetCurrentThreadId(), window_, FALSE);
  }
  KeysHeld(const KeysHeld&) = delete;
  KeysHeld& operator=(const KeysHeld&) = delete;

 private:
  static void Set(bool ctrl, bool shift) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = state[VK_LCONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
  }
  DWORD window_;
  bool attached_ = false;
};

// Waits a bounded time until `done` holds.
bool WaitUntil(const std::function<bool()>& done) {
  const ULONGLONG until = GetTickCount64() + kWindowWaitMs;
  while (!done()) {
    if (GetTickCount64() >= until) return false;
    Sleep(20);
  }
  return true;
}

// Ctrl+key (Ctrl+Shift+key) to a control of the dialog, which changes the
// tab; false when the tab did not change within the wait.
bool PressCtrlKey(const Dialog& d, HWND to, WPARAM key, bool shift) {
  const LRESULT before = SendMessageW(d.tabs, TCM_GETCURSEL, 0, 0);
  KeysHeld held(d.form, true, shift);
  PostKey(to, key);
  return WaitUntil([&] { return SendMessageW(d.tabs, TCM_GETCURSEL, 0, 0) != before; });
}

void TypeOver(HWND edit, const std::wstring& text) {
  Click(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
}

// ---- The settings file a test starts from ----
constexpr int kEntries = 45;
constexpr int kLinesPerEntry = 13;
int EntryLine(int entry, int field) { return 3 + kLinesPerEntry * (entry - 1) + field; }  // from 0
enum Field { kComment, kDist1, kDist2, kDist3, kTome, kZusu, kCol, kLtp, kWid, kSldf, kSldc, kSldn, kSldd };

// Every entry different, in numbers the tool writes back as they stand.
std::vector<std::string> StartingSettings() {
  std::vector<std::string> lines{"50", "50", "1"};
  for (int n = 1; n <= kEntries; ++n) {
    const std::string s = std::to_string(n);
    for (const std::string& v : {"\xE8\xA8\xAD\xE5\xAE\x9A " + s /* 設定 */, s, std::to_string(n * 2) + ".5",
                                 std::string("0"), std::string("0"), std::to_string(n % 2), std::to_string(n % 10),
                                 std::to_string(n % 5), std::string("-1"), std::string("0"), std::to_string(n % 7),
                                 std::string("0"), std::to_string(n * 1000)})
      lines.push_back(v);
  }
  return lines;
}

std::string SettingsBytes(const std::vector<std::string>& lines) {
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::string& l : lines) bytes += l + "\r\n";
  return bytes;
}

// A folder with korvel.exe and a settings file, removed afterwards.
class ToolFolder {
 public:
  ToolFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    static int count = 0;
    path_ = std::filesystem::path(temp) /
            (L"korvel driver " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count));
    std::filesystem::create_directories(path_);
    std::filesystem::copy_file(DriverFolder() + L"korvel.exe", path_ / L"korvel.exe");
    WriteBytes(Dat(), SettingsBytes(StartingSettings()));
  }
  ~ToolFolder() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path_, ec))
      SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(path_, ec);
  }
  ToolFolder(const ToolFolder&) = delete;
  ToolFolder& operator=(const ToolFolder&) = delete;

  std::filesystem::path Dat() const { return path_ / L"korvel.dat"; }
  std::filesystem::path operator/(const wchar_t* name) const { return path_ / name; }
  // Started from another folder, as the host starts it.
  std::wstring Command(const std::wstring& args = L"") const {
    return Quoted((path_ / L"korvel.exe").wstring()) + (args.empty() ? L"" : L" " + args);
  }
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().wstring());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

std::wstring OtherFolder() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return temp;
}

// Starts the tool's dialog and hands its controls to the test.
class DialogSession {
 public:
  explicit DialogSession(const ToolFolder& folder, const std::wstring& args = L"")
      : started_(folder.Command(args), OtherFolder()) {
    if (!started_.Error().empty()) {
      ADD_FAILURE() << started_.Error();
      return;
    }
    HWND form = started_.WaitForDialog();
    if (!form) {
      ADD_FAILURE() << "no settings dialog within " << kWindowWaitMs / 1000 << " s";
      return;
    }
    dialog_ = FindControls(form);
    if (!dialog_.tabs || dialog_.edits.size() != 5 || dialog_.combos.size() != 4 || !dialog_.ok || !dialog_.cancel) {
      ADD_FAILURE() << "the dialog lacks controls: " << dialog_.edits.size() << " boxes, " << dialog_.combos.size()
                    << " lists";
      dialog_.form = nullptr;
    }
  }
  bool Shown() const { return dialog_.form != nullptr; }
  const Dialog& dialog() const { return dialog_; }
  // A message box the dialog shows, or null after the bounded wait.
  HWND WaitForMessageBox() { return started_.WaitForMessageBox(kWindowWaitMs); }
  HWND WaitForWallKinds() { return started_.WaitForWallKinds(); }
  int WaitForExit() {
    int status = started_.WaitForExit();
    EXPECT_NE(status, -1) << "korvel.exe did not end within " << kExitWaitMs / 1000 << " s";
    return status;
  }

 private:
  Started started_;
  Dialog dialog_;
};

// To tab 3, a distance typed, a box ticked, a line colour picked: the
// changes a user makes on another preset before confirming or not.
void EditPresetThree(const Dialog& d) {
  Key(d.tabs, VK_RIGHT);
  Key(d.tabs, VK_RIGHT);
  ASSERT_EQ(SendMessageW(d.tabs, TCM_GETCURSEL, 0, 0), 2);
  ASSERT_EQ(TextOf(d.edits[0]), L"設定 3") << "the third preset is shown";
  TypeOver(d.edits[1], L"12.5");
  EXPECT_EQ(TextOf(d.edits[1]), L"12.5");
  HWND stopLines = d.CheckBox(L"留線");
  ASSERT_NE(stopLines, nullptr);
  Click(stopLines);
  EXPECT_EQ(SendMessageW(stopLines, BM_GETCHECK, 0, 0), BST_CHECKED);
  ASSERT_EQ(SendMessageW(d.combos[0], CB_GETCURSEL, 0, 0), 3);
  Key(d.combos[0], VK_DOWN);
  Key(d.combos[0], VK_DOWN);
  EXPECT_EQ(SendMessageW(d.combos[0], CB_GETCURSEL, 0, 0), 5);
}

std::vector<std::string> SettingsAfterEditingPresetThree() {
  std::vector<std::string> lines = StartingSettings();
  lines[2] = "3";
  lines[EntryLine(3, kDist1)] = "12.5";
  lines[EntryLine(3, kTome)] = "1";
  lines[EntryLine(3, kCol)] = "5";
  return lines;
}

TEST(RealDialog, EnterSavesExactlyTheChangesMadeOnAnotherPreset) {
  ToolFolder folder;
  {
    DialogSession run(folder);
    ASSERT_TRUE(run.Shown());
    EditPresetThree(run.dialog());
    PostKey(run.dialog().edits[1], VK_RETURN);
    EXPECT_EQ(run.WaitForExit(), 0);
  }
  const std::string saved = ReadBytes(folder.Dat());
  const std::vector<std::string> want = SettingsAfterEditingPresetThree();
  ASSERT_EQ(want.size(), 588u);
  EXPECT_EQ(saved, SettingsBytes(want));
  EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{L"korvel.dat", L"korvel.exe"}));
}

TEST(RealDialog, EscAndTheCloseBoxLeaveTheSettingsFileAsItWas) {
  struct Case {
    const char* name;
    void (*close)(const Dialog&);
  } cases[] = {
      {"Esc", [](const Dialog& d) { PostKey(d.edits[1], VK_ESCAPE); }},
      {"close box", [](const Dialog& d) { PostMessageW(d.form, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ToolFolder folder;
    const std::string before = ReadBytes(folder.Dat());
    {
      DialogSession run(folder);
      ASSERT_TRUE(run.Shown());
      EditPresetThree(run.dialog());
      k.close(run.dialog());
      EXPECT_EQ(run.WaitForExit(), 0);
    }
    EXPECT_EQ(ReadBytes(folder.Dat()), before);
    EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{L"korvel.dat", L"korvel.exe"}));
  }
}

// An item of a list in the dialog, as the user reads it. The system carries
// the text over from the dialog's process, as it does a window's text.
std::wstring ListItem(HWND list, int index) {
  std::wstring s(static_cast<size_t>(SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0)) + 1, L'\0');
  const LRESULT n = SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
  s.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return s;
}

// Ctrl+Tab and Ctrl+PageDown move to the next setting, Ctrl+Shift+Tab and
// Ctrl+PageUp to the one before, as in every tabbed dialog, and the list of
// settings follows; Enter then makes the setting moved to the current one
// (line 3 of the settings file).
TEST(RealDialog, CtrlTabThenEnterMakesTheNextSettingCurrent) {
  ToolFolder folder;
  {
    DialogSession run(folder);
    ASSERT_TRUE(run.Shown());
    const Dialog& d = run.dialog();
    ASSERT_EQ(SendMessageW(d.tabs, TCM_GETCURSEL, 0, 0), 0);
    const struct {
      const char* keys;
      WPARAM key;
      bool shift;
      int tab;
    } steps[] = {{"Ctrl+Tab", VK_TAB, false, 1},
                 {"Ctrl+PageDown", VK_NEXT, false, 2},
                 {"Ctrl+PageUp", VK_PRIOR, false, 1},
                 {"Ctrl+Shift+Tab", VK_TAB, true, 0},
                 {"Ctrl+Tab", VK_TAB, false, 1}};
    for (const auto& step : steps) {
      ASSERT_TRUE(PressCtrlKey(d, d.edits[1], step.key, step.shift)) << step.keys << " did not turn the page";
      EXPECT_EQ(SendMessageW(d.tabs, TCM_GETCURSEL, 0, 0), step.tab) << step.keys;
      EXPECT_EQ(SendMessageW(d.settingList, CB_GETCURSEL, 0, 0), step.tab) << step.keys;
      EXPECT_EQ(TextOf(d.edits[0]), L"設定 " + std::to_wstring(step.tab + 1)) << step.keys;
    }
    PostKey(d.edits[1], VK_RETURN);
    EXPECT_EQ(run.WaitForExit(), 0);
  }
  std::vector<std::string> want = StartingSettings();
  want[2] = "2";
  EXPECT_EQ(ReadBytes(folder.Dat()), SettingsBytes(want));
}

// A comment typed in a tab names its setting in the list at once.
TEST(RealDialog, ACommentTypedInATabAppearsInTheListOfSettings) {
  ToolFolder folder;
  const std::string before = ReadBytes(folder.Dat());
  {
    DialogSession run(folder);
    ASSERT_TRUE(run.Shown());
    const Dialog& d = run.dialog();
    ASSERT_NE(d.settingList, nullptr);
    EXPECT_EQ(SendMessageW(d.settingList, CB_GETCOUNT, 0, 0), kEntries);
    EXPECT_EQ(ListItem(d.settingList, 44), L"45  設定 45");
    EXPECT_EQ(ListItem(d.settingList, 0), L"1  設定 1");
    TypeOver(d.edits[0], L"外壁 150");
    EXPECT_EQ(ListItem(d.settingList, 0), L"1  外壁 150");
    EXPECT_EQ(TextOf(d.settingList), L"1  外壁 150");
    PostKey(d.edits[0], VK_ESCAPE);
    EXPECT_EQ(run.WaitForExit(), 0);
  }
  EXPECT_EQ(ReadBytes(folder.Dat()), before);
}

// Full-width digits typed into a distance are the number they show.
TEST(RealDialog, FullWidthDigitsTypedInADistanceAreStoredAsTheirNumber) {
  ToolFolder folder;
  {
    DialogSession run(folder);
    ASSERT_TRUE(run.Shown());
    const Dialog& d = run.dialog();
    TypeOver(d.edits[1], L"１５０");
    PostKey(d.edits[1], VK_RETURN);
    EXPECT_EQ(run.WaitForExit(), 0);
  }
  std::vector<std::string> want = StartingSettings();
  want[EntryLine(1, kDist1)] = "150";
  EXPECT_EQ(ReadBytes(folder.Dat()), SettingsBytes(want));
}

// A distance that is no number keeps the dialog open at OK, with a message
// that names the setting and the box; Esc then leaves the file as it was.
TEST(RealDialog, ADistanceThatIsNoNumberKeepsTheDialogOpenAtOk) {
  ToolFolder folder;
  const std::string before = ReadBytes(folder.Dat());
  {
    DialogSession run(folder);
    ASSERT_TRUE(run.Shown());
    const Dialog& d = run.dialog();
    TypeOver(d.edits[1], L"abc");
    PostKey(d.edits[1], VK_RETURN);
    HWND box = run.WaitForMessageBox();
    ASSERT_NE(box, nullptr) << "no message within " << kWindowWaitMs / 1000 << " s";
    const SeenMessage m = Inspect(box);
    EXPECT_EQ(m.title, L"Korvel");
    EXPECT_EQ(m.text.rfind(L"線設定 1 の「間隔１」に入力された「abc」は数値として読めません。", 0), 0u) << Narrow(m.text);
    EXPECT_TRUE(m.okOnly) << m.buttons << " buttons";
    ASSERT_TRUE(PressOk(box));
    EXPECT_TRUE(IsWindowVisible(d.form));
    EXPECT_EQ(TextOf(d.edits[1]), L"abc");
    EXPECT_EQ(ReadBytes(folder.Dat()), before);
    PostKey(d.edits[1], VK_ESCAPE);
    EXPECT_EQ(run.WaitForExit(), 0);
  }
  EXPECT_EQ(ReadBytes(folder.Dat()), before);
  EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{L"korvel.dat", L"korvel.exe"}));
}

// OK that cannot save: a message says so and why, in front of the dialog,
// which stays open with every edit; the old file stays whole. The user
// removes the cause and presses OK again, or cancels, and then the exit
// status says the settings were not saved.
void ExpectSaveRefusedThenEnd(DialogSession& run, const ToolFolder& folder, const wchar_t* reason,
                              const std::function<void()>& removeCause) {
  const std::string before = ReadBytes(folder.Dat());
  const Dialog& d = run.dialog();
  EditPresetThree(d);
  PostKey(d.edits[1], VK_RETURN);
  HWND box = run.WaitForMessageBox();
  ASSERT_NE(box, nullptr) << "no message within " << kWindowWaitMs / 1000 << " s";
  const SeenMessage m = Inspect(box);
  EXPECT_EQ(m.title, L"Korvel");
  EXPECT_EQ(m.text.rfind(L"設定を korvel.dat に保存できませんでした。", 0), 0u) << Narrow(m.text);
  EXPECT_NE(m.text.find(reason), std::wstring::npos) << Narrow(m.text);
  EXPECT_TRUE(m.okOnly) << m.buttons << " buttons";
  ASSERT_TRUE(PressOk(box));
  EXPECT_EQ(ReadBytes(folder.Dat()), before);
  // Still open on the setting being edited, the edits kept.
  EXPECT_TRUE(IsWindowVisible(d.form));
  EXPECT_EQ(SendMessageW(d.tabs, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(TextOf(d.edits[1]), L"12.5");
  EXPECT_EQ(SendMessageW(d.CheckBox(L"留線"), BM_GETCHECK, 0, 0), BST_CHECKED);
  if (!removeCause) {
    PostKey(d.edits[1], VK_ESCAPE);
    EXPECT_EQ(run.WaitForExit(), 1);
    EXPECT_EQ(ReadBytes(folder.Dat()), before);
    return;
  }
  removeCause();
  PostKey(d.edits[1], VK_RETURN);
  EXPECT_EQ(run.WaitForExit(), 0);
  EXPECT_EQ(ReadBytes(folder.Dat()), SettingsBytes(SettingsAfterEditingPresetThree()));
}

// A settings file held open by another program (an editor, a virus scanner)
// cannot be replaced.
TEST(RealDialog, SettingsHeldOpenByAnotherProgramAreNotSavedAndTheDialogStays) {
  for (const bool closedThenOk : {false, true}) {
    SCOPED_TRACE(closedThenOk ? "closed by the other program, then OK" : "then Esc");
    ToolFolder folder;
    HANDLE held = CreateFileW(folder.Dat().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
      DialogSession run(folder);
      ASSERT_TRUE(run.Shown());
      ExpectSaveRefusedThenEnd(run, folder, L"ほかのプログラムがファイルを開いています",
                               closedThenOk ? std::function<void()>([&] { CloseHandle(held); }) : nullptr);
    }
    if (!closedThenOk) CloseHandle(held);
    EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{L"korvel.dat", L"korvel.exe"}));
  }
}

// Whether this system refuses to write a file marked read-only. Wine running
// as root does not: it keeps the mark only as missing write permission,
// which root passes by (tests/failures/permissions.sh covers those cases
// natively, as an unprivileged user).
bool ReadOnlyMarkIsEnforced(const std::filesystem::path& dir) {
  const std::filesystem::path probe = dir / L"probe";
  WriteBytes(probe, "x");
  SetFileAttributesW(probe.c_str(), FILE_ATTRIBUTE_READONLY);
  HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  const bool enforced = h == INVALID_HANDLE_VALUE;
  if (!enforced) CloseHandle(h);
  SetFileAttributesW(probe.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(probe.c_str());
  return enforced;
}

TEST(RealDialog, ReadOnlySettingsAreNotSavedAndTheDialogStays) {
  ToolFolder folder;
  if (!ReadOnlyMarkIsEnforced(folder / L"")) {
    GTEST_SKIP() << "this system writes files marked read-only (Wine as root)";
  }
  SetFileAttributesW(folder.Dat().c_str(), FILE_ATTRIBUTE_READONLY);
  {
    DialogSession run(folder);
    ASSERT_TRUE(run.Shown());
    ExpectSaveRefusedThenEnd(run, folder, L"読み取り専用", nullptr);
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{L"korvel.dat", L"korvel.exe"}));
}

// ---- Layout at the window's DPI ----
int Scaled(int v, UINT dpi) { return MulDiv(v, static_cast<int>(dpi), kBaseDpi); }

RECT RectIn(HWND h, HWND parent) {
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Name(HWND h) { return Narrow(ClassOf(h) + L" \"" + TextOf(h) + L"\""); }

// The text's size in the dialog's font (Tahoma, 13 pixels at 96 DPI).
// The size of `text` in the dialog's font; broken into lines no wider than
// `wrapWidth` when one is given.
SIZE TextSize(const std::wstring& text, UINT dpi, bool prefix, int wrapWidth = 0) {
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontW(-Scaled(13, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                           L"Tahoma");
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, wrapWidth, 0};
  DrawTextW(dc, text.c_str(), -1, &r,
            DT_CALCRECT | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE) | (prefix ? 0 : DT_NOPREFIX));
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return {r.right - r.left, r.bottom - r.top};
}

// Controls that show a caption must show all of it.
void ExpectCaptionFits(HWND h, UINT dpi) {
  const std::wstring cls = ClassOf(h);
  const std::wstring text = TextOf(h);
  if (text.empty() || (cls != L"Static" && cls != L"Button")) return;
  const LONG style = static_cast<LONG>(GetWindowLongPtrW(h, GWL_STYLE));
  const bool checkBox = cls == L"Button" && (style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
  const bool pushButton = cls == L"Button" && !checkBox;
  SIZE text_size = TextSize(text, dpi, cls == L"Button");
  RECT r{};
  GetClientRect(h, &r);
  // A label two lines high or more breaks its text into lines as it can.
  if (cls == L"Static" && r.bottom >= 2 * text_size.cy) text_size = TextSize(text, dpi, false, r.right);
  int room = r.right;
  if (checkBox) room -= GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + Scaled(4, dpi);
  if (pushButton) room -= 2 * GetSystemMetrics(SM_CXEDGE) + Scaled(4, dpi);
  EXPECT_LE(text_size.cx, room) << Name(h) << " is cut off at the right";
  EXPECT_LE(text_size.cy, r.bottom) << Name(h) << " is cut off at the bottom";
}

// Every control inside its parent (a tab page's below the tab rows) and
// clear of its neighbours.
void ExpectLaidOutCleanly(const Dialog& d, UINT dpi) {
  RECT client{};
  GetClientRect(d.form, &client);
  EXPECT_EQ(client.right, Scaled(601, dpi));
  EXPECT_EQ(client.bottom, Scaled(440, dpi));
  RECT page{};
  GetClientRect(d.tabs, &page);
  SendWithRemote(d.tabs, TCM_ADJUSTRECT, FALSE, page);
  const std::pair<HWND, std::pair<RECT, const std::vector<HWND>*>> groups[] = {
      {d.form, {client, &d.formChildren}}, {d.tabs, {page, &d.pageChildren}}};
  for (const auto& [parent, area] : groups) {
    std::vector<std::pair<HWND, RECT>> placed;
    for (HWND h : *area.second) {
      RECT r = RectIn(h, parent);
      EXPECT_TRUE(Inside(r, area.first)) << Name(h) << " leaves its parent: " << r.left << "," << r.top << " - "
                                         << r.right << "," << r.bottom;
      for (const auto& [other, o] : placed) {
        RECT both{};
        EXPECT_FALSE(IntersectRect(&both, &r, &o)) << Name(h) << " overlaps " << Name(other);
      }
      placed.push_back({h, r});
      ExpectCaptionFits(h, dpi);
    }
  }
  EXPECT_EQ(d.pageChildren.size(), 26u);
  // The picture of the setting among them, laid out like the rest.
  EXPECT_EQ(std::count_if(d.pageChildren.begin(), d.pageChildren.end(),
                          [](HWND h) { return ClassOf(h) == L"KorvelPicture"; }),
            1);
  // Each tab shows its whole number.
  RECT tabsClient{};
  GetClientRect(d.tabs, &tabsClient);
  for (int i = 0; i < kEntries; ++i) {
    RECT item{};
    SendWithRemote(d.tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), item);
    const std::wstring caption = i < 9 ? std::wstring(1, static_cast<wchar_t>(L'１' + i)) : std::to_wstring(i + 1);
    EXPECT_LE(TextSize(caption, dpi, false).cx, item.right - item.left) << "tab " << i + 1;
    EXPECT_TRUE(Inside(item, RECT{0, 0, tabsClient.right, page.top + 1})) << "tab " << i + 1 << " leaves the tab rows";
  }
}

TEST(RealDialog, EveryControlFitsItsParentAndItsTextAtTheWindowsDpi) {
  ToolFolder folder;
  DialogSession run(folder);
  ASSERT_TRUE(run.Shown());
  const UINT dpi = GetDpiForWindow(run.dialog().form);
  std::printf("the dialog's DPI: %u\n", dpi);
  if (g_expectedDpi) {
    ASSERT_EQ(dpi, g_expectedDpi) << "the prefix's LogPixels did not reach the window";
  }
  ExpectLaidOutCleanly(run.dialog(), dpi);
  // The note beside the picture follows 図寸指定, and either way it fits.
  HWND paperSizes = run.dialog().CheckBox(L"図寸指定の場合はチェック");
  ASSERT_NE(paperSizes, nullptr);
  const std::vector<HWND>& onPage = run.dialog().pageChildren;
  std::vector<std::wstring> notes;
  for (int click = 0; click < 2; ++click) {
    Click(paperSizes);
    for (HWND h : onPage) {
      ExpectCaptionFits(h, dpi);
      const std::wstring text = TextOf(h);
      if (text.starts_with(L"図寸：") || text.starts_with(L"実寸：")) notes.push_back(text.substr(0, 3));
    }
  }
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NE(notes[0], notes[1]);
  PostKey(run.dialog().form, VK_ESCAPE);
  EXPECT_EQ(run.WaitForExit(), 0);
}

// The title says which version runs, as the file's properties do.
TEST(RealDialog, TheTitleCarriesTheVersion) {
  ToolFolder folder;
  DialogSession run(folder);
  ASSERT_TRUE(run.Shown());
  EXPECT_EQ(Narrow(TextOf(run.dialog().form)), std::string("Korvel ") + KORVEL_VERSION);
  PostKey(run.dialog().form, VK_ESCAPE);
  EXPECT_EQ(run.WaitForExit(), 0);
}

// A position saved on a screen that is gone (or larger) must not put the
// dialog out of reach.
TEST(RealDialog, APositionOffEveryScreenIsBroughtIntoTheNearestWorkArea) {
  const std::pair<const char*, const char*> positions[] = {{"5000", "4000"}, {"-3000", "-2000"}, {"900", "30"}};
  for (const auto& [x, y] : positions) {
    SCOPED_TRACE(std::string(x) + ", " + y);
    ToolFolder folder;
    std::vector<std::string> lines = StartingSettings();
    lines[0] = x;
    lines[1] = y;
    WriteBytes(folder.Dat(), SettingsBytes(lines));
    DialogSession run(folder);
    ASSERT_TRUE(run.Shown());
    RECT frame{};
    GetWindowRect(run.dialog().form, &frame);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(run.dialog().form, MONITOR_DEFAULTTONEAREST), &info);
    EXPECT_TRUE(Inside(frame, info.rcWork)) << frame.left << "," << frame.top << " - " << frame.right << ","
                                            << frame.bottom;
    PostKey(run.dialog().form, VK_ESCAPE);
    EXPECT_EQ(run.WaitForExit(), 0);
  }
}

// ---- The dialog of the wall-kind table ----
// Its controls as the user meets them: the key's list, the notes under it,
// then a caption and a list per value of the key (the rows of values the
// key lacks are hidden).
struct WallKinds {
  HWND form = nullptr;
  HWND key = nullptr;
  // What the key does, what no wall and erase do, that OK saves at once,
  // and where the file did not read.
  HWND keyNote = nullptr, targetNote = nullptr, saveNote = nullptr, problem = nullptr;
  std::vector<HWND> names, targets;  // by value
  std::vector<HWND> children;
};

WallKinds FindWallKinds(HWND form) {
  WallKinds w;
  w.form = form;
  std::vector<HWND> captions;
  for (HWND h = GetWindow(form, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    w.children.push_back(h);
    if (ClassOf(h) == L"ComboBox") {
      if (w.key) {
        w.targets.push_back(h);
      } else {
        w.key = h;
      }
    }
    if (ClassOf(h) == L"Static") captions.push_back(h);
  }
  // The key's caption and the four notes under it come first.
  if (captions.size() > 5) {
    w.keyNote = captions[1], w.targetNote = captions[2], w.saveNote = captions[3], w.problem = captions[4];
    w.names.assign(captions.begin() + 5, captions.end());
  }
  return w;
}

int VisibleRows(const WallKinds& w) {
  int rows = 0;
  for (HWND h : w.targets) rows += IsWindowVisible(h) ? 1 : 0;
  return rows;
}

// Opens the table from the settings dialog, with Alt+W or a click on its
// button, and hands its controls over; null controls after a failure.
WallKinds OpenWallKinds(DialogSession& run, bool altLetter) {
  const Dialog& d = run.dialog();
  HWND button = nullptr;
  for (HWND h : d.formChildren)
    if (ClassOf(h) == L"Button" && TextOf(h).rfind(L"範囲作図の壁種", 0) == 0) button = h;
  EXPECT_NE(button, nullptr) << "the settings dialog has no button 範囲作図の壁種";
  if (!button) return {};
  // Posted: the dialog runs until it ends, inside the click.
  if (altLetter) {
    PostMessageW(d.edits[1], WM_SYSCHAR, L'w', (1 << 29) | 1);
  } else {
    PostMessageW(button, BM_CLICK, 0, 0);
  }
  HWND form = run.WaitForWallKinds();
  EXPECT_NE(form, nullptr) << "no dialog of the wall-kind table within " << kWindowWaitMs / 1000 << " s";
  if (!form) return {};
  WallKinds w = FindWallKinds(form);
  EXPECT_EQ(w.targets.size(), 16u);
  EXPECT_EQ(w.names.size(), 16u);
  // In front of the settings dialog, which takes no input meanwhile.
  EXPECT_EQ(GetWindow(form, GW_OWNER), d.form);
  EXPECT_FALSE(IsWindowEnabled(d.form));
  if (w.targets.size() != 16 || w.names.size() != 16) w.form = nullptr;
  return w;
}

// Waits for the table's dialog to go; the settings dialog takes input again.
void ExpectWallKindsGone(const WallKinds& w, const Dialog& d) {
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(w.form) || !IsWindowVisible(w.form); }))
      << "the dialog of the wall-kind table did not end within " << kWindowWaitMs / 1000 << " s";
  EXPECT_TRUE(IsWindowEnabled(d.form));
}

std::string TableBytes(const std::vector<std::string>& lines) { return SettingsBytes(lines); }

// The lists offer first what is no setting (current, no wall, erase), then
// the settings; a line says that OK saves at once. The user picks the key
// and a target for some values, and Enter writes the whole table; the
// settings dialog stays open, and its Esc then leaves the settings file as
// it was and the table as written.
TEST(WallKinds, EnterWritesTheTablePickedByteForByte) {
  ToolFolder folder;
  const std::string settings = ReadBytes(folder.Dat());
  {
    DialogSession run(folder);
    ASSERT_TRUE(run.Shown());
    const WallKinds w = OpenWallKinds(run, true);
    ASSERT_TRUE(w.form);
    EXPECT_EQ(SendMessageW(w.key, CB_GETCURSEL, 0, 0), 0) << "no file: しない";
    EXPECT_EQ(VisibleRows(w), 0);
    EXPECT_EQ(TextOf(w.keyNote), L"範囲選択したすべての線・円弧・円を、現在の設定で壁にします。");
    EXPECT_TRUE(IsWindowVisible(w.saveNote));
    EXPECT_EQ(TextOf(w.saveNote), L"ＯＫを押すと、すぐに korvel.wal に保存します。");
    EXPECT_FALSE(IsWindowVisible(w.problem));
    Key(w.key, VK_DOWN);
    EXPECT_EQ(TextOf(w.key), L"線色");
    ASSERT_EQ(VisibleRows(w), 10);
    EXPECT_TRUE(IsWindowVisible(w.targetNote));
    EXPECT_EQ(TextOf(w.names[0]), L"線色1");
    EXPECT_EQ(TextOf(w.names[8]), L"補助線色");
    EXPECT_EQ(SendMessageW(w.targets[0], CB_GETCOUNT, 0, 0), 48);
    EXPECT_EQ(ListItem(w.targets[0], 0), L"現在の設定");
    EXPECT_EQ(ListItem(w.targets[0], 1), L"壁にしない");
    EXPECT_EQ(ListItem(w.targets[0], 2), L"消す（前に描いた壁）");
    EXPECT_EQ(ListItem(w.targets[0], 3), L"1 設定 1");
    EXPECT_EQ(ListItem(w.targets[0], 47), L"45 設定 45");
    for (int i = 0; i < 4; ++i) Key(w.targets[0], VK_DOWN);
    for (int i = 0; i < 3; ++i) Key(w.targets[1], VK_DOWN);
    Key(w.targets[4], VK_DOWN);
    Key(w.targets[4], VK_DOWN);
    Key(w.targets[8], VK_END);
    Key(w.targets[9], VK_DOWN);
    EXPECT_EQ(TextOf(w.targets[0]), L"2 設定 2");
    EXPECT_EQ(TextOf(w.targets[4]), L"消す（前に描いた壁）");
    EXPECT_EQ(TextOf(w.targets[9]), L"壁にしない");
    PostKey(w.targets[9], VK_RETURN);
    ExpectWallKindsGone(w, run.dialog());
    EXPECT_EQ(ReadBytes(folder / L"korvel.wal"),
              TableBytes({"key=colour", "1=2", "2=1", "3=current", "4=current", "5=erase", "6=current", "7=current",
                          "8=current", "9=45", "other=skip"}));
    PostKey(run.dialog().edits[1], VK_ESCAPE);
    EXPECT_EQ(run.WaitForExit(), 0);
  }
  EXPECT_EQ(ReadBytes(folder.Dat()), settings);
  EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{L"korvel.dat", L"korvel.exe", L"korvel.wal"}));
}

// The dialog opens on the table in the file; Esc and the close box leave
// the file as it was, or leave it missing, whatever was picked.
TEST(WallKinds, EscAndTheCloseBoxLeaveTheTableAsItWas) {
  // Not as the tool writes it: any save would show.
  const std::string byHand = "key = layer\nb=skip\n";
  struct Case {
    const char* name;
    bool file;
    void (*close)(const WallKinds&);
  } cases[] = {
      {"Esc", true, [](const WallKinds& w) { PostKey(w.targets[0], VK_ESCAPE); }},
      {"close box", true, [](const WallKinds& w) { PostMessageW(w.form, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"Esc, no file", false, [](const WallKinds& w) { PostKey(w.key, VK_ESCAPE); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ToolFolder folder;
    if (k.file) WriteBytes(folder / L"korvel.wal", byHand);
    const std::string settings = ReadBytes(folder.Dat());
    const std::vector<std::wstring> names = folder.Names();
    {
      DialogSession run(folder);
      ASSERT_TRUE(run.Shown());
      const WallKinds w = OpenWallKinds(run, false);
      ASSERT_TRUE(w.form);
      if (k.file) {
        EXPECT_EQ(TextOf(w.key), L"レイヤ");
        ASSERT_EQ(VisibleRows(w), 16);
        EXPECT_EQ(TextOf(w.names[11]), L"レイヤ B");
        EXPECT_EQ(TextOf(w.targets[11]), L"壁にしない");
        EXPECT_EQ(TextOf(w.targets[10]), L"現在の設定");
        Key(w.key, VK_UP);
      } else {
        Key(w.key, VK_DOWN);
      }
      ASSERT_EQ(VisibleRows(w), 10);
      Key(w.targets[0], VK_DOWN);
      k.close(w);
      ExpectWallKindsGone(w, run.dialog());
      PostKey(run.dialog().edits[1], VK_ESCAPE);
      EXPECT_EQ(run.WaitForExit(), 0);
    }
    EXPECT_EQ(folder.Names(), names);
    if (k.file) {
      EXPECT_EQ(ReadBytes(folder / L"korvel.wal"), byHand);
    }
    EXPECT_EQ(ReadBytes(folder.Dat()), settings);
  }
}

// The control with the keyboard focus in the window's thread.
HWND FocusIn(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// The Tab key goes from the key down the lists of the values shown, then to
// OK and Cancel and round again, past the hidden rows; Alt+N is Cancel.
TEST(WallKinds, TabVisitsTheKeyTheListsShownOkAndCancelAndAltNCancels) {
  ToolFolder folder;
  const std::string table = TableBytes({"key=colour", "1=3"});
  WriteBytes(folder / L"korvel.wal", table);
  DialogSession run(folder);
  ASSERT_TRUE(run.Shown());
  const WallKinds w = OpenWallKinds(run, false);
  ASSERT_TRUE(w.form);
  ASSERT_EQ(VisibleRows(w), 10);
  std::vector<HWND> want{w.key};
  want.insert(want.end(), w.targets.begin(), w.targets.begin() + 10);
  want.push_back(GetDlgItem(w.form, IDOK));
  want.push_back(GetDlgItem(w.form, IDCANCEL));
  want.push_back(w.key);
  ASSERT_TRUE(WaitUntil([&] { return FocusIn(w.form) == w.key; })) << "the key's list does not take the focus first";
  for (size_t i = 1; i < want.size(); ++i) {
    PostKey(want[i - 1], VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusIn(w.form) == want[i]; }))
        << "Tab " << i << " went to " << Name(FocusIn(w.form)) << ", not " << Name(want[i]);
  }
  Key(w.targets[0], VK_DOWN);
  PostMessageW(w.targets[0], WM_SYSCHAR, L'n', (1 << 29) | 1);
  ExpectWallKindsGone(w, run.dialog());
  PostKey(run.dialog().edits[1], VK_ESCAPE);
  EXPECT_EQ(run.WaitForExit(), 0);
  EXPECT_EQ(ReadBytes(folder / L"korvel.wal"), table);
}

// The window `height` pixels high at 96 DPI, every control shown inside it,
// clear of the others, its caption whole.
void ExpectWallKindsLaidOut(const WallKinds& w, UINT dpi, int height) {
  RECT client{};
  GetClientRect(w.form, &client);
  EXPECT_EQ(client.right, Scaled(576, dpi));
  EXPECT_EQ(client.bottom, Scaled(height, dpi));
  std::vector<std::pair<HWND, RECT>> placed;
  for (HWND h : w.children) {
    if (!IsWindowVisible(h)) continue;
    const RECT r = RectIn(h, w.form);
    EXPECT_TRUE(Inside(r, client)) << Name(h) << " leaves the window: " << r.left << "," << r.top << " - " << r.right
                                   << "," << r.bottom;
    for (const auto& [other, o] : placed) {
      RECT both{};
      EXPECT_FALSE(IntersectRect(&both, &r, &o)) << Name(h) << " overlaps " << Name(other);
    }
    placed.push_back({h, r});
    ExpectCaptionFits(h, dpi);
  }
}

// A table that does not read opens on the lines that do, with a note that
// names the line, laid out as cleanly; Enter writes the table whole again.
TEST(WallKinds, ATableThatDoesNotReadSaysWhereAndEnterRewritesIt) {
  ToolFolder folder;
  WriteBytes(folder / L"korvel.wal", "key=colour\r\n1=3\r\n2=46\r\n3=erase\r\n");
  DialogSession run(folder);
  ASSERT_TRUE(run.Shown());
  const WallKinds w = OpenWallKinds(run, false);
  ASSERT_TRUE(w.form);
  EXPECT_TRUE(IsWindowVisible(w.problem));
  EXPECT_EQ(TextOf(w.problem),
            L"korvel.wal の 3 行目「2=46」が読めないため、読めた行だけを表示しています。ＯＫで、この表に書き直します。");
  EXPECT_EQ(TextOf(w.targets[0]), L"3 設定 3");
  EXPECT_EQ(TextOf(w.targets[1]), L"現在の設定");
  EXPECT_EQ(TextOf(w.targets[2]), L"消す（前に描いた壁）");
  ExpectWallKindsLaidOut(w, GetDpiForWindow(w.form), 378);
  PostKey(w.targets[0], VK_RETURN);
  ExpectWallKindsGone(w, run.dialog());
  EXPECT_EQ(ReadBytes(folder / L"korvel.wal"),
            TableBytes({"key=colour", "1=3", "2=current", "3=erase", "4=current", "5=current", "6=current", "7=current",
                        "8=current", "9=current", "other=current"}));
  PostKey(run.dialog().edits[1], VK_ESCAPE);
  EXPECT_EQ(run.WaitForExit(), 0);
}

// Every key's rows inside the window, clear of each other, their captions
// whole, at the window's DPI.
TEST(WallKinds, EveryControlFitsItsParentAndItsTextAtTheWindowsDpiForEveryKey) {
  ToolFolder folder;
  DialogSession run(folder);
  ASSERT_TRUE(run.Shown());
  const WallKinds w = OpenWallKinds(run, false);
  ASSERT_TRUE(w.form);
  const UINT dpi = GetDpiForWindow(w.form);
  std::printf("the dialog's DPI: %u\n", dpi);
  if (g_expectedDpi) {
    ASSERT_EQ(dpi, g_expectedDpi) << "the prefix's LogPixels did not reach the window";
  }
  // しない has no rows, and the window ends under its notes.
  const int rows[] = {0, 10, 10, 16};
  const int heights[] = {118, 342, 342, 342};
  for (int key = 0; key < 4; ++key) {
    SCOPED_TRACE(Narrow(TextOf(w.key)));
    if (key) Key(w.key, VK_DOWN);
    ASSERT_EQ(SendMessageW(w.key, CB_GETCURSEL, 0, 0), key);
    EXPECT_EQ(VisibleRows(w), rows[key]);
    if (key == 3) {
      const std::wstring note = TextOf(w.keyNote);
      EXPECT_NE(note.find(L"レイヤグループは見ません"), std::wstring::npos) << Narrow(note);
    }
    ExpectWallKindsLaidOut(w, dpi, heights[key]);
  }
  PostKey(w.key, VK_ESCAPE);
  ExpectWallKindsGone(w, run.dialog());
  PostKey(run.dialog().edits[1], VK_ESCAPE);
  EXPECT_EQ(run.WaitForExit(), 0);
}

// ---- Headless runs ----
const char kExchange[] = "lg1\r\nly2\r\nhp2 0 0\r\nhp3 10 0\r\n0 0 10 0\r\n";

// The messages of a run that draws nothing, as the user reads them.
const wchar_t kNoExchangeFile[] =
    L"CAD から渡されるファイル（JWC_TEMP.TXT）がないため、何もしませんでした。\n"
    L"BAT ファイルはエクスプローラーからではなく、CAD の外部変形から実行してください。";
const wchar_t kNoRememberedLine[] = L"前回の基準線がありません。\n先に KORVEL1 で線を指示してください。";
const wchar_t kNoCentreLine[] =
    L"選択したものの中に壁の中心線（線・円弧・円）がないため、作図しませんでした。\n"
    L"中心線を含めて範囲選択してください。";
const wchar_t kAnswerNotWritten[] =
    L"作図結果を JWC_TEMP.TXT に書き込めなかったため、作図しませんでした。\n"
    L"korvel.exe のフォルダに書き込めるか、ディスクに空きがあるかを確かめてください。";

// Starts the tool as the host does, answers each message box with OK and
// waits for the end.
Answered RunHeadless(const ToolFolder& folder, const wchar_t* arg = L"1") {
  Started run(folder.Command(arg), OtherFolder());
  EXPECT_EQ(run.Error(), "");
  Answered out = AnswerMessages(run);
  EXPECT_NE(out.status, -1) << "korvel.exe " << Narrow(arg) << " did not end within " << kExitWaitMs / 1000 << " s";
  return out;
}

std::vector<std::wstring> Texts(const Answered& run) {
  std::vector<std::wstring> texts;
  for (const SeenMessage& m : run.messages) texts.push_back(m.text);
  return texts;
}

// Every file of the folder, by name, with its bytes.
std::map<std::wstring, std::string> Contents(const ToolFolder& folder) {
  std::map<std::wstring, std::string> files;
  for (const std::wstring& name : folder.Names()) files[name] = ReadBytes(folder / name.c_str());
  return files;
}

// Nothing to draw: one warning in front of the host, titled "Korvel", with
// OK alone; afterwards every file is byte for byte what it was, so the host
// draws nothing and the remembered line is kept.
TEST(HeadlessMessages, NothingToDrawShowsOneMessageAndLeavesEveryFileAsItWas) {
  const std::string remembered = "\xEF\xBB\xBF" "0\r\n5\r\n10\r\n5\r\n";
  const struct Case {
    const char* name;
    const wchar_t* arg;
    std::vector<std::pair<const wchar_t*, std::string>> files;
    const wchar_t* text;
  } cases[] = {
      {"1 without an exchange file", L"1", {{L"korvel.pre", remembered}}, kNoExchangeFile},
      {"3 without an exchange file", L"3", {}, kNoExchangeFile},
      {"2 without a previous-run file", L"2", {{L"JWC_TEMP.TXT", kExchange}}, kNoRememberedLine},
      {"2 along a line of no length", L"2",
       {{L"JWC_TEMP.TXT", kExchange}, {L"korvel.pre", "\xEF\xBB\xBF" "5\r\n5\r\n5\r\n5\r\n"}}, kNoRememberedLine},
      {"3 on a text alone", L"3", {{L"JWC_TEMP.TXT", "lg0\r\nly0\r\nch 0 0 1 0 \"a\r\n"}}, kNoCentreLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolFolder folder;
    for (const auto& [name, bytes] : c.files) WriteBytes(folder / name, bytes);
    const auto before = Contents(folder);
    const Answered run = RunHeadless(folder, c.arg);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.messages.size(), 1u);
    const SeenMessage& m = run.messages[0];
    EXPECT_EQ(m.title, L"Korvel");
    EXPECT_EQ(m.text, c.text);
    EXPECT_TRUE(m.okOnly) << m.buttons << " buttons";
    EXPECT_TRUE(m.icon) << "the run drew nothing: the box shows the warning icon";
    if (UnderWine() && !m.warning) {
      // Wine loads the system's icons anew in each process: the handle the
      // box shows is not the one this process gets for the same icon.
      std::printf("not checked under Wine, whose system icons are not shared between processes: that the icon is "
                  "the warning one\n");
    } else {
      EXPECT_TRUE(m.warning) << "the run drew nothing: a warning, not a note";
    }
    if (UnderWine() && !m.topmost) {
      // Wine's message box leaves MB_TOPMOST out; it does come to the front.
      std::printf("not checked under Wine, which never keeps a message box topmost: that it stays in front\n");
      EXPECT_TRUE(m.foreground) << "the message must come in front of the host's window";
    } else {
      EXPECT_TRUE(m.topmost) << "the message must stay in front of the host's window";
    }
    EXPECT_EQ(Contents(folder), before);
  }
}

TEST(HeadlessMessages, RunsThatDrawShowNone) {
  const struct Case {
    const wchar_t* arg;
    std::vector<std::pair<const wchar_t*, std::string>> files;
  } cases[] = {
      {L"1", {{L"JWC_TEMP.TXT", kExchange}}},
      {L"2", {{L"JWC_TEMP.TXT", kExchange}, {L"korvel.pre", "0\r\n5\r\n10\r\n5\r\n"}}},
      {L"3", {{L"JWC_TEMP.TXT", kExchange}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.arg));
    ToolFolder folder;
    for (const auto& [name, bytes] : c.files) WriteBytes(folder / name, bytes);
    const Answered run = RunHeadless(folder, c.arg);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Texts(run), std::vector<std::wstring>{});
    EXPECT_EQ(ReadBytes(folder / L"JWC_TEMP.TXT").substr(0, 10), "lg1\r\nly2\r\n");
  }
}

// The exchange file held open by another program (a virus scanner, an
// editor) cannot be written over. The message says so; the file is deleted
// where the other program lets it be, so the host never carries out its own
// input as an answer, and stays as the host wrote it where not.
TEST(HeadlessMessages, AnAnswerThatCannotBeWrittenSaysSo) {
  for (const bool deletable : {true, false}) {
    SCOPED_TRACE(deletable ? "deletable" : "not deletable");
    ToolFolder folder;
    const std::filesystem::path exchange = folder / L"JWC_TEMP.TXT";
    WriteBytes(exchange, kExchange);
    HANDLE held = CreateFileW(exchange.c_str(), GENERIC_READ, FILE_SHARE_READ | (deletable ? FILE_SHARE_DELETE : 0),
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const Answered run = RunHeadless(folder);
    CloseHandle(held);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Texts(run), std::vector<std::wstring>{kAnswerNotWritten});
    if (deletable) {
      EXPECT_FALSE(std::filesystem::exists(exchange));
    } else {
      EXPECT_EQ(ReadBytes(exchange), kExchange);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / L"korvel.pre")) << "the reference line is remembered all the same";
  }
}

// ---- Headless runs on files and folders the tool may not write ----
// The host must find either its own file or a whole answer, never a part.
TEST(HeadlessFailures, AReadOnlyExchangeFileStaysAsTheHostWroteIt) {
  ToolFolder folder;
  if (!ReadOnlyMarkIsEnforced(folder / L"")) {
    GTEST_SKIP() << "this system writes files marked read-only (Wine as root); "
                    "tests/failures/permissions.sh covers it natively";
  }
  WriteBytes(folder / L"JWC_TEMP.TXT", kExchange);
  SetFileAttributesW((folder / L"JWC_TEMP.TXT").c_str(), FILE_ATTRIBUTE_READONLY);
  const Answered run = RunHeadless(folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Texts(run), std::vector<std::wstring>{kAnswerNotWritten});
  EXPECT_EQ(ReadBytes(folder / L"JWC_TEMP.TXT"), kExchange);
  EXPECT_EQ(folder.Names(),
            (std::vector<std::wstring>{L"JWC_TEMP.TXT", L"korvel.dat", L"korvel.exe", L"korvel.pre"}));
}

// Windows lets every program write into a folder marked read-only (the mark
// only tells Explorer to look for a customised folder), and so must the tool.
// A folder whose permissions forbid writing cannot be made here: Wine does
// not enforce Windows permissions, and runs as root (permissions.sh covers it).
TEST(HeadlessFailures, AFolderMarkedReadOnlyStillGetsTheAnswer) {
  ToolFolder folder;
  WriteBytes(folder / L"JWC_TEMP.TXT", kExchange);
  const std::wstring dir = (folder / L"").wstring();
  SetFileAttributesW(dir.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY);
  const Answered run = RunHeadless(folder);
  SetFileAttributesW(dir.c_str(), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Texts(run), std::vector<std::wstring>{});
  EXPECT_EQ(ReadBytes(folder / L"JWC_TEMP.TXT").substr(0, 10), "lg1\r\nly2\r\n");
  EXPECT_EQ(folder.Names(),
            (std::vector<std::wstring>{L"JWC_TEMP.TXT", L"korvel.dat", L"korvel.exe", L"korvel.pre"}));
}

// A previous-run file held open cannot be replaced: the old reference line
// stays whole, and the answer is written all the same.
TEST(HeadlessFailures, APreviousRunFileThatCannotBeReplacedKeepsTheOldLine) {
  ToolFolder folder;
  WriteBytes(folder / L"JWC_TEMP.TXT", kExchange);
  const std::string old = "\xEF\xBB\xBF" "1\r\n2\r\n3\r\n4\r\n";
  WriteBytes(folder / L"korvel.pre", old);
  HANDLE held =
      CreateFileW((folder / L"korvel.pre").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const Answered run = RunHeadless(folder);
  CloseHandle(held);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Texts(run), std::vector<std::wstring>{});
  EXPECT_EQ(ReadBytes(folder / L"korvel.pre"), old);
  EXPECT_EQ(ReadBytes(folder / L"JWC_TEMP.TXT").substr(0, 5), "lg1\r\n");
  EXPECT_EQ(folder.Names(),
            (std::vector<std::wstring>{L"JWC_TEMP.TXT", L"korvel.dat", L"korvel.exe", L"korvel.pre"}));
}

// ---- --close-dialog and --answer-messages: for the golden runs and the batch files ----
std::wstring CommandLine(int argc, wchar_t** argv) {
  std::wstring line;
  for (int i = 0; i < argc; ++i) line += (i ? L" " : L"") + Quoted(argv[i]);
  return line;
}

int CloseDialog(const std::wstring& how, int argc, wchar_t** argv) {
  const std::wstring line = CommandLine(argc, argv);
  Started run(line, L"");
  if (!run.Error().empty()) {
    std::fprintf(stderr, "korvel_driver: %s\n", run.Error().c_str());
    return 2;
  }
  HWND form = run.WaitForDialog();
  if (!form) {
    std::fprintf(stderr, "korvel_driver: no settings dialog within %lu s of starting %s\n", kWindowWaitMs / 1000,
                 Narrow(line).c_str());
    return 2;
  }
  if (how == L"esc") {
    PostKey(form, VK_ESCAPE);
  } else if (how == L"ok") {
    HWND ok = GetDlgItem(form, IDOK);
    PostMessageW(form, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  } else {
    PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  int status = run.WaitForExit();
  if (status == -1) {
    std::fprintf(stderr, "korvel_driver: the dialog did not end within %lu s\n", kExitWaitMs / 1000);
    return 2;
  }
  std::printf("korvel_driver: the settings dialog was shown and closed (%s); exit status %d\n", Narrow(how).c_str(),
              status);
  return status;
}

int ShowWallKinds(int argc, wchar_t** argv) {
  const std::wstring line = CommandLine(argc, argv);
  Started run(line, L"");
  if (!run.Error().empty()) {
    std::fprintf(stderr, "korvel_driver: %s\n", run.Error().c_str());
    return 2;
  }
  HWND form = run.WaitForDialog();
  HWND button = nullptr;
  for (HWND h = form ? GetWindow(form, GW_CHILD) : nullptr; h; h = GetWindow(h, GW_HWNDNEXT))
    if (ClassOf(h) == L"Button" && TextOf(h).rfind(L"範囲作図の壁種", 0) == 0) button = h;
  if (!button) {
    std::fprintf(stderr, "korvel_driver: no settings dialog with its button 範囲作図の壁種 within %lu s of starting %s\n",
                 kWindowWaitMs / 1000, Narrow(line).c_str());
    return 2;
  }
  PostMessageW(button, BM_CLICK, 0, 0);
  HWND wallKinds = run.WaitForWallKinds();
  if (!wallKinds) {
    std::fprintf(stderr, "korvel_driver: no dialog of the wall-kind table within %lu s\n", kWindowWaitMs / 1000);
    return 2;
  }
  RECT r{};
  GetWindowRect(wallKinds, &r);
  std::printf("korvel_driver: wall kinds: %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  std::fflush(stdout);
  // Left open for whoever looks at it: the program is ended by its user.
  while (run.WaitForExit() == -1) {
  }
  return 0;
}

int AnswerMessagesOf(int argc, wchar_t** argv) {
  const std::wstring line = CommandLine(argc, argv);
  Started run(line, L"");
  if (!run.Error().empty()) {
    std::fprintf(stderr, "korvel_driver: %s\n", run.Error().c_str());
    return 2;
  }
  const Answered answered = AnswerMessages(run);
  bool strange = false;
  for (const SeenMessage& m : answered.messages) {
    // One line a message, its own line breaks written as \n.
    std::string text = Narrow(m.text);
    for (size_t at = 0; (at = text.find_first_of("\r\n", at)) != std::string::npos;) {
      const size_t length = text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
      text.replace(at, length, "\\n");
      at += 2;
    }
    std::printf("korvel_driver: message: %s\n", text.c_str());
    if (m.title != L"Korvel" || !m.okOnly) {
      std::fprintf(stderr, "korvel_driver: a message box titled \"%s\" with %d buttons, not the tool's\n",
                   Narrow(m.title).c_str(), m.buttons);
      strange = true;
    }
  }
  std::fflush(stdout);
  if (answered.status == -1) {
    std::fprintf(stderr, "korvel_driver: %s did not end within %lu s\n", Narrow(line).c_str(), kExitWaitMs / 1000);
    return 2;
  }
  return strange ? 3 : answered.status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc > 1 && std::wstring(argv[1]).rfind(L"--close-dialog=", 0) == 0) {
    const std::wstring how = std::wstring(argv[1]).substr(15);
    if ((how != L"esc" && how != L"close-box" && how != L"ok") || argc < 4 || std::wstring(argv[2]) != L"--") {
      std::fprintf(stderr, "usage: korvel_driver --close-dialog=esc|close-box|ok -- PROGRAM [ARGUMENT...]\n");
      return 2;
    }
    return CloseDialog(how, argc - 3, argv + 3);
  }
  if (argc > 1 && std::wstring(argv[1]) == L"--show-wall-kinds") {
    if (argc < 4 || std::wstring(argv[2]) != L"--") {
      std::fprintf(stderr, "usage: korvel_driver --show-wall-kinds -- PROGRAM [ARGUMENT...]\n");
      return 2;
    }
    return ShowWallKinds(argc - 3, argv + 3);
  }
  if (argc > 1 && std::wstring(argv[1]) == L"--answer-messages") {
    if (argc < 4 || std::wstring(argv[2]) != L"--") {
      std::fprintf(stderr, "usage: korvel_driver --answer-messages -- PROGRAM [ARGUMENT...]\n");
      return 2;
    }
    return AnswerMessagesOf(argc - 3, argv + 3);
  }
  std::vector<wchar_t*> rest;
  for (int i = 0; i < argc; ++i) {
    std::wstring a = argv[i];
    if (a.rfind(L"--expect-dpi=", 0) == 0) {
      g_expectedDpi = static_cast<UINT>(std::stoul(a.substr(13)));
    } else {
      rest.push_back(argv[i]);
    }
  }
  int n = static_cast<int>(rest.size());
  ::testing::InitGoogleTest(&n, rest.data());
  return RUN_ALL_TESTS();
}
