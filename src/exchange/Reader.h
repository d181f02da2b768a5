// The reader of the host's exchange file, inside the library. OpenTempFile
// (ReaderLines.cpp) brings the file to UTF-8 bytes and cuts it into lines;
// each line is cut into tokens (ReaderTokens.cpp) and applied to the store by
// the first record rule it matches (ReaderRecords.cpp for the document,
// attribute and point records, ReaderEntities.cpp for the entities). Only the
// fields that are texts ever become UTF-16; numbers are read from the bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "platform/TextCodec.h"
#include "util/NumberText.h"

namespace exchange {

// ---- Line breaks and plain numbers, on the file's bytes ----
// A line ends at an LF, a CR LF, a lone CR or the end of the text.
inline bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Where the next line begins, given the break at p or the end of the text.
inline const char* AfterLineBreak(const char* p, const char* end) {
  if (p == end) return p;
  return *p == '\r' && p + 1 < end && p[1] == '\n' ? p + 2 : p + 1;
}

// The end of the line from `line` that an LF at `at`, or the end of the text
// there, closes: a CR just before it belongs to the break.
inline const char* BeforeBreak(const char* line, const char* at) {
  return at > line && at[-1] == '\r' ? at - 1 : at;
}

// A record that begins like this is nearly always a plain line of four numbers.
inline bool BeginsLikeNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

// A number in plain form (numbers::ScanPlainReal) that is a whole token: it
// ends at a space, a line break or the end of the text. Where it ends, or
// nothing.
inline const char* ScanNumberToken(const char* p, const char* end, double& v) {
  const char* const stop = numbers::ScanPlainReal(p, end, v);
  if (stop == nullptr || (stop < end && *stop != ' ' && !IsLineBreak(*stop))) return nullptr;
  return stop;
}

// The tokens of one line: at most 400, token 0 the record's keyword when it
// has one. Separators (space, tab) end a token; the first double quote, which
// is dropped, or "=", which is kept, ends the splitting: the rest of the line
// joins the token that was current. Other control characters are dropped.
class LineTokens {
 public:
  static constexpr int32_t kMax = 400;

  // `line` is UTF-8 whose texts read with the given rule for lone surrogates.
  void Cut(std::string_view line, platform::LoneSurrogates lone);
  // Most lines: every token is a piece of the line itself. False, with the
  // tokens undone, for a line with characters to drop (a CR among them), or
  // a quote inside a token.
  bool CutInPlace(std::string_view line);
  // The line at p, whose end is not yet known, as CutInPlace would cut it,
  // up to the end of the text. Most records are a keyword of letters and
  // digits, then numbers that are whole tokens (ScanNumberToken), each after
  // a single space: those are read as they are cut. Where the next line
  // begins, or nothing, for a line that CutInPlace would not take.
  const char* CutRecordAt(const char* p, const char* end);

  // Token k as CutRecordAt read it, or nothing: the line was cut
  // otherwise, or k is the keyword or lies beyond the tokens.
  const double* Number(int32_t k) const {
    return k >= 1 && k < numbered_ ? &numbers_[static_cast<size_t>(k)] : nullptr;
  }

  // The index of the last token reached, plus one.
  int32_t N() const { return n_; }
  // Token k; one beyond the count is empty.
  std::string_view operator[](int32_t k) const {
    if (k < 0 || k >= n_) return std::string_view();
    const Piece& t = tokens_[static_cast<size_t>(k)];
    return std::string_view(t.begin, t.size);
  }

 private:
  // Cuts on from token `current`, which starts at `from` and is set empty,
  // with the tokens before it cut, to the line's end at `to`.
  bool CutOn(const char* from, const char* to, int32_t current);
  // The rest: the tokens are built in a buffer of their own.
  void CutIntoBuffer(std::string_view line);

  // Only the first n_ are set; a reader per line costs no clearing of the rest.
  struct Piece {
    const char* begin;
    size_t size;
  };
  Piece tokens_[kMax];
  int32_t n_ = 0;
  double numbers_[kMax];  // tokens 1 to numbered_ - 1, read by CutRecordAt
  int32_t numbered_ = 0;
  std::string built_;       // the tokens CutIntoBuffer builds
  std::string normalized_;  // the line re-encoded, so that dropping a character joins no bytes
};

// Applies lines of the exchange file to the store, record by record, with
// the store's working attributes as the running state between them.
class RecordReader {
 public:
  RecordReader(TJGdata& g, platform::LoneSurrogates lone) : g_(g), lone_(lone) {}

  // A whole file's text, line after line: a line ends at an LF, a CR LF, a
  // lone CR or the end of the text, and a break at the very end adds no line.
  void ReadText(std::string_view text);
  // One line: a CR in it is a control character like any other, dropped.
  void ReadLine(std::string_view line);
  // The text between two line feeds of the file: a lone CR in it ends a
  // line as well.
  void ReadLines(std::string_view text);

 private:
  // Applies the line that t_ holds by the first rule it matches.
  void ApplyRecord();
  // Each family applies its record and says so; false lets the line fall
  // through to the last rule, the plain line of four tokens.
  bool ReadDocumentRecord(std::string_view k0);   // "file=", "h…" but points, "bz"
  bool ReadPointRecord(std::string_view k0);      // "hp", "hhp": indicated points
  bool ReadLayerRecord(std::string_view k0);      // "l…": names, layers, colour, line type, width
  bool ReadTextSettingRecord(std::string_view k0);  // "cn$", "cn", "cc"
  bool ReadFlagRecord(std::string_view k0);       // "z1" to "z5", "pn", "pl", "msg", "#"
  bool ReadCircleOrText(std::string_view k0);     // "ci", the text keywords, dimensions
  bool ReadPointOrBlock(std::string_view k0);     // "pt", "BL"
  bool ReadSolid(std::string_view k0);            // "sl", "sc", "se", "so", "sg"
  void ReadPlainLine();                           // four tokens: a line, or a dimension's line
  // The most common record, four plain numbers after single spaces, read
  // straight from the bytes: where the next line begins, or nothing when the
  // line at p is not of that form.
  const char* ReadFourNumbers(const char* p, const char* end);
  void StorePlainLine(const double (&v)[4]);

  // A new entity of the given kind with the attributes in effect, and the
  // per-entity state cleared after it.
  template <typename T>
  T& NewEntity(int32_t kind, std::vector<T>& arr, int32_t& count);
  void EndEntity();
  void FillText(TJwwEntText& x, int32_t code);
  void StoreSolid2(double x1, double y1, double x2, double y2);
  void StoreSolid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void StoreFourPointSolid(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

  double Real(int32_t k) const;
  int32_t Int(int32_t k) const;
  String Text(std::string_view bytes) const;
  // A layer group's or layer's name: the rest of the keyword, then each
  // further token after a space.
  String NameAfterKeyword() const;

  TJGdata& g_;
  platform::LoneSurrogates lone_;
  LineTokens t_;
  mutable String decoded_;  // a text as it is decoded, before it takes a string of its own size
};

}  // namespace exchange
