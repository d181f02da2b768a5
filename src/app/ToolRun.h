// One start of the tool: the settings and the host's file are read, then the
// first argument chooses the run. "1", "2" and "3" answer the host through
// the exchange file; anything else opens the settings dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/LineSettings.h"
#include "app/Messages.h"
#include "exchange/JwwGaibu.h"
#include "platform/widgets/Widgets.h"
#include "util/Text.h"

class SettingsDialog;

enum class RunMode {
  Dialog,               // no argument, or any other than "1", "2" and "3"
  AlongPickedLine,      // "1": along the picked line, which is remembered
  AlongRememberedLine,  // "2": along the line the last "1" remembered
  WallsAlongSelection,  // "3": walls along every centre line selected
};

// From the command-line arguments after the program name: only the first
// counts, and only as it stands.
RunMode RunModeOf(const std::vector<String>& args);

class ToolRun {
 public:
  // exePath: the executable's full path; its folder holds every file of a run.
  explicit ToolRun(String exePath);
  ~ToolRun();
  ToolRun(const ToolRun&) = delete;
  ToolRun& operator=(const ToolRun&) = delete;

  // Runs a whole start and returns the program's exit status: 0, or 1 when
  // the settings confirmed with OK could not be saved (the old settings file
  // then stays as it was).
  int Start(const std::vector<String>& args);

  // How a headless run's message reaches the user: platform::ShowMessage
  // unless a test puts its own here before Start.
  std::function<void(const String&)> ShowMessage;
  // The dialog's widgets: the system's own unless a test puts a kit here
  // before Start.
  std::unique_ptr<widgets::Kit> DialogKit;

  // The settings as the run read them (and the dialog edited them).
  const LineSettings& Settings() const { return settings_; }
  // The dialog while it is shown, for tests that play its user.
  SettingsDialog* Dialog() const { return dialog_.get(); }

 private:
  // Answers the host, or leaves its file as it was and says why it drew nothing.
  std::optional<String> AnswerHost(RunMode mode);
  // Run "3": the selection given back but for what the wall-kind table
  // erases, then the walls; or why nothing can be drawn.
  std::optional<String> WallsAlongSelection();
  int RunDialog();

  String exePath_;
  String exeDir_;
  String settingsFile_;
  String wallKindFile_;
  LineSettings settings_;
  std::unique_ptr<TJGdata> store_;
  std::unique_ptr<SettingsDialog> dialog_;
};
