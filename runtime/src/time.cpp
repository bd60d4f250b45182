#include "rt/time.hpp"

#include <algorithm>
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

std::string_view describe(time_error e) {
  static_assert(std::numeric_limits<std::int64_t>::max() == 9'223'372'036'854'775'807);
  constexpr std::array<std::string_view, 6> texts{
      "a time is a whole number and a unit, such as 50ns",
      "a time cannot be negative",
      "a time must be a whole number, in a smaller unit if need be",
      "a time needs a unit: fs, ps, ns, us, ms or sec",
      "unknown unit: the units are fs, ps, ns, us, ms and sec",
      "a time can be at most 9223372036854775807fs, just over 9223 sec",
  };
  return texts[static_cast<std::size_t>(e)];
}

// Faults are named in the order they stand in the text: sign, digits, unit, then the size.
parsed_time parse_time(std::string_view text) {
  std::int64_t value = 0;
  const auto* const begin = text.data();
  const auto* const end = text.data() + text.size();
  const auto [next, ec] = std::from_chars(begin, end, value);
  if (next == begin) return {std::nullopt, time_error::no_number};
  const bool negative = ec == std::errc{} ? value < 0 : text.front() == '-';
  if (negative) return {std::nullopt, time_error::negative};
  std::string_view rest(next, static_cast<std::size_t>(end - next));
  if (rest.starts_with('.')) return {std::nullopt, time_error::not_whole};
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (rest.empty()) return {std::nullopt, time_error::no_unit};
  const auto* const u = std::ranges::find(units, rest, &unit::name);
  if (u == units.end()) return {std::nullopt, time_error::unknown_unit};
  if (ec != std::errc{} || value > std::numeric_limits<std::int64_t>::max() / u->fs)
    return {std::nullopt, time_error::too_large};
  return {sim_time::from_fs(value * u->fs)};
}

}  // namespace rt
