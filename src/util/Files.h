// Files by name, and whole text files as the tool's files and the host's
// file are stored.
#pragma once

#include <string_view>

#include "util/Text.h"

bool FileFound(const String& name);
bool FileRemove(const String& name);

// Path helpers for the files that live beside the executable.
String DirectoryOf(const String& path);                         // with trailing separator
String FileNameOf(const String& path);                          // without the folder
String ChangeExtension(const String& path, const String& ext);  // ext with dot

// A byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without one the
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
