/*
 * Checks two zero tests on vectors and the function that turns a 3-bit index, a 2-bit word and an
 * integer offset into one memory index. Each check builds an rt::simulation over a string stream,
 * so a value can be compared together with the diagnostic lines its computation wrote. One table
 * of index cases is run twice, with library warnings on and off. The last tests feed operands that
 * must stop the run and match the start of the stop message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "core_defs_pkg.hpp"
#include "rt/report.hpp"
#include "rt/simulation.hpp"
#include "test_support.hpp"

namespace {

namespace cd = riscv::core_defs_pkg;
using rt::std_logic_vector;

// Only the element '0' counts as zero: the weak 'L' makes the answer false, just as 'X' and '-'
// do. A null vector has no element that differs from '0', so it counts as zeros.
TEST(ZeroTests, ExactZerosOnly) {
  const struct {
    std_logic_vector slv;
    bool zeros;
  } cases[] = {
      {std_logic_vector(rt::to(0, 15), std::string(16, '0')), true},
      {std_logic_vector(rt::downto(15, 0), std::string(16, '0')), true},
      {std_logic_vector(rt::downto(15, 0), std::string(16, '1')), false},
      {std_logic_vector(rt::downto(3, 0), "0100"), false},
      {std_logic_vector(rt::downto(3, 0), "0001"), false},
      {std_logic_vector(), true},
      {std_logic_vector(rt::downto(3, 0), "L000"), false},
      {std_logic_vector(rt::downto(3, 0), "X000"), false},
      {std_logic_vector(rt::downto(3, 0), "000-"), false},
      {std_logic_vector(rt::downto(0, 0), "U"), false},
  };
  std::ostringstream out;
  rt::simulation sim(out);
  for (const auto& c : cases) {
    EXPECT_EQ(cd::is_zeros(c.slv), c.zeros) << rt::image(c.slv);
    EXPECT_EQ(cd::is_not_zeros(c.slv), !c.zeros) << rt::image(c.slv);
  }
  // Neither helper may write a diagnostic, even for the metavalue cases.
  EXPECT_EQ(out.str(), "");
}

constexpr const char* truncated = "warning: NUMERIC_STD.TO_UNSIGNED: vector truncated";
constexpr const char* metavalue =
    "warning: NUMERIC_STD.TO_INTEGER: metavalue detected, returning 0";

// One call and what it must give: the returned index, and in lines the warnings in the order they
// are written.
struct mem2_case {
  const char* index;
  const char* word;
  int word_offset;
  int expected;
  std::vector<std::string> lines;
};

// The result is index * 4 + (word + offset) mod 4, so "101", "00", 3 gives 5 * 4 + 3 = 23. The
// offset is first cut to two bits: 7 becomes 3 with a warning, 1 + 3 wraps to 0, and "010" gives
// 8. A metavalue in either operand makes the whole result 0.
const mem2_case mem2_cases[] = {
    {"000", "00", 0, 0, {}},           {"111", "11", 0, 31, {}},
    {"101", "00", 3, 23, {}},          {"001", "01", 2, 7, {}},
    {"000", "11", 1, 0, {}},  // the sum wraps inside its group
    {"LHL", "HL", 0, 10, {}},          {"010", "01", 7, 8, {truncated}},
    {"011", "10", 4, 14, {truncated}}, {"000", "00", INT_MAX, 3, {truncated}},
    {"0X1", "00", 0, 0, {metavalue}},  {"000", "Z1", 3, 0, {metavalue}},
    {"-11", "W1", 1, 0, {metavalue}},  {"000", "U0", 5, 0, {truncated, metavalue}},
};

TEST(Mem2Index, ValuesAndWarningLinesInOrder) {
  for (const auto& c : mem2_cases) {
    std::ostringstream out;
    rt::simulation sim(out);
    const int got =
        cd::generate_mem2_index(std_logic_vector(rt::downto(2, 0), c.index),
                                std_logic_vector(rt::downto(1, 0), c.word), c.word_offset);
    const std::string label =
        std::string(c.index) + " " + c.word + " " + std::to_string(c.word_offset);
    EXPECT_EQ(got, c.expected) << label;
    EXPECT_EQ(test_support::numeric_assertions(out.str()), c.lines) << label << "\n" << out.str();
  }
}

// With the option off the same table must return the same numbers, so truncation and the fallback
// to 0 don't depend on the warning being written.
TEST(Mem2Index, IeeeAssertsDisabledSilencesTheWarningsOnly) {
  for (const auto& c : mem2_cases) {
    std::ostringstream out;
    rt::options opts;
    opts.ieee_asserts = false;
    rt::simulation sim(out, opts);
    EXPECT_EQ(cd::generate_mem2_index(std_logic_vector(rt::downto(2, 0), c.index),
                                      std_logic_vector(rt::downto(1, 0), c.word), c.word_offset),
              c.expected)
        << c.index << " " << c.word << " " << c.word_offset;
    EXPECT_EQ(out.str(), "");
  }
}

TEST(Mem2Index, ReadsByPositionWhateverTheRange) {
  std::ostringstream out;
  rt::simulation sim(out);
  // A vector built from text alone ascends from 0, unlike the descending ones above. The leftmost
  // element is still the most significant: 6 * 4 + (1 + 1) = 26.
  EXPECT_EQ(cd::generate_mem2_index(std_logic_vector("110"), std_logic_vector("01"), 1), 26);
  EXPECT_EQ(out.str(), "");
}

// The stop comes before the offset is converted, so not even the truncation warning is written.
TEST(Mem2Index, NegativeOffsetStopsWithTheRangeCheckAtTheCallAndNoLine) {
  const struct {
    const char* index;
    const char* word;
    int word_offset;
  } cases[] = {{"000", "00", -1}, {"0X1", "U0", -1}, {"111", "11", INT_MIN}};
  for (const auto& c : cases) {
    std::ostringstream out;
    rt::simulation sim(out);
    // The expected position is that of the call inside the lambda, two lines below this one. Keep
    // that distance, or change the number with it.
    const int line = __LINE__ + 2;
    const std::string message = test_support::stop_message([&] {
      cd::generate_mem2_index(std_logic_vector(rt::downto(2, 0), c.index),
                              std_logic_vector(rt::downto(1, 0), c.word), c.word_offset);
    });
    EXPECT_EQ(
        message.rfind(
            "range check failed at " + std::string(__FILE__) + ":" + std::to_string(line) + ":", 0),
        0u)
        << message;
    EXPECT_EQ(out.str(), "");
  }
}

TEST(Mem2Index, OperandsOfAnotherLengthStopWithTheLengthCheck) {
  // An offset of 9 doesn't fit in two bits and would cause the truncation warning, so the empty
  // output shows that the lengths are checked before the offset is converted.
  for (const auto& operands : {std::pair{"0000", "00"}, std::pair{"000", "0"}}) {
    std::ostringstream out;
    rt::simulation sim(out);
    const std::string message = test_support::stop_message([&] {
      cd::generate_mem2_index(std_logic_vector(operands.first), std_logic_vector(operands.second),
                              9);
    });
    EXPECT_EQ(message.rfind("length check failed at " + std::string(__FILE__) + ":", 0), 0u)
        << message;
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
