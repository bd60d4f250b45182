/*
 * Checks the encoder of instr_fmt_t against a table of expected codes, printing one line for each
 * literal and then a verdict. The functions reach the process as a parameter of design, so the
 * same checks can run on a substitute encoder.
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
#include "tb_instr_fmt.hpp"

namespace work::tb_instr_fmt {
namespace {

namespace core = riscv::core_defs_pkg;

constexpr std::string_view program = "tb_instr_fmt";
constexpr std::string_view encoder_title = "Test 1: core_defs_pkg.to_slv(instr_fmt_t)";

using instr_slv_map_t = testbench::code_table<core::instr_fmt_t>;

rt::process test_process(functions under_test) {
  testbench::frame f;
  rt::std_logic_vector result_slv(rt::downto(3, 0));
  // Codes are matched to literals by position: r_fmt is "0001", u_fmt "0110" and unknown "0000".
  // Reordering the enumeration means reordering this list.
  const instr_slv_map_t expected_slv(rt::downto(3, 0), "0001", "0010", "0011", "0100", "0101",
                                     "0110", "0000");

  f.header(program, encoder_title);
  co_await testbench::encoder_test(f, result_slv, expected_slv, under_test.to_slv);
  f.summary();
  f.empty_line();
  co_await rt::wait_forever();
}

}  // namespace

functions functions_under_test() {
  // The typed parameter selects the right overload of to_slv.
  return {[](core::instr_fmt_t v) { return core::to_slv(v); }};
}

rt::design design(functions under_test) {
  return testbench::program_design(program, test_process, std::move(under_test));
}

}  // namespace work::tb_instr_fmt
