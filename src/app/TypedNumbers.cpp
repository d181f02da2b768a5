/*
 * Turns typed text into a distance or a width: both readers first trim it and make it ASCII, then
 * parse it, and the problem functions rerun them to tell why a text fails.
 */
#include "app/TypedNumbers.h"

#include "app/LineSettings.h"
#include "util/NumberText.h"

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// A full-width form and the ASCII character it stands for; 0 for any other.
char16_t AsciiOf(char16_t c) {
  if (c >= u'０' && c <= u'９') return static_cast<char16_t>(u'0' + (c - u'０'));
  switch (c) {
    case u'＋': return u'+';
    case u'－':  // full-width hyphen-minus
    case u'−':   // minus sign
      return u'-';
    case u'．': return u'.';
    case u'ｅ': return u'e';
    case u'Ｅ': return u'E';
    default: return 0;
  }
}

}  // namespace

String AsciiNumberText(const String& typed) {
  size_t begin = 0, end = typed.size();
  while (begin < end && IsSpace(typed[begin])) ++begin;
  while (end > begin && IsSpace(typed[end - 1])) --end;
  String out = typed.substr(begin, end - begin);
  // A 0 from AsciiOf keeps the character, so "１２,５" becomes "12,5"; spaces inside the text stay
  // too.
  for (char16_t& c : out)
    if (char16_t ascii = AsciiOf(c)) c = ascii;
  return out;
}

std::optional<double> TypedDistance(const String& typed) {
  const String text = AsciiNumberText(typed);
  // A box of spaces alone is trimmed to nothing and so also counts as 0.
  if (text.empty()) return 0.0;
  return numbers::ReadReal(text);
}

std::optional<int32_t> TypedWidth(const String& typed) {
  const String text = AsciiNumberText(typed);
  if (text.empty()) return 0;
  const std::optional<int32_t> width = numbers::ReadInt(text);
  if (!width || !WidthInRange(*width)) return std::nullopt;
  return width;
}

TypedProblem DistanceProblem(const String& typed) {
  // Tests that a value is present, not its size: a typed 0 passes.
  return TypedDistance(typed) ? TypedProblem::None : TypedProblem::NotANumber;
}

TypedProblem WidthProblem(const String& typed) {
  if (TypedWidth(typed)) return TypedProblem::None;
  const String text = AsciiNumberText(typed);
  // Only refused texts get here: "40000" still reads as an integer, so its range is the problem;
  // "abc" does not.
  return numbers::ReadInt(text) ? TypedProblem::WidthOutOfRange : TypedProblem::NotANumber;
}
