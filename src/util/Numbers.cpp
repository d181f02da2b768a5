/*
 * Turns flags, whole and real numbers and colour parts into texts or packed values and back; the
 * number functions only adapt String to the character ranges and stack buffers that the numbers
 * namespace works on.
 */
#include "util/Numbers.h"

#include "util/NumberText.h"

bool TextToBool(const String& s) {
  String up = s;
  // Only ASCII letters are raised, so "on" matches u"ON" but full-width letters do not.
  for (char16_t& c : up)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  static const char16_t* const kTrue[] = {u"T",      u"TR", u"TRU",      u"TRUE", u"1",
                                          u"\uFF11", u"\u25CB", u"ON", u"\u771F", u"\u6B63"};
  for (const char16_t* t : kTrue)
    if (up == t) return true;
  return false;
}

String BoolToText(bool b) { return b ? u"1" : u"0"; }

int32_t TextToInt(const String& s) { return numbers::ParseInt(std::u16string_view(s)); }

String IntToText(int32_t v) {
  char buf[numbers::kIntRoom];
  return String(buf, numbers::PutInt(v, buf));
}

double TextToReal(const String& s) { return numbers::ParseReal(std::u16string_view(s)); }

String RealToText(double x) {
  char buf[numbers::kRealRoom];
  return String(buf, numbers::PutReal(x, buf));
}

// For example, (255, 128, 0) gives 255 + 32768 + 0 = 33023. Nothing is masked, so a part outside 0
// to 255 spills into its neighbours.
int32_t RGBPack(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }
