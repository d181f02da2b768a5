#include "app/ToolRun.h"

#include "app/SettingsDialog.h"
#include "app/TwoLines.h"
#include "app/Walls.h"
#include "platform/Platform.h"
#include "util/Files.h"
#include "util/PlaneGeo.h"

namespace {
const char16_t kExchangeFile[] = u"JWC_TEMP.TXT";
}

RunMode RunModeOf(const std::vector<String>& args) {
  if (args.empty()) return RunMode::Dialog;
  if (args[0] == u"1") return RunMode::AlongPickedLine;
  if (args[0] == u"2") return RunMode::AlongRememberedLine;
  if (args[0] == u"3") return RunMode::WallsAlongSelection;
  return RunMode::Dialog;
}

ToolRun::ToolRun(String exePath)
    : ShowMessage([](const String& text) { platform::ShowMessage(kToolName, text); }),
      exePath_(std::move(exePath)),
      exeDir_(DirectoryOf(exePath_)),
      settingsFile_(ChangeExtension(exePath_, u".dat")),
      wallKindFile_(ChangeExtension(exePath_, u".wal")) {}

ToolRun::~ToolRun() = default;

int ToolRun::Start(const std::vector<String>& args) {
  settings_.Load(settingsFile_);
  const RunMode mode = RunModeOf(args);
  if (mode == RunMode::Dialog) return RunDialog();

  // A headless run creates no window, only a message when it draws nothing.
  // The host reads only the exchange file: a headless run always ends well.
  store_ = std::make_unique<TJGdata>();
  const String exchange = exeDir_ + kExchangeFile;
  const bool read = store_->OpenTempFile(exchange);
  // The reader works in the writer's remembered attributes: reset them now.
  store_->S_Init();
  // The host always writes its file first: without one, the run was started
  // some other way (a batch file opened from the file manager), and nothing
  // beside the executable may change, the remembered line least of all.
  const std::optional<String> message =
      read || FileFound(exchange) ? AnswerHost(mode) : MessageText(RunMessage::NoExchangeFile);
  store_.reset();
  if (message) ShowMessage(*message);
  return 0;
}

std::optional<String> ToolRun::AnswerHost(RunMode mode) {
  TJGdata& store = *store_;
  // Where nothing can be drawn, the host's own file stays as it is, so the
  // host draws nothing and the message says why.
  const String previousRun = ChangeExtension(exePath_, u".pre");
  TJwwEntLine line{};
  if (mode == RunMode::AlongRememberedLine) {
    if (!FileFound(previousRun)) return MessageText(RunMessage::NoRememberedLine);
    LoadReferenceLine(previousRun, line);
    if (SameReal(line.x1, line.x2) && SameReal(line.y1, line.y2)) return MessageText(RunMessage::NoRememberedLine);
  }
  if (mode == RunMode::WallsAlongSelection) return WallsAlongSelection();

  store.S_LGrp(store.CurLGrp);
  store.S_Lay(store.CurLay);
  const TLineTable& setting = settings_.Current();
  switch (mode) {
    case RunMode::AlongPickedLine:
      DrawTwoLines(store, setting, line, ReferenceLine::Picked);
      SaveReferenceLine(previousRun, line);
      break;
    case RunMode::AlongRememberedLine:
      DrawTwoLines(store, setting, line, ReferenceLine::Remembered);
      break;
    case RunMode::WallsAlongSelection:
    case RunMode::Dialog:
      break;
  }
  // A failed write deletes the exchange file where it can: the host finds no
  // answer to carry out, never a part of one.
  if (!store.SaveTempFile(exeDir_ + kExchangeFile)) return MessageText(RunMessage::AnswerNotWritten);
  return std::nullopt;
}

std::optional<String> ToolRun::WallsAlongSelection() {
  TJGdata& store = *store_;
  // A table that does not read would wall, or erase, what the user never
  // meant to: the run stops and says where the file is wrong.
  const WallKindTableRead kinds = LoadWallKindTable(wallKindFile_);
  if (kinds.problem) return WallKindTableProblemText(FileNameOf(wallKindFile_), *kinds.problem, kinds.table.key);
  const int32_t erased = EraseEarlierWalls(store, kinds.table);

  store.S_LGrp(store.CurLGrp);
  store.S_Lay(store.CurLay);
  // The host has taken the selection out of the drawing: it goes back
  // unchanged before the walls, or the answer would lose it; only the walls
  // of an earlier run that the table erases stay out.
  store.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  // Stopped with the Escape key: the host's own file stays, so nothing of
  // the drawing changes.
  if (store.ReSendCancelled()) return std::nullopt;
  const WallsDrawn drawn = DrawWalls(store, settings_, kinds.table);
  if (drawn != WallsDrawn::Drawn) {
    // Whatever was to be erased stays too: the host's file is left as it is.
    if (erased > 0) return MessageText(RunMessage::NothingLeftToWall);
    return MessageText(drawn == WallsDrawn::NoCentreLine ? RunMessage::NoCentreLine : RunMessage::EveryLineSkipped);
  }
  if (!store.SaveTempFile(exeDir_ + kExchangeFile)) return MessageText(RunMessage::AnswerNotWritten);
  return std::nullopt;
}

int ToolRun::RunDialog() {
  std::unique_ptr<widgets::Kit> kit = DialogKit ? std::move(DialogKit) : widgets::MakeNativeKit();
  if (!kit) {
    platform::ReportToConsole(
        "korvel: the settings dialog is part of the Windows build; "
        "this build draws with \"1\", \"2\" and \"3\" only.");
    return 0;
  }
  dialog_ = std::make_unique<SettingsDialog>(settings_, settingsFile_, wallKindFile_, std::move(kit));
  // Whoever started the dialog can tell that the settings confirmed with OK
  // were not kept.
  return dialog_->Run() == SettingsDialog::Outcome::NotSaved ? 1 : 0;
}
