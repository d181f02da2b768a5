/*
 * Splits path strings and loads whole text files into UTF-16 strings. A load reads the file's
 * bytes, picks the encoding from the byte-order mark and decodes what follows the mark. Failure
 * travels as an empty optional up to the loaders, which return false; DecodeText gives an empty
 * string instead.
 */
#include "util/Files.h"

#include <optional>
#include <utility>

#include "platform/Platform.h"
#include "platform/TextCodec.h"

bool FileFound(const String& name) { return platform::IsRegularFile(name); }

bool FileRemove(const String& name) { return platform::RemoveFile(name); }

String DirectoryOf(const String& path) {
  size_t p = path.find_last_of(u"/\\");
  if (p == String::npos) return String();
  return path.substr(0, p + 1);
}

String FileNameOf(const String& path) {
  size_t p = path.find_last_of(u"/\\");
  return p == String::npos ? path : path.substr(p + 1);
}

String ChangeExtension(const String& path, const String& ext) {
  size_t slash = path.find_last_of(u"/\\");
  size_t dot = path.find_last_of(u'.');
  // A dot before the last separator belongs to a folder: "a.b/c" with ".txt" becomes "a.b/c.txt",
  // not "a.txt".
  if (dot != String::npos && (slash == String::npos || dot > slash)) return path.substr(0, dot) + ext;
  return path + ext;
}

TextEncoding EncodingOf(std::string_view bytes, size_t& markLength) {
  // substr stops at the end of the input, so a file shorter than the mark compares unequal.
  auto starts = [bytes](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xEF\xBB\xBF")) {
    markLength = 3;
    return TextEncoding::Utf8;
  }
  if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    markLength = 2;
    return bytes[0] == '\xFF' ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
  }
  markLength = 0;
  return TextEncoding::Ansi;
}

String Utf16ToText(std::string_view bytes, bool littleEndian) {
  String out(bytes.size() / 2, u'\0');
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t k = 0; k < out.size(); ++k) {
    const unsigned b0 = b[2 * k], b1 = b[2 * k + 1];
    // Bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
    out[k] = static_cast<char16_t>(littleEndian ? (b0 | (b1 << 8)) : ((b0 << 8) | b1));
  }
  return out;
}

namespace {

std::optional<String> TryDecodeText(std::string_view bytes, TextEncoding& encoding) {
  size_t mark = 0;
  // Set before decoding, so the caller's encoding changes even when the ANSI conversion then
  // fails.
  encoding = EncodingOf(bytes, mark);
  const std::string_view body = bytes.substr(mark);
  switch (encoding) {
    case TextEncoding::Utf8: return Utf8ToText(body);
    case TextEncoding::Utf16LE: return Utf16ToText(body, true);
    case TextEncoding::Utf16BE: return Utf16ToText(body, false);
    case TextEncoding::Ansi: break;
  }
  return platform::ConvertFromAnsi(body);
}

}  // namespace

String DecodeText(std::string_view bytes, TextEncoding& encoding) {
  return TryDecodeText(bytes, encoding).value_or(String());
}

namespace {

std::optional<std::string> FileBytes(const String& path) {
  if (!FileFound(path)) return std::nullopt;
  return platform::ReadFileBytes(path);
}

bool Decoded(const std::string& bytes, String& text, TextEncoding& encoding) {
  std::optional<String> decoded = TryDecodeText(bytes, encoding);
  if (!decoded) return false;
  // Reached only on success, so a failed load leaves the caller's text as it was.
  text = std::move(*decoded);
  return true;
}

bool BeyondAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

bool LoadTextFile(const String& path, String& text, TextEncoding& encoding) {
  const std::optional<std::string> bytes = FileBytes(path);
  return bytes && Decoded(*bytes, text, encoding);
}

bool LoadOwnTextFile(const String& path, String& text, TextEncoding& encoding) {
  const std::optional<std::string> bytes = FileBytes(path);
  if (!bytes) return false;
  size_t mark = 0;
  // Pure ASCII skips this branch and is reported as Ansi. No mark was found here, so the whole of
  // the bytes is decoded.
  if (EncodingOf(*bytes, mark) == TextEncoding::Ansi && BeyondAscii(*bytes) && platform::IsUtf8(*bytes)) {
    encoding = TextEncoding::Utf8;
    text = Utf8ToText(*bytes);
    return true;
  }
  return Decoded(*bytes, text, encoding);
}
