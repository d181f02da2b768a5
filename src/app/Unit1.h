// The two-line tool: the main form with its 45 line settings, the run modes,
// the construction and the settings dialog.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Messages.h"
#include "exchange/JwwGaibu.h"
#include "util/Text.h"

// One line setting: one tab of the settings dialog.
struct TLineTable {
  String Comment;
  double dist1 = 0;
  double dist2 = 0;
  double dist3 = 0;
  bool tome = false;
  bool zusu = false;
  int32_t col = 0;
  int32_t ltp = 0;
  int32_t wid = -1;
  bool sldf = false;
  int32_t sldc = 0;
  bool sldn = false;
  int32_t sldd = 0;
};

struct TDialogControls;  // the dialog's widgets (app/DialogControls.h)

class TForm1 {
 public:
  // exePath: the executable's full path; its folder holds every file of a run.
  explicit TForm1(String exePath);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // ---- Data (line settings and the run) ----
  String ExeDir;
  String DatFile;
  bool OKflag = false;
  int32_t Fmx = 50;
  int32_t Fmy = 50;
  int32_t LinN = 1;
  std::array<TLineTable, 46> LinTbl{};  // entries 1..45; entry 0 unused
  TJwwEntLine LineData{};
  std::unique_ptr<TJGdata> JG;

  // ---- Start-up and run modes (Run.cpp) ----
  // Runs a whole start: args are the command-line arguments after the program
  // name. Returns when the run is over (headless) or the dialog has closed,
  // with the program's exit status: 0, or 1 when the settings confirmed with
  // OK could not be saved (the old settings file then stays as it was).
  int FormShow(const std::vector<String>& args);
  // False when the settings were to be saved and could not be.
  bool FormClose();
  // Answers the host, or leaves its file as it was and says why it drew nothing.
  std::optional<RunMessage> RunGaibuProc(int32_t pa);
  static int32_t RunModeOf(const std::vector<String>& args);

  // ---- Settings files (Settings.cpp) ----
  void OpenDatFile();
  // False when the file could not be replaced; the old one then stays.
  bool SaveDatFile();
  void OpenDatFile2(const String& fn);
  bool SaveDatFile2(const String& fn);

  // ---- Construction (TwoLine.cpp) ----
  void TwoLineProc(int32_t mode);

  // ---- Walls along every selected centre line (Walls.cpp) ----
  // False, with nothing sent, when the store holds no centre line.
  bool WallProc();

  // ---- Settings dialog (Dialog.cpp) ----
  void Button1Click();
  void Button2Click();
  void InitDialog();
  void LoadTab(int32_t n);
  void StoreTab(int32_t n);
  void TabControl1Changing(bool& allowChange);
  void TabControl1Change();
  void Edit5Click();
  // Builds the window, shows entry LinN and waits for OK, Cancel or the close
  // box. Returns false where this build has no window system.
  bool ShowDialog();

  std::unique_ptr<TDialogControls> Ctl;
  // How a run's message reaches the user: platform::ShowMessage unless a
  // test puts its own here before FormShow.
  std::function<void(const String&)> ShowMessage;

 private:
  // Fmx, Fmy := the dialog window's current position, where there is a window.
  void RememberWindowPosition();

  // The current line setting as both constructions draw with it (TwoLine.cpp).
  struct Distances {
    double d1 = 0, d2 = 0, d3 = 0;
  };
  // dist1 to dist3, scaled by the current layer group's scale for paper sizes.
  Distances CurrentDistances() const;
  void SendLineAttributes();
  void SendSolidColour();

  String ExePath_;
};
