// The lines a store has sent into its answer so far, as bytes of the answer
// file, readable in failure messages.
#pragma once

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

// UTF-8, as the answer to a UTF-8 file; or the ANSI code page, as the answer
// to a file without a byte-order mark.
enum class AnswerBytes { Utf8, Ansi };

// Lines `from` to the end of the buffer.
inline std::vector<std::string> SentLines(const TJGdata& g, int32_t from = 0, AnswerBytes bytes = AnswerBytes::Utf8) {
  std::vector<std::string> out;
  for (int32_t i = from; i < g.t_MemN; ++i) {
    const String& line = g.t_Mem[static_cast<size_t>(i)];
    out.push_back(bytes == AnswerBytes::Utf8 ? TextToUtf8(line) : platform::TextToAnsi(line));
  }
  return out;
}
