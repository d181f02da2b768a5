// Text, number, file and keyboard helpers shared by the whole tool.
// Texts are UTF-16 code units in memory; every index counts code units from 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/PlaneGeo.h"

using String = std::u16string;

// Settings-file Booleans: "1"/"0" out, a small set of "true" words in.
bool TextToBool(const String& s);
String BoolToText(bool b);

// Numbers as they stand in every file of the tool. Parsing is strict and
// locale-free: a text that is not wholly a number reads as 0.
int32_t TextToInt(const String& s);
String IntToText(int32_t v);
double TextToReal(const String& s);
String RealToText(double x);

int32_t TextLen(const String& s);
String TextChar(const String& s, int32_t i);
int32_t TextPos(const String& part, const String& s);
String TextFrom(const String& s, int32_t i);
String TextMid(const String& s, int32_t i, int32_t n);
String TextStrip(const String& s);
bool IsHankaku(const String& s);
int32_t SurrogateKind(const String& s);

bool FileFound(const String& name);
bool FileRemove(const String& name);
bool EscapeDown();
int32_t RGBPack(int32_t r, int32_t g, int32_t b);

// Encoding helpers (portable, no code page involved).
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

// Path helpers for the files that live beside the executable.
String DirectoryOf(const String& path);        // with trailing separator
String ChangeExtension(const String& path, const String& ext);  // ext with dot

// Whole text files as the tool's files and the host's file are stored: a
// byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without one the
// bytes are in the system's ANSI code page.
enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };
// The encoding that the byte-order mark at the start of `bytes` gives, with
// the length of that mark (0 for none: the ANSI code page).
TextEncoding EncodingOf(std::string_view bytes, size_t& markLength);
// UTF-16 units from their bytes; an odd last byte is half a unit and carries
// no character.
String Utf16ToText(std::string_view bytes, bool littleEndian);
// The text of a whole file's bytes. Empty where the ANSI code page cannot be
// converted at all (LoadTextFile then fails).
String DecodeText(std::string_view bytes, TextEncoding& encoding);
// False when the file is missing or cannot be read, or its code page cannot
// be converted.
bool LoadTextFile(const String& path, String& text, TextEncoding& encoding);
// The same for the tool's own files, which users also edit: bytes without a
// mark that are valid UTF-8 and hold a character beyond ASCII are UTF-8, as
// editors save them; any other file without a mark is in the ANSI code page.
bool LoadOwnTextFile(const String& path, String& text, TextEncoding& encoding);
