// What a headless run tells the user when it draws nothing: every text the
// tool shows, in one place.
#pragma once

#include "util/Text.h"

enum class RunMessage {
  NoExchangeFile,    // not started by the host: no exchange file beside the executable
  NoRememberedLine,  // "2" without a previous-run file, or with a line of no length there
  NoCentreLine,      // "3" on a selection that holds no centre line
  AnswerNotWritten,  // the answer could not be written over the exchange file
};

// The message in Japanese: what happened, and what to do.
const String& MessageText(RunMessage m);
