// Start-up and run modes: every run reads the settings and the host's file;
// "1" and "2" answer the host, anything else opens the settings dialog.
#include "app/Unit1.h"
#include "platform/Platform.h"

namespace {
const char16_t kExchangeFile[] = u"JWC_TEMP.TXT";
}

int32_t TForm1::RunModeOf(const std::vector<String>& args) {
  if (args.empty()) return 0;
  if (args[0] == u"1") return 1;
  if (args[0] == u"2") return 2;
  return 0;
}

void TForm1::FormShow(const std::vector<String>& args) {
  ExeDir = DirectoryOf(ExePath_);
  DatFile = ChangeExtension(ExePath_, u".dat");
  OpenDatFile();
  OKflag = false;
  JG = std::make_unique<TJGdata>();
  JG->OpenTempFile(ExeDir + kExchangeFile);
  // The reader works in the writer's remembered attributes: reset them now.
  JG->S_Init();

  int32_t mode = RunModeOf(args);
  if (mode == 1 || mode == 2) {
    // A headless run creates no window at all, so nothing waits for input.
    RunGaibuProc(mode);
    FormClose();
    return;
  }
  if (!ShowDialog()) {
    platform::ReportToConsole(
        "korvel: the settings dialog is part of the Windows build; "
        "this build draws with \"1\" and \"2\" only.");
  }
  FormClose();
}

void TForm1::RunGaibuProc(int32_t pa) {
  JG->S_LGrp(JG->CurLGrp);
  JG->S_Lay(JG->CurLay);
  String previousRun = ChangeExtension(ExePath_, u".pre");
  if (pa == 1) {
    TwoLineProc(1);
    SaveDatFile2(previousRun);
  } else if (pa == 2) {
    if (FileFound(previousRun)) {
      OpenDatFile2(previousRun);
      TwoLineProc(2);
    }
  }
  JG->SaveTempFile(ExeDir + kExchangeFile);
}

bool TForm1::FormClose() {
  bool saved = true;
  if (OKflag) {
    RememberWindowPosition();
    saved = SaveDatFile();
  }
  JG.reset();
  return saved;
}
