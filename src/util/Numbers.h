// Numbers and flags as they stand in every file of the tool. Parsing is
// strict and locale-free: a text that is not wholly a number reads as 0.
// The grammar and the form themselves are NumberText.h.
#pragma once

#include <cstdint>

#include "util/Text.h"

// Settings-file Booleans: "1"/"0" out, a small set of "true" words in.
bool TextToBool(const String& s);
String BoolToText(bool b);

int32_t TextToInt(const String& s);
String IntToText(int32_t v);
double TextToReal(const String& s);
String RealToText(double x);

// A Windows colour value: r + 256 * g + 65536 * b.
int32_t RGBPack(int32_t r, int32_t g, int32_t b);
