#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core_defs_pkg.hpp"
#include "rt/logic.hpp"
#include "rt/process.hpp"
#include "rt/program.hpp"
#include "rt/source.hpp"
#include "rt/task.hpp"
#include "stim_file_pkg.hpp"

namespace work::testbench {

inline constexpr std::string_view ok_status = "  [OK]  ";
inline constexpr std::string_view fail_status = "  [FAIL]";

// The three variables that every test process declares first, and the report lines of the
// frame that all ten programs share. Every line goes out through core_defs_pkg's print.
struct frame {
  std::string status_str = std::string(8, '\0');
  int case_count = 1;
  int error_count = 0;

  // The status text of the case just checked; a failed case is counted.
  void record(bool passed);

  // Two empty lines, the banner line and rule, an empty line, the title line and a rule line.
  void header(std::string_view program, std::string_view title) const;
  // A title line, such as "2: core_defs_pkg.to_size(slv)" after its indent, and a rule line.
  void title(std::string_view text) const;
  void empty_line() const;
  // The rule line, then the success line, or the failure line, the count line and the failure
  // assertion. Its report line names `where`, the call in the program's own source.
  void summary(rt::source_position where = rt::source_position::current()) const;

  // Result lines, each ending in status_str. The encoder test's: the literal's name in 13
  // columns, then the expected and the actual code.
  std::string encoder_line(std::string_view name, const rt::std_logic_vector& expected,
                           const rt::std_logic_vector& actual) const;
  // The decoder test's: the code that was decoded, then the expected and the actual name.
  std::string decoder_line(std::string_view code, std::string_view expected,
                           std::string_view actual) const;
  // The single checks' and the memory index test's: two plain values.
  std::string value_line(std::string_view expected, std::string_view actual) const;
};

// The loop of a table test: `count` cases, each `one_case(position)`, which checks one item,
// records it and writes its line; then the case number goes up and 10 ns pass. (A coroutine
// outside any template: clang 14 cannot emit inline ones with -fsanitize=function and -g.)
rt::task table_test(frame& f, std::size_t count, std::function<void(std::size_t)> one_case);

// A program's design: its top unit, the body sim with the one process test_process run on the
// functions given, and the two packages that every program names.
template <class Functions>
rt::design program_design(std::string_view program, rt::process (*test_process)(Functions),
                          Functions under_test) {
  rt::design d{program, "sim", {&riscv::core_defs_pkg::package, &stim_file_pkg::package}, {}};
  // Moved in, not copied out of a list: one process function made, none cloned.
  d.processes.reserve(1);
  d.processes.push_back({"test_process", [test_process, under_test = std::move(under_test)] {
                           return test_process(under_test);
                         }});
  return d;
}

}  // namespace work::testbench
