// The number texts of every file: TextToReal and TextToInt on any text,
// RealToText and IntToText back, and the exchange-file reader, which reads
// numbers in place, against the helpers.
//
// Input: the first eight bytes (when present) are a double; the rest is a
// text, one character per byte when the first byte is even (mostly ASCII, the
// interesting part), else UTF-16 units.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "StoreProbe.h"
#include "exchange/JwwGaibu.h"
#include "util/MyFunc.h"

namespace {

// Every finite double survives being written and read back: the text it
// writes reads as a double that writes the same text.
void RoundTrip(double x) {
  if (!std::isfinite(x)) return;
  const String t = RealToText(x);
  if (RealToText(TextToReal(t)) != t) __builtin_trap();
}

// A text the tokenizer keeps as it is: no separator, quote, "=" or control.
bool OneToken(const String& s) {
  for (char16_t c : s)
    if (c <= u' ' || c == u'"' || c == u'=') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 8) {
    double x;
    std::memcpy(&x, data, sizeof x);
    RoundTrip(x);
  }
  if (size == 0) return 0;
  String s;
  if (data[0] % 2 == 0) {
    for (size_t i = 1; i < size; ++i) s += static_cast<char16_t>(data[i]);
  } else {
    for (size_t i = 1; i + 1 < size; i += 2) s += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  }

  const double r = TextToReal(s);
  if (!std::isfinite(r)) __builtin_trap();
  RoundTrip(r);
  const int32_t v = TextToInt(s);
  if (TextToInt(IntToText(v)) != v) __builtin_trap();

  if (OneToken(s)) {
    TJGdata g;
    TJGdataProbe probe(g);
    probe.ReadLine(u"hk " + s);
    probe.ReadLine(u"pn" + s);
    if (std::memcmp(&g.Jikukaku, &r, sizeof r) != 0) __builtin_trap();
    if (probe.PtCol != v) __builtin_trap();
  }
  return 0;
}
