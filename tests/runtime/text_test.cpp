/*
 * Checks number and boolean images, joining of pieces, and the line buffer that write appends to
 * and read and drop_front take from. A line that is null differs from one that is empty: consuming
 * all its text leaves it empty, while deallocate and writeline make it null.
 */
#include "rt/text.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "rt/report.hpp"
#include "rt/simulation.hpp"
#include "test_support.hpp"

namespace {

using namespace std::string_view_literals;

TEST(Image, DecimalWithoutFillerAndBooleanWords) {
  EXPECT_EQ(rt::image(0), "0");
  EXPECT_EQ(rt::image(-42), "-42");
  // The minimum has no positive counterpart in its type, so negating it before conversion would
  // overflow.
  EXPECT_EQ(rt::image(INT_MIN), "-2147483648");
  EXPECT_EQ(rt::image(LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(rt::image(true), "true");
  EXPECT_EQ(rt::image(false), "false");
}

TEST(Concat, ThePiecesInOrderEmptyOnesIncluded) {
  EXPECT_EQ(rt::concat({}), "");
  // The sv suffix keeps the zero byte, where a plain literal would end.
  EXPECT_EQ(rt::concat({"", "a", "", "bc", "\0d"sv}), "abc\0d"sv);
}

TEST(Line, NullUntilWrittenEmptyOnceConsumed) {
  rt::line l;
  EXPECT_TRUE(l.is_null());
  // Dropping nothing is allowed on a null line and leaves it null.
  l.drop_front(0);
  EXPECT_TRUE(l.is_null());
  rt::write(l, "");
  EXPECT_FALSE(l.is_null());
  EXPECT_TRUE(l.empty());
  rt::write(l, "ab");
  rt::write(l, "c\0\xFF"sv);
  EXPECT_EQ(l.view(), "abc\0\xFF"sv);
  l.drop_front(0);
  l.drop_front(2);
  EXPECT_EQ(l.view(), "c\0\xFF"sv);
  l.drop_front(3);
  EXPECT_FALSE(l.is_null());
  EXPECT_TRUE(l.empty());
  // What is written after the line was consumed is all there is.
  rt::write(l, "de");
  EXPECT_EQ(l.view(), "de");
  l.deallocate();
  EXPECT_TRUE(l.is_null());
  EXPECT_EQ(l.size(), 0u);
}

TEST(Line, CharacterReadTakesTheFrontAndChecksTheLine) {
  rt::line l("x1");
  EXPECT_EQ(rt::read(l), 'x');
  EXPECT_EQ(rt::read(l), '1');
  const rt::source_position at{"/src/tb.cpp", 3, 9};
  // Both characters are gone but the line is not null, so the index check fires rather than the
  // null access check.
  EXPECT_EQ(test_support::stop_message([&] { rt::read(l, at); }),
            "index check failed at /src/tb.cpp:3:9: a character read from an empty line");
  l.deallocate();
  EXPECT_EQ(test_support::stop_message([&] { rt::read(l, at); }),
            "null access check failed at /src/tb.cpp:3:9: a character read from a null line");
}

TEST(Line, WritelineWritesTheLineAndReleasesIt) {
  std::ostringstream out;
  rt::simulation sim(out);
  rt::line l("12");
  l.drop_front(1);
  rt::write(l, " and \r more");
  rt::writeline(l);
  EXPECT_TRUE(l.is_null());
  // A null line is written as an empty one, which gives the second line end.
  rt::writeline(l);
  EXPECT_EQ(out.str(), "2 and \r more\n\n");
}

}  // namespace
