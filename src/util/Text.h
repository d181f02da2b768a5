// Texts as the whole tool keeps them: UTF-16 code units in memory, every
// index counting code units from 0; the parts of a text, its lines, and its
// UTF-8 form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using String = std::u16string;

int32_t TextLen(const String& s);
String TextChar(const String& s, int32_t i);
int32_t TextPos(const String& part, const String& s);
String TextFrom(const String& s, int32_t i);
String TextMid(const String& s, int32_t i, int32_t n);
String TextStrip(const String& s);
bool IsHankaku(const String& s);
int32_t SurrogateKind(const String& s);

// UTF-8 to and from texts (no code page involved).
String Utf8ToText(std::string_view bytes);
std::string TextToUtf8(const String& s);

// The line of `text` that begins at `pos`, with `pos` moved past the break
// that ends it: a CR LF, a lone CR, a lone LF or the end of the text. False at
// the end of the text, so a final break adds no empty line.
bool NextLine(std::u16string_view text, size_t& pos, std::u16string_view& line);
// Every line of `text`, as NextLine gives them.
std::vector<String> SplitLines(const String& text);

// Replaces each CR and LF by a space, so a text can never end its command line.
String OneLine(const String& s);
