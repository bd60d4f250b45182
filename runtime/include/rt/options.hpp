// The options of one run: the stop level, the stop time and the library assertion switch.
#pragma once

#include <optional>

#include "rt/report.hpp"
#include "rt/time.hpp"

namespace rt {

struct options {
  std::optional<severity> stop_level = severity::failure;  // nullopt: never stop
  std::optional<sim_time> stop_time;                       // nothing resumes later
  bool ieee_asserts = true;  // false silences the assertions of the logic and numeric facilities
};

}  // namespace rt
