// Every text the tool shows, in one place: what a headless run tells the
// user when it draws nothing, and what the settings dialog says.
#pragma once

#include <vector>

#include "app/TypedNumbers.h"
#include "app/WallKindTable.h"
#include "platform/Platform.h"
#include "util/Text.h"

// The tool's name: the title of its messages.
inline constexpr char16_t kToolName[] = u"Korvel";
// The name and the version, as the settings dialog's title shows them.
String WindowTitle();

enum class RunMessage {
  NoExchangeFile,    // not started by the host: no exchange file beside the executable
  NoRememberedLine,  // "2" without a previous-run file, or with a line of no length there
  NoCentreLine,      // "3" on a selection that holds no centre line
  EveryLineSkipped,  // "3" where the wall-kind table skips every centre line selected
  NothingLeftToWall, // "3" where what the table does not erase holds no centre line it walls
  AnswerNotWritten,  // the answer could not be written over the exchange file
};

// The message in Japanese: what happened, and what to do, a sentence a line.
const String& MessageText(RunMessage m);

// "3" stopped by a wall-kind table in the file `fileName` that does not read
// (its key `key` as far as it read): which line, what is wrong with it, and
// what to do.
String WallKindTableProblemText(const String& fileName, const WallKindTableProblem& problem,
                                WallKindTable::Key key);

// OK could not save the settings in the file `fileName`, for `why`: the
// dialog stays open with every edit kept.
String SettingsNotSavedText(const String& fileName, platform::WriteResult why);

// Why a number typed into a box cannot be stored, at the box: a distance, or
// the width (`width`).
String TypedProblemTip(TypedProblem problem, bool width);
// A box of a setting holding what cannot be stored.
struct TypedProblemAt {
  int32_t number;  // the setting
  String box;      // the box's caption
  String typed;
  TypedProblem problem;
  bool width;  // the box is the width's
};
// OK refused: every box that holds what cannot be stored, in one message
// (the first of them shown); the dialog stays open.
String TypedProblemMessage(const std::vector<TypedProblemAt>& problems);
