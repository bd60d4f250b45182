// Report lines, assertions, the stop level and the run-time checks, and the one way a run stops.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "rt/source.hpp"

namespace rt {

// How grave a report is; at or above the stop level (failure by default) the run stops.
enum class severity : std::uint8_t {
  note,     // information only; the run goes on
  warning,  // something unusual that may be a fault; the run goes on
  error,    // a check that failed; the run goes on at the default stop level
  failure,  // the design cannot go on; stops the run at the default stop level
};

std::string_view image(severity s);

// What a report line says it came from.
enum class report_kind : std::uint8_t { assertion, report };

// Who raised it: the runtime's own logic and numeric facilities can be silenced.
enum class report_origin : std::uint8_t { design, library };

// Ends the run. Thrown only by fatal(), and no std::exception, so that a handler for those does
// not take it. It is recorded in the simulation as it is raised: a design that catches it anyway
// changes neither the outcome nor the lines, and its process ends at its next wait or return.
class simulation_stop {
 public:
  explicit simulation_stop(std::string message) noexcept : message_(std::move(message)) {}
  // The text of the first error line, after "PROGRAM:error: ".
  const std::string& message() const noexcept { return message_; }

 private:
  std::string message_;
};

[[noreturn]] void fatal(std::string message);

// The one writer of report lines: one line on the simulation's output, then a stop at or above
// the stop level. A library assertion obeys --ieee-asserts.
void write_report(report_kind kind, report_origin origin, std::string_view message, severity level,
                  source_position where);

// The report statement: one report line; stops the run at or above the stop level.
void report(std::string_view message, severity level = severity::note,
            source_position where = source_position::current());

// The assertion statement: nothing when `condition` holds, otherwise as report() but of kind
// assertion. Without a message the line says "Assertion violation".
void assert_that(bool condition, std::string_view message, severity level = severity::error,
                 source_position where = source_position::current());
void assert_that(bool condition, source_position where = source_position::current());

// The run-time checks that stop a run.
enum class check : std::uint8_t { range, index, direction, length, null_access };

std::string_view image(check c);

[[noreturn]] void check_failed(check which, std::string_view detail, source_position where);

}  // namespace rt
