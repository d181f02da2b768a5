// Numbers as the user types them into the dialog's boxes. They are read by
// the grammar of the files; beyond it, full-width digits, signs and decimal
// points count as their ASCII forms, and spaces around the number are
// dropped. Numbers in files keep the files' rules alone.
#pragma once

#include <cstdint>
#include <optional>

#include "util/Text.h"

// The text with full-width digits, signs, points and exponent letters in
// their ASCII forms and without the spaces (ASCII or ideographic) around it.
String AsciiNumberText(const String& typed);

// What keeps a typed text from being stored.
enum class TypedProblem {
  None,
  NotANumber,       // no number, even in ASCII form: "abc", "12.5.3", "1,000"
  WidthOutOfRange,  // a width other than -1 to 30000
};

// A distance as typed: an empty box is 0.
std::optional<double> TypedDistance(const String& typed);
// A width as typed: an empty box is 0; only -1 to 30000.
std::optional<int32_t> TypedWidth(const String& typed);

TypedProblem DistanceProblem(const String& typed);
TypedProblem WidthProblem(const String& typed);
