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

TEST(TimeParse, Units) {
  EXPECT_EQ(rt::parse_time("50ns").time, 50_ns);
  EXPECT_EQ(rt::parse_time("50 ns").time, 50_ns);
  EXPECT_EQ(rt::parse_time("0fs").time, 0_fs);
  EXPECT_EQ(rt::parse_time("2sec").time, 2000_ms);
  EXPECT_EQ(rt::parse_time("9223372036854775807fs").time,
            rt::sim_time::from_fs(9'223'372'036'854'775'807));
  EXPECT_EQ(rt::parse_time("9223sec").time, 9'223'000_ms);
  EXPECT_EQ(rt::parse_time("9223372ms").time, 9'223'372_ms);
}

TEST(TimeParse, SaysWhyATextIsNoTime) {
  using enum rt::time_error;
  const struct {
    const char* text;
    rt::time_error error;
  } cases[] = {
      {"", no_number},
      {"ns", no_number},
      {"+5ns", no_number},
      {" 5ns", no_number},
      {"-5ns", negative},
      {"-5", negative},
      {"-99999999999999999999ns", negative},
      {"1.5ns", not_whole},
      {"1.5", not_whole},
      {"50", no_unit},
      {"50 ", no_unit},
      {"99999999999999999999", no_unit},
      {"50nS", unknown_unit},
      {"5  ns", unknown_unit},
      {"5ns ", unknown_unit},
      {"1e3ns", unknown_unit},
      {"5s", unknown_unit},
      {"9223372036854775808fs", too_large},
      {"99999999999999999999ns", too_large},
      {"9224sec", too_large},
      {"9223373ms", too_large},
  };
  for (const auto& c : cases) {
    const auto r = rt::parse_time(c.text);
    EXPECT_FALSE(r.time.has_value()) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
  }
}

}  // namespace
