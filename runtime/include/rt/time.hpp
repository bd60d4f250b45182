#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Simulated time, counted in femtoseconds.
class sim_time {
 public:
  constexpr sim_time() = default;
  static constexpr sim_time from_fs(std::int64_t fs) { return sim_time(fs); }
  constexpr std::int64_t fs() const { return fs_; }

  friend constexpr sim_time operator+(sim_time a, sim_time b) { return sim_time(a.fs_ + b.fs_); }
  friend constexpr sim_time operator-(sim_time a, sim_time b) { return sim_time(a.fs_ - b.fs_); }
  friend constexpr sim_time operator*(sim_time a, std::int64_t k) { return sim_time(a.fs_ * k); }
  friend constexpr sim_time operator*(std::int64_t k, sim_time a) { return sim_time(a.fs_ * k); }
  constexpr sim_time& operator+=(sim_time d) {
    fs_ += d.fs_;
    return *this;
  }
  friend constexpr auto operator<=>(sim_time, sim_time) = default;

 private:
  constexpr explicit sim_time(std::int64_t fs) : fs_(fs) {}
  std::int64_t fs_ = 0;
};

namespace literals {
constexpr sim_time operator""_fs(unsigned long long v) {
  return sim_time::from_fs(static_cast<std::int64_t>(v));
}
constexpr sim_time operator""_ps(unsigned long long v) {
  return sim_time::from_fs(static_cast<std::int64_t>(v) * 1'000);
}
constexpr sim_time operator""_ns(unsigned long long v) {
  return sim_time::from_fs(static_cast<std::int64_t>(v) * 1'000'000);
}
constexpr sim_time operator""_us(unsigned long long v) {
  return sim_time::from_fs(static_cast<std::int64_t>(v) * 1'000'000'000);
}
constexpr sim_time operator""_ms(unsigned long long v) {
  return sim_time::from_fs(static_cast<std::int64_t>(v) * 1'000'000'000'000);
}
}  // namespace literals

// The value in the largest of fs, ps, ns, us, ms in which it is whole; zero is "0ms".
std::string image(sim_time t);

// Why a text is not a time.
enum class time_error : std::uint8_t {
  no_number,     // it does not begin with one: "", "ns", "+5ns"
  negative,      // "-5ns"
  not_whole,     // "1.5ns"
  no_unit,       // "25"
  unknown_unit,  // "25NS", "25 s", "1e3ns"
  too_large,     // beyond the largest time, 9223372036854775807fs
};

// Says why in a few words, for a message: "a time needs a unit: fs, ps, ns, us, ms or sec".
std::string_view describe(time_error e);

// What parse_time() read: the time, or else why the text is none.
struct parsed_time {
  std::optional<sim_time> time;
  time_error error = time_error::no_number;  // only when there is no time
};

// Reads "50ns" or "50 ns" (units fs, ps, ns, us, ms, sec).
parsed_time parse_time(std::string_view text);

}  // namespace rt
