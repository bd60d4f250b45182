/*
 * Covers the nine-valued logic type and its vectors: conversion from characters, index ranges,
 * equality, assignment, slicing and the checks that stop a run. Elements are matched from left to
 * right, whatever index numbers the ranges give them. The stop tests look at the start of the
 * message, which names the failed check.
 */
#include "rt/logic.hpp"

#include <gtest/gtest.h>

#include "rt/report.hpp"
#include "test_support.hpp"

namespace {

using rt::direction;
using rt::std_logic_vector;
using rt::std_ulogic;

TEST(Ulogic, CharactersRoundTrip) {
  const std::string chars = "UX01ZWLH-";
  for (char c : chars) {
    const auto v = rt::to_ulogic(c);
    ASSERT_TRUE(v.has_value()) << c;
    EXPECT_EQ(rt::to_char(*v), c);
  }
  // Lower-case letters are not accepted as their upper-case values.
  for (char c : std::string("ux2 _#\xff")) EXPECT_FALSE(rt::to_ulogic(c).has_value()) << c;
}

TEST(Vector, RangesFromLiteralsAndBounds) {
  // Without a range the literal is indexed from 0 upwards, so element 0 is the leftmost.
  const std_logic_vector asc("0011");
  EXPECT_EQ(asc.range(), rt::to(0, 3));
  EXPECT_EQ(asc(0), std_ulogic::zero);
  EXPECT_EQ(asc(3), std_ulogic::one);

  const std_logic_vector desc(rt::downto(3, 0), "0011");
  EXPECT_EQ(desc(3), std_ulogic::zero);  // leftmost
  EXPECT_EQ(desc(0), std_ulogic::one);
  EXPECT_EQ(desc.left(), 3);
  EXPECT_EQ(desc.right(), 0);

  // Bounds that run against their direction give a null range of length 0, not a negative one.
  EXPECT_EQ(rt::to(0, -1).length, 0u);
  EXPECT_EQ(rt::downto(-1, 0).length, 0u);
  EXPECT_TRUE(std_logic_vector().empty());
  // Elements that are given no value start as U.
  EXPECT_EQ(rt::image(std_logic_vector(rt::downto(2, 0))), "UUU");
}

// Equality compares the elements as they are: L differs from 0 and H from 1, and '-' is no
// wildcard but equals only itself. Null vectors are equal even if their bounds differ.
TEST(Vector, EqualityByPositionWhateverTheRange) {
  EXPECT_EQ(std_logic_vector("0011"), std_logic_vector(rt::downto(3, 0), "0011"));
  EXPECT_EQ(std_logic_vector(rt::to(5, 8), "1010"), std_logic_vector(rt::downto(7, 4), "1010"));
  EXPECT_NE(std_logic_vector("0011"), std_logic_vector("011"));
  EXPECT_NE(std_logic_vector("L"), std_logic_vector("0"));
  EXPECT_NE(std_logic_vector("H"), std_logic_vector("1"));
  EXPECT_NE(std_logic_vector("-"), std_logic_vector("0"));
  EXPECT_EQ(std_logic_vector("-"), std_logic_vector("-"));
  EXPECT_EQ(std_logic_vector(), std_logic_vector(rt::downto(-1, 0)));
}

TEST(Vector, AssignKeepsTargetRangeAndSlicesKeepTheirOwn) {
  std_logic_vector target(rt::downto(3, 0));
  // The source is indexed 0 to 3 and the target 3 downto 0. Leftmost goes to leftmost, so
  // target(3) gets the source's element 0.
  target.assign(std_logic_vector("0011"));
  EXPECT_EQ(target.range(), rt::downto(3, 0));
  EXPECT_EQ(target(3), std_ulogic::zero);
  EXPECT_EQ(rt::image(target), "0011");

  const std_logic_vector v(rt::downto(7, 0), "10110010");
  // Elements 5, 4, 3 and 2 of "10110010" are 1, 1, 0, 0, and the slice keeps these index numbers
  // instead of starting again from 0.
  const auto s = v.slice(5, direction::downto, 2);
  EXPECT_EQ(s.range(), rt::downto(5, 2));
  EXPECT_EQ(rt::image(s), "1100");
  EXPECT_TRUE(v.slice(1, direction::downto, 2).empty());
}

// Each check stops the run with a message naming it and the statement's position.
TEST(Vector, ChecksStopTheRun) {
  using test_support::stop_message;
  const std_logic_vector v(rt::downto(3, 0), "0011");
  // The failing index must stand on the very next line, because the message is checked for that
  // line number.
  const auto line = __LINE__ + 1;
  const auto index = stop_message([&] { (void)v(4); });
  EXPECT_EQ(index.rfind("index check failed at ", 0), 0u) << index;
  EXPECT_NE(index.find("logic_test.cpp:" + std::to_string(line) + ":"), std::string::npos) << index;
  EXPECT_NE(index.find("index 4 is outside 3 downto 0"), std::string::npos) << index;

  const auto dir = stop_message([&] { (void)v.slice(0, direction::to, 1); });
  EXPECT_EQ(dir.rfind("direction check failed at ", 0), 0u) << dir;
  // A null slice must run the prefix's way too.
  EXPECT_EQ(stop_message([&] { (void)v.slice(3, direction::to, 2); }).rfind("direction check", 0),
            0u);
  // Index 4 lies one beyond the left bound, and the direction is right, so the index check is the
  // one that stops.
  EXPECT_EQ(stop_message([&] { (void)v.slice(4, direction::downto, 1); }).rfind("index check", 0),
            0u);

  std_logic_vector target(rt::downto(15, 0));
  // Assignment never cuts or pads: 4 elements into 16 stop the run.
  const auto len = stop_message([&] { target.assign(v); });
  EXPECT_EQ(len.rfind("length check failed at ", 0), 0u) << len;
  EXPECT_NE(len.find("a vector of 4 elements assigned to one of 16"), std::string::npos) << len;
  EXPECT_EQ(
      stop_message([] { std_logic_vector(rt::downto(3, 0), "001"); }).rfind("length check", 0), 0u);
  // A character that is no logic value, here a lower-case x, fails the range check.
  EXPECT_EQ(stop_message([] { std_logic_vector("01x"); }).rfind("range check", 0), 0u);
}

}  // namespace
