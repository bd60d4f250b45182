/*
 * Builds and prints the report lines of a test program, and runs the loop of its table tests. For
 * each case, record comes first: it stores the status text that the line builders append, so a
 * line built before it would show the status of the previous case. The error count grows across
 * the tests of a program until summary turns it into the closing verdict.
 */
#include "tb_frame.hpp"

#include <array>

#include "core_defs_pkg.hpp"
#include "rt/report.hpp"
#include "rt/text.hpp"
#include "rt/time.hpp"
#include "rt/wait.hpp"

namespace work::testbench {
namespace {

namespace core = riscv::core_defs_pkg;

constexpr int number_width = 4;
constexpr int name_width = 13;

// `indent` spaces, then `width` copies of `c`.
template <std::size_t indent, std::size_t width>
constexpr std::array<char, indent + width> rule_of(char c) {
  std::array<char, indent + width> text{};
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = i < indent ? ' ' : c;
  return text;
}
// Both rules end in column 59 (3 + 56 and 5 + 54). The views below take an explicit size because
// the arrays hold no terminating null.
constexpr auto banner_rule_text = rule_of<3, 56>('=');
constexpr auto rule_line_text = rule_of<5, 54>('-');
constexpr std::string_view banner_rule(banner_rule_text.data(), banner_rule_text.size());
constexpr std::string_view rule_line(rule_line_text.data(), rule_line_text.size());

}  // namespace

void frame::record(bool passed) {
  if (passed) {
    status_str = ok_status;
  } else {
    // Nothing here sets the count back, so a second summary also covers the cases of the first
    // test.
    ++error_count;
    status_str = fail_status;
  }
}

void frame::header(std::string_view program, std::string_view title_text) const {
  empty_line();
  empty_line();
  core::print(rt::concat({"   ", program}));
  core::print(banner_rule);
  empty_line();
  title(title_text);
}

void frame::title(std::string_view text) const {
  core::print(rt::concat({"     ", text}));
  core::print(rule_line);
}

void frame::empty_line() const {
  core::print("");
}

void frame::summary(rt::source_position where) const {
  core::print(rule_line);
  if (error_count != 0) {
    core::print("         !! CRITICAL FAILURE !!");
    core::print(rt::concat({"         ", rt::image(error_count), " TEST(S) FAILED"}));
    // The count line goes out before the assertion, so it is already printed if the failure ends
    // the run.
    rt::assert_that(false, "Simulation failed", rt::severity::failure, where);
  } else {
    core::print("         SUCCESS");
  }
}

std::string frame::encoder_line(std::string_view name, const rt::std_logic_vector& expected,
                                const rt::std_logic_vector& actual) const {
  // Case 7 prints as "   7"; a number above 9999 widens the line instead of being cut.
  return rt::concat({"       ", core::pad_left(case_count, number_width), ": ",
                     core::pad_right(name, name_width), " | Expected = ", rt::image(expected),
                     " | Actual = ", rt::image(actual), " ", status_str});
}

std::string frame::decoder_line(std::string_view code, std::string_view expected,
                                std::string_view actual) const {
  return rt::concat({"       ", core::pad_left(case_count, number_width), ": ", code,
                     "          | Expected = ", core::pad_right(expected, name_width),
                     " | Actual = ", core::pad_right(actual, name_width), " ", status_str});
}

std::string frame::value_line(std::string_view expected, std::string_view actual) const {
  return rt::concat({"       ", core::pad_left(case_count, number_width), ": Expected = ", expected,
                     " | Actual = ", actual, " ", status_str});
}

rt::task table_test(frame& f, std::size_t count, std::function<void(std::size_t)> one_case) {
  using namespace rt::literals;
  // The case number rises only after one_case has printed, so the line shows the number from
  // before the step. `one_case` is held by value and so survives each wait, while `f` must outlive
  // the task.
  for (std::size_t position = 0; position < count; ++position) {
    one_case(position);
    ++f.case_count;
    co_await rt::wait_for{10_ns};
  }
}

}  // namespace work::testbench
