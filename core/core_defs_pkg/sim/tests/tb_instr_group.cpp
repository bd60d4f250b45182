/*
 * Checks the encoder and the decoder of instr_group_t against one shared table of codes. The
 * encoder test runs first, then the decoder test feeds the same table entries back and expects the
 * literals. One frame serves both, so errors add up while the case number is restarted in between.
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
#include "tb_instr_group.hpp"

namespace work::tb_instr_group {
namespace {

namespace core = riscv::core_defs_pkg;

constexpr std::string_view program = "tb_instr_group";
constexpr std::string_view encoder_title = "1: core_defs_pkg.to_slv(instr_group_t)";
constexpr std::string_view decoder_title = "2: core_defs_pkg.to_instr_group_t(slv)";

using instr_slv_map_t = testbench::code_table<core::instr_group_t>;

rt::process test_process(functions under_test) {
  testbench::frame f;
  rt::std_logic_vector result_slv(rt::downto(3, 0));
  // Entries follow the declaration order, from r_imm_instr as "0001" to jal_instr as "0101", with
  // unknown last as "0000".
  const instr_slv_map_t expected_slv(rt::downto(3, 0), "0001", "0010", "0011", "0100", "0101",
                                     "0000");
  core::instr_group_t result_grp = rt::first<core::instr_group_t>();

  f.header(program, encoder_title);
  co_await testbench::encoder_test(f, result_slv, expected_slv, under_test.to_slv);
  f.summary();
  f.empty_line();

  testbench::open_decoder_test(f, decoder_title);
  co_await testbench::decoder_test(f, result_grp, expected_slv, under_test.to_instr_group_t);
  // The six table cases are numbered 0 to 5, so this extra line carries number 6. It must come
  // before the summary to be counted.
  testbench::unmatched_code_case(f, result_grp, under_test.to_instr_group_t);
  f.summary();
  f.empty_line();
  co_await rt::wait_forever();
}

}  // namespace

functions functions_under_test() {
  // The second lambda also hides the defaulted source position, which leaves the one-argument call
  // that the decoder type needs.
  return {[](core::instr_group_t v) { return core::to_slv(v); },
          [](const rt::std_logic_vector& arg) { return core::to_instr_group_t(arg); }};
}

rt::design design(functions under_test) {
  return testbench::program_design(program, test_process, std::move(under_test));
}

}  // namespace work::tb_instr_group
