#include "rt/report.hpp"

#include <array>
#include <string>

#include "rt/detail/context.hpp"
#include "rt/detail/output.hpp"
#include "rt/text.hpp"

namespace rt {
namespace {

// Indexed by the enumerator's value, so the order must match severity; the same holds for
// check_names and check.
constexpr std::array<std::string_view, 4> severity_names{"note", "warning", "error", "failure"};
constexpr std::array<std::string_view, 5> check_names{
    "range check", "index check", "direction check", "length check", "null access check"};

}  // namespace

std::string_view image(severity s) {
  return severity_names[static_cast<std::size_t>(s)];
}

std::string_view image(check c) {
  return check_names[static_cast<std::size_t>(c)];
}

void fatal(std::string message) {
  try {
    throw simulation_stop(std::move(message));
  } catch (...) {
    // Recorded as the very exception that leaves here, which no handler can undo.
    detail::record_stop(detail::current(), std::current_exception());
    throw;
  }
}

void write_report(report_kind kind, report_origin origin, std::string_view message, severity level,
                  source_position where) {
  const detail::context& sim = detail::current();
  // A library assertion dropped here cannot stop the run either. Library messages of the kind
  // report are not affected.
  if (origin == report_origin::library && kind == report_kind::assertion && !sim.opts.ieee_asserts)
    return;
  const detail::decimal line(where.line);
  const detail::decimal column(where.column);
  const std::string time = image(sim.now);
  sim.out->write_parts({where.file, ":", line.view(), ":", column.view(), ":@", time, ":(",
                        kind == report_kind::assertion ? "assertion " : "report ", image(level),
                        "): ", message, "\n"});
  const auto& stop = sim.opts.stop_level;
  // Compares by enumerator order: with a stop level of error, both error and failure stop. The
  // line above is already written, so the stop needs only a short text.
  if (stop && level >= *stop) fatal("assertion failed");
}

void report(std::string_view message, severity level, source_position where) {
  write_report(report_kind::report, report_origin::design, message, level, where);
}

void assert_that(bool condition, std::string_view message, severity level, source_position where) {
  if (condition) return;
  write_report(report_kind::assertion, report_origin::design, message, level, where);
}

void assert_that(bool condition, source_position where) {
  assert_that(condition, "Assertion violation", severity::error, where);
}

// Never returns normally, and callers rely on that to skip the code after a failed test. The
// message reads like "index check failed at FILE:12:5: index 9 is outside 7 downto 0".
void check_failed(check which, std::string_view what, source_position where) {
  const detail::decimal line(where.line);
  const detail::decimal column(where.column);
  fatal(concat(
      {image(which), " failed at ", where.file, ":", line.view(), ":", column.view(), ": ", what}));
}

}  // namespace rt
