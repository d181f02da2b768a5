// Numbers as the user types them into the dialog: the files' grammar, with
// full-width forms and spaces around allowed, and nothing else.
#include <gtest/gtest.h>

#include <optional>

#include "app/TypedNumbers.h"

namespace {

// Checks how text typed into the dialog becomes a number or a named problem, with tables of cases
// run through the functions. Each distance row goes through folding to ASCII, reading and the
// problem check, so all three must agree on the same text; width rows go through reading and the
// problem check. An empty optional stands for refused text, while blank text reads as 0.
std::string U8(const String& s) { return TextToUtf8(s); }

TEST(TypedNumbers, DistancesReadAsTheFilesReadThemBeyondFullWidthFormsAndSpaces) {
  struct Case {
    const char16_t* typed;
    std::optional<double> value;
    const char* ascii;
  } cases[] = {
      {u"75", 75, "75"},
      {u"-37.5", -37.5, "-37.5"},
      {u"", 0, ""},
      {u"   ", 0, ""},
      {u"１５０", 150, "150"},
      {u"－７５", -75, "-75"},
      {u"−75", -75, "-75"},  // the minus sign
      {u"＋１．５", 1.5, "+1.5"},
      {u"１ｅ３", 1000, "1e3"},
      {u"２Ｅ－１", 0.2, "2E-1"},
      {u"\u3000 75\t", 75, "75"},
      {u".5", 0.5, ".5"},
      {u"abc", std::nullopt, "abc"},
      {u"12.5.3", std::nullopt, "12.5.3"},
      {u"1,000", std::nullopt, "1,000"},
      {u"１，０００", std::nullopt, "1，000"},
      {u"7 5", std::nullopt, "7 5"},
      {u"75mm", std::nullopt, "75mm"},
      {u"1e999", std::nullopt, "1e999"},
      {u"-", std::nullopt, "-"},
      {u"0x10", std::nullopt, "0x10"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(U8(k.typed));
    // Folding is checked on refused text too: outer spaces go, but the one inside "7 5" stays, and
    // so does the full-width comma, which is no part of a number.
    EXPECT_EQ(U8(AsciiNumberText(k.typed)), k.ascii);
    EXPECT_EQ(TypedDistance(k.typed), k.value);
    EXPECT_EQ(DistanceProblem(k.typed), k.value ? TypedProblem::None : TypedProblem::NotANumber);
  }
}

TEST(TypedNumbers, WidthsAreWholeNumbersFromMinusOneTo30000) {
  struct Case {
    const char16_t* typed;
    std::optional<int32_t> value;
    TypedProblem problem;
  } cases[] = {
      {u"-1", -1, TypedProblem::None},
      {u"0", 0, TypedProblem::None},
      {u"", 0, TypedProblem::None},
      {u"30000", 30000, TypedProblem::None},
      {u"３５", 35, TypedProblem::None},
      {u" 13 ", 13, TypedProblem::None},
      {u"30001", std::nullopt, TypedProblem::WidthOutOfRange},
      {u"99999", std::nullopt, TypedProblem::WidthOutOfRange},
      {u"-2", std::nullopt, TypedProblem::WidthOutOfRange},
      {u"0.5", std::nullopt, TypedProblem::NotANumber},
      {u"abc", std::nullopt, TypedProblem::NotANumber},
      {u"99999999999", std::nullopt, TypedProblem::NotANumber},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(U8(k.typed));
    EXPECT_EQ(TypedWidth(k.typed), k.value);
    // The two problems are kept apart: 30001 reads as a whole number but passes the limit, while
    // 0.5 is not whole and 99999999999 does not fit 32 bits, so both count as not a number.
    EXPECT_EQ(WidthProblem(k.typed), k.problem);
  }
}

}  // namespace
