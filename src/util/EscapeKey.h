// The key that cancels a long run.
#pragma once

// The Escape key is held down now, whichever window has the keyboard.
bool EscapeDown();
