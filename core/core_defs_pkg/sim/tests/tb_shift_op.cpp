/*
 * Builds the program whose process checks the shift_op_t encoder and then the decoder, both
 * against one table of four codes. One frame serves the two titled parts, and each part ends with
 * its own summary. design() moves the set of functions it receives into program_design() together
 * with the process.
 */
#include <string_view>
#include <utility>

#include "core_defs_pkg.hpp"
#include "rt/enumeration.hpp"
#include "rt/logic.hpp"
#include "rt/process.hpp"
#include "rt/program.hpp"
#include "rt/wait.hpp"
#include "tb_codec_tests.hpp"
#include "tb_frame.hpp"
#include "tb_shift_op.hpp"

namespace work::tb_shift_op {
namespace {

namespace core = riscv::core_defs_pkg;

constexpr std::string_view program = "tb_shift_op";
constexpr std::string_view encoder_title = "1: core_defs_pkg.to_slv(shift_op_t)";
constexpr std::string_view decoder_title = "2: core_defs_pkg.to_shift_op_t(slv)";

using shift_op_slv_map_t = testbench::code_table<core::shift_op_t>;

// The functions are taken by value so that they live in the coroutine's frame: the process
// suspends before its first statement, and a reference could dangle by the time it is resumed.
rt::process test_process(functions under_test) {
  testbench::frame f;
  rt::std_logic_vector result_slv(rt::downto(3, 0));
  const shift_op_slv_map_t expected_slv(rt::downto(3, 0), "0001", "0010", "0011", "0000");
  core::shift_op_t result_grp = rt::first<core::shift_op_t>();

  f.header(program, encoder_title);
  co_await testbench::encoder_test(f, result_slv, expected_slv, under_test.to_slv);
  f.summary();
  f.empty_line();

  testbench::open_decoder_test(f, decoder_title);
  co_await testbench::decoder_test(f, result_grp, expected_slv, under_test.to_shift_op_t);
  testbench::unmatched_code_case(f, result_grp, under_test.to_shift_op_t);
  f.summary();
  f.empty_line();
  co_await rt::wait_forever();
}

}  // namespace

functions functions_under_test() {
  return {[](core::shift_op_t v) { return core::to_slv(v); },
          [](const rt::std_logic_vector& arg) { return core::to_shift_op_t(arg); }};
}

rt::design design(functions under_test) {
  return testbench::program_design(program, test_process, std::move(under_test));
}

}  // namespace work::tb_shift_op
