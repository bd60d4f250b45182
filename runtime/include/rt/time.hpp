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

// Reads "50ns" or "50 ns" (units fs, ps, ns, us, ms, sec); nullopt when malformed or too large.
std::optional<sim_time> parse_time(std::string_view text);

}  // namespace rt
