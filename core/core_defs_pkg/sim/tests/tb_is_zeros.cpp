/*
 * Checks is_zeros on a vector of zeros and is_not_zeros on a vector of ones, both expected to give
 * true. There is no table here: the process records and prints each check itself, and one summary
 * at the end covers both.
 */
#include <string_view>
#include <utility>

#include "core_defs_pkg.hpp"
#include "rt/logic.hpp"
#include "rt/process.hpp"
#include "rt/program.hpp"
#include "rt/text.hpp"
#include "rt/time.hpp"
#include "rt/wait.hpp"
#include "tb_frame.hpp"
#include "tb_is_zeros.hpp"

namespace work::tb_is_zeros {
namespace {

namespace core = riscv::core_defs_pkg;
using namespace rt::literals;

constexpr std::string_view program = "tb_is_zeros";
constexpr std::string_view first_title = "1: core_defs_pkg.is_zeros(slv:in std_logic_vector)";
constexpr std::string_view second_title = "2: core_defs_pkg.is_not_zeros(slv:in std_logic_vector)";

rt::process test_process(functions under_test) {
  testbench::frame f;
  // The fill constructor sets all 16 elements to the same value.
  const rt::std_logic_vector all_zeros(rt::downto(15, 0), rt::std_ulogic::zero);
  const rt::std_logic_vector all_ones(rt::downto(15, 0), rt::std_ulogic::one);

  f.header(program, first_title);
  // The first call decides the status; the line shows a second one.
  f.record(under_test.is_zeros(all_zeros));
  core::print(f.value_line("true", rt::image(under_test.is_zeros(all_zeros))));
  // Stepped by hand because table_test is not used: the first line is number 1, the second number
  // 2.
  ++f.case_count;
  co_await rt::wait_for{10_ns};

  f.empty_line();
  f.empty_line();
  f.empty_line();
  f.title(second_title);
  // record only ever adds to the error count, so a failure of the first check still reaches the
  // summary although the status text is replaced here.
  f.record(under_test.is_not_zeros(all_ones));
  core::print(f.value_line("true", rt::image(under_test.is_not_zeros(all_ones))));
  f.summary();
  co_await rt::wait_forever();
}

}  // namespace

functions functions_under_test() {
  return {[](const rt::std_logic_vector& slv) { return core::is_zeros(slv); },
          [](const rt::std_logic_vector& slv) { return core::is_not_zeros(slv); }};
}

rt::design design(functions under_test) {
  return testbench::program_design(program, test_process, std::move(under_test));
}

}  // namespace work::tb_is_zeros
