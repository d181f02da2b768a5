// Start-up and run modes: every run reads the settings and the host's file;
// "1", "2" and "3" answer the host, anything else opens the settings dialog.
#include "app/Unit1.h"
#include "platform/Platform.h"
#include "util/Files.h"
#include "util/PlaneGeo.h"

namespace {
const char16_t kExchangeFile[] = u"JWC_TEMP.TXT";
}

int32_t TForm1::RunModeOf(const std::vector<String>& args) {
  if (args.empty()) return 0;
  if (args[0] == u"1") return 1;
  if (args[0] == u"2") return 2;
  if (args[0] == u"3") return 3;
  return 0;
}

int TForm1::FormShow(const std::vector<String>& args) {
  ExeDir = DirectoryOf(ExePath_);
  DatFile = ChangeExtension(ExePath_, u".dat");
  OpenDatFile();
  OKflag = false;
  JG = std::make_unique<TJGdata>();
  const String exchange = ExeDir + kExchangeFile;
  const bool read = JG->OpenTempFile(exchange);
  // The reader works in the writer's remembered attributes: reset them now.
  JG->S_Init();

  int32_t mode = RunModeOf(args);
  if (mode != 0) {
    // A headless run creates no window, only a message when it draws
    // nothing. The host reads only the exchange file: a headless run always
    // ends well. The host always writes its file first: without one, the
    // run was started some other way (a batch file opened from the file
    // manager), and nothing beside the executable may change, the
    // remembered line least of all.
    const std::optional<RunMessage> message =
        read || FileFound(exchange) ? RunGaibuProc(mode) : RunMessage::NoExchangeFile;
    FormClose();
    if (message) ShowMessage(MessageText(*message));
    return 0;
  }
  if (!ShowDialog()) {
    platform::ReportToConsole(
        "korvel: the settings dialog is part of the Windows build; "
        "this build draws with \"1\", \"2\" and \"3\" only.");
  }
  // The dialog shows no message, but whoever started it can tell that the
  // settings confirmed with OK were not kept.
  return FormClose() ? 0 : 1;
}

std::optional<RunMessage> TForm1::RunGaibuProc(int32_t pa) {
  // Where nothing can be drawn, the host's own file stays as it is, so the
  // host draws nothing and the message says why.
  String previousRun = ChangeExtension(ExePath_, u".pre");
  if (pa == 2) {
    if (!FileFound(previousRun)) return RunMessage::NoRememberedLine;
    OpenDatFile2(previousRun);
    if (SameReal(LineData.x1, LineData.x2) && SameReal(LineData.y1, LineData.y2)) return RunMessage::NoRememberedLine;
  }

  JG->S_LGrp(JG->CurLGrp);
  JG->S_Lay(JG->CurLay);
  if (pa == 1) {
    TwoLineProc(1);
    SaveDatFile2(previousRun);
  } else if (pa == 2) {
    TwoLineProc(2);
  } else if (pa == 3) {
    // The host has taken the selection out of the drawing: it goes back
    // unchanged before the walls, or the answer would lose it.
    JG->S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    // Stopped with the Escape key: the host's own file stays, so nothing of
    // the drawing changes.
    if (JG->ReSendCancelled()) return std::nullopt;
    if (!WallProc()) return RunMessage::NoCentreLine;
  }
  // A failed write deletes the exchange file where it can: the host finds no
  // answer to carry out, never a part of one.
  if (!JG->SaveTempFile(ExeDir + kExchangeFile)) return RunMessage::AnswerNotWritten;
  return std::nullopt;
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
