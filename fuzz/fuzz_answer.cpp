// Re-sending whatever an exchange file holds, and writing the answer. The
// commands are written straight into the answer's bytes, so this is where a
// wrong size of room would show; and the host must be able to read every
// answer line by line.
//
// Input: eleven bytes of overrides, then the exchange file. The first seven
// are S_EntAll's layer group, layer, colour, line type, width, text colour and
// text kind, each a signed byte (-1 keeps the entity's own); the next four
// the solid colour. Shorter inputs are files re-sent with every override -1.
//
// Checked for every input:
// - no command line holds a CR or an LF, so the host reads as many lines as
//   were sent;
// - a UTF-8 answer file is exactly the byte-order mark and the lines, each
//   closed by CR LF, a lone surrogate written as U+FFFD ("hq" when nothing
//   was sent); an answer that cannot be written leaves no file behind;
// - S_EntAllp sends the very lines S_EntAll sends, only regrouped: the same
//   line commands, as many of each, with its "pl" and "#" in pairs.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"

namespace {

constexpr size_t kOverrideBytes = 11;

struct Overrides {
  int32_t a[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

Overrides OverridesOf(const uint8_t* data) {
  Overrides o;
  for (int k = 0; k < 7; ++k) o.a[k] = static_cast<int8_t>(data[k]);
  std::memcpy(&o.a[7], data + 7, 4);
  return o;
}

std::vector<String> SentLines(const TJGdata& g) {
  std::vector<String> lines;
  for (int32_t i = 0; i < g.t_MemN; ++i) {
    lines.push_back(g.t_Mem[static_cast<size_t>(i)]);
    if (lines.back().find_first_of(u"\r\n") != String::npos) __builtin_trap();
  }
  return lines;
}

// The line commands among the lines (the one command without a keyword),
// sorted, so that two re-sends can be compared whatever their order.
std::vector<String> LineCommands(const std::vector<String>& lines) {
  std::vector<String> out;
  for (const String& l : lines)
    if (!l.empty() && (l[0] == u'-' || l[0] == u'.' || (l[0] >= u'0' && l[0] <= u'9'))) out.push_back(l);
  std::sort(out.begin(), out.end());
  return out;
}

void CheckPolylinesPaired(const std::vector<String>& lines) {
  bool open = false;
  for (const String& l : lines) {
    if (l == u"pl") {
      if (open) __builtin_trap();
      open = true;
    } else if (l == u"#") {
      if (!open) __builtin_trap();
      open = false;
    }
  }
  if (open) __builtin_trap();
}

void CheckAnswerFile(TJGdata& g, const std::vector<String>& lines) {
  const String path = (korvel_fuzz::ScratchDir() / "answer.txt").u16string();
  const bool written = g.SaveTempFile(path);
  const std::optional<std::string> bytes = platform::ReadFileBytes(path);
  if (written != bytes.has_value()) __builtin_trap();
  if (!g.MojiCode) {
    if (bytes) platform::RemoveFile(path);
    return;
  }
  if (!bytes) __builtin_trap();
  std::string expected = "\xEF\xBB\xBF";
  for (const String& l : lines) expected += platform::EncodeUtf8(l, platform::LoneSurrogates::Replace) + "\r\n";
  if (lines.empty()) expected += "hq\r\n";
  if (*bytes != expected) __builtin_trap();
  platform::RemoveFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Overrides o;
  if (size >= kOverrideBytes) {
    o = OverridesOf(data);
    data += kOverrideBytes;
    size -= kOverrideBytes;
  }
  const String path = korvel_fuzz::WriteScratch("JWC_TEMP.TXT", data, size);

  // As new: from its construction, or from the last input's DataInit.
  static TJGdata g;
  if (!g.OpenTempFile(path)) __builtin_trap();

  g.S_Init();
  g.S_EntAll(o.a[0], o.a[1], o.a[2], o.a[3], o.a[4], o.a[5], o.a[6], o.a[7]);
  const std::vector<String> all = SentLines(g);
  CheckAnswerFile(g, all);

  g.StopJwwGaibu();
  g.S_Init();
  g.S_EntAllp(o.a[0], o.a[1], o.a[2], o.a[3], o.a[4], o.a[5], o.a[6], o.a[7]);
  const std::vector<String> regrouped = SentLines(g);
  CheckPolylinesPaired(regrouped);
  if (LineCommands(all) != LineCommands(regrouped)) __builtin_trap();

  g.StopJwwGaibu();
  g.DataInit();
  return 0;
}
