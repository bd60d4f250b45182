/*
 * Converts simulation times to text and back through one table of units, each given as its number
 * of femtoseconds. Both directions work in whole 64-bit integers, so an image never rounds and a
 * fraction is not accepted as input.
 */
#include "rt/time.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <span>

namespace rt {
namespace {

struct unit {
  std::string_view name;
  std::int64_t fs;
};

// Smallest first. "sec" is read but never written: an image stops at "ms".
constexpr std::array<unit, 6> units{{{"fs", 1},
                                     {"ps", 1'000},
                                     {"ns", 1'000'000},
                                     {"us", 1'000'000'000},
                                     {"ms", 1'000'000'000'000},
                                     {"sec", 1'000'000'000'000'000}}};
constexpr auto image_units = std::span(units).first<5>();

}  // namespace

std::string image(sim_time t) {
  const std::int64_t fs = t.fs();
  if (fs == 0) return "0ms";
  // Coarsest unit first, so the first exact division gives the shortest number: 1500000 fs is not
  // whole in ns and becomes "1500ps".
  for (auto u = image_units.rbegin(); u != image_units.rend(); ++u) {
    if (fs % u->fs == 0) return std::to_string(fs / u->fs) + std::string(u->name);
  }
  return std::to_string(fs) + "fs";  // not reached: every value is whole in fs
}

std::optional<sim_time> parse_time(std::string_view text) {
  std::int64_t value = 0;
  const auto* const begin = text.data();
  const auto* const end = text.data() + text.size();
  const auto [next, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc{} || next == begin || value < 0) return std::nullopt;
  std::string_view rest(next, static_cast<std::size_t>(end - next));
  // At most one space may stand before the unit; a second one stays in the text and matches no
  // name.
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  for (const auto& u : units) {
    if (rest != u.name) continue;
    // Dividing the limit tests for overflow without causing it: "9223 sec" fits and "9224 sec"
    // does not.
    if (value > std::numeric_limits<std::int64_t>::max() / u.fs) return std::nullopt;
    return sim_time::from_fs(value * u.fs);
  }
  return std::nullopt;
}

}  // namespace rt
