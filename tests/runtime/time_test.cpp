/*
 * Pins both directions between simulated time and its text: image uses the largest unit that
 * divides the value exactly, up to ms, and parse_time yields no value for malformed or overflowing
 * text.
 */
#include "rt/time.hpp"

#include <gtest/gtest.h>

namespace {

using namespace rt::literals;

TEST(TimeImage, LargestWholeUnit) {
  const struct {
    rt::sim_time t;
    const char* image;
  } cases[] = {
      {0_fs, "0ms"},
      {1_fs, "1fs"},
      {999_fs, "999fs"},
      {1_ps, "1ps"},
      {1001_ps, "1001ps"},
      {10_ns, "10ns"},
      {1000_ns, "1us"},
      {60_ns, "60ns"},
      {740_ns, "740ns"},
      {1_ms, "1ms"},
      {1000_ms, "1000ms"},
      {1500_us, "1500us"},
      {rt::sim_time::from_fs(9'223'372'036'854'775'807), "9223372036854775807fs"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::image(c.t), c.image) << c.t.fs();
}

TEST(TimeParse, UnitsAndErrors) {
  EXPECT_EQ(rt::parse_time("50ns"), 50_ns);
  EXPECT_EQ(rt::parse_time("50 ns"), 50_ns);
  EXPECT_EQ(rt::parse_time("0fs"), 0_fs);
  EXPECT_EQ(rt::parse_time("2sec"), 2000_ms);
  // The last text is well formed, but 99999999 s is about 1e23 fs, beyond the 64-bit limit of
  // about 9.2e18.
  for (const char* bad : {"", "ns", "50", "50nS", "-5ns", "5  ns", "5ns ", "1e3ns", "99999999sec"})
    EXPECT_FALSE(rt::parse_time(bad).has_value()) << bad;
}

}  // namespace
