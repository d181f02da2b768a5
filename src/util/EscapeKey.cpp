/*
 * Asks the platform layer on each call and keeps no state.
 */
#include "util/EscapeKey.h"

#include "platform/Platform.h"

bool EscapeDown() { return platform::EscapeKeyDown(); }
