/*
 * Checks the text helpers of the package: right-aligning numbers, fitting strings to a width by
 * filling or cutting at the right, and printing a line. Only the print test creates its own
 * simulation, because the printed text goes to the stream of the active one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "core_defs_pkg.hpp"
#include "rt/report.hpp"
#include "rt/simulation.hpp"
#include "test_support.hpp"

namespace {

namespace cd = riscv::core_defs_pkg;

// The width is a minimum: INT_MIN needs 11 characters and comes out whole at width 4, and a width
// of zero or less adds nothing.
TEST(PadLeft, RightAlignsAndNeverCuts) {
  const struct {
    int value;
    int width;
    const char* expected;
  } cases[] = {
      {7, 4, "   7"},
      {0, 4, "   0"},
      {-5, 4, "  -5"},
      {1234, 4, "1234"},
      {12345, 4, "12345"},
      {INT_MIN, 4, "-2147483648"},
      {INT_MAX, 11, " 2147483647"},
      {7, 6, "     7"},
      {12345, 8, "   12345"},
      {42, 2, "42"},
      {42, 0, "42"},
      {42, -3, "42"},
      {42, INT_MIN, "42"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cd::pad_left(c.value, c.width), c.expected) << c.value << " " << c.width;
  }
}

TEST(PadRight, FillsOrKeepsTheLeftmostCharacters) {
  const struct {
    const char* text;
    int width;
    const char* expected;
  } cases[] = {
      {"b08_size", 13, "b08_size     "},
      {"st_writeback!", 13, "st_writeback!"},
      {"abcdefghijklmno", 13, "abcdefghijklm"},
      {"abc", 5, "abc  "},
      {"abc", 3, "abc"},
      {"abc", 2, "ab"},
      {"abc", 0, ""},
      {"abc", -1, ""},
      {"abc", INT_MIN, ""},
      {"", 3, "   "},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cd::pad_right(c.text, c.width), c.expected) << c.text << " " << c.width;
  }
}

// A padded text may be as long as a local object of the runtime, 131072 characters, and no longer.
TEST(Padding, WidthsBeyondTheLocalTextLimitStopTheRun) {
  EXPECT_EQ(cd::pad_left(7, 131072), std::string(131071, ' ') + "7");
  EXPECT_EQ(cd::pad_right("abc", 131072), "abc" + std::string(131069, ' '));
  const std::string long_text(200000, 'x');
  // This width is above the limit and still passes: the text is longer than it, so it is cut and
  // nothing is padded.
  EXPECT_EQ(cd::pad_right(long_text, 150000), long_text.substr(0, 150000));
  using test_support::stop_message;
  for (const auto& message : {stop_message([] { cd::pad_left(7, 131073); }),
                              stop_message([] { cd::pad_right("abc", INT_MAX); })}) {
    EXPECT_EQ(message.rfind("range check failed at ", 0), 0u) << message;
  }
}

TEST(Print, WritesTheTextAndOneLineFeed) {
  std::ostringstream out;
  rt::simulation sim(out);
  // An empty text still gives its line feed; below, the tab and carriage return pass through
  // unchanged.
  cd::print("");
  EXPECT_EQ(out.str(), "\n");
  cd::print("  [OK]  ");
  cd::print("a\tb\r");
  EXPECT_EQ(out.str(), "\n  [OK]  \na\tb\r\n");
}

}  // namespace
