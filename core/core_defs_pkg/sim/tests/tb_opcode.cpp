/*
 * Checks the encoder and the decoder of opcode_t against one table of 16-bit codes. Each literal
 * is first encoded and compared with its entry, then each entry is decoded and must give its
 * literal back. Both tests share a frame, so the final summary counts the errors of both, and the
 * table is the single place where the expected codes are written.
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
#include "tb_opcode.hpp"

namespace work::tb_opcode {
namespace {

namespace core = riscv::core_defs_pkg;

constexpr std::string_view program = "tb_opcode";
constexpr std::string_view encoder_title = "1: core_defs_pkg.to_slv(opcode_t)";
constexpr std::string_view decoder_title = "2: core_defs_pkg.to_opcode(slv)";

using opcode_t_slv_map_t = testbench::code_table<core::opcode_t>;

rt::process test_process(functions under_test) {
  testbench::frame f;
  // Sixteen elements wide, like the table entries; the other enumerations of the package use four.
  rt::std_logic_vector result_slv(rt::downto(15, 0));
  // Bits 6 to 0 hold the RISC-V major opcode and bits 9 to 7 funct3; bit 15 separates pairs that
  // agree in both. For example, addi_op and slti_op share 0010011 and differ in funct3, 000
  // against 010, while srl_op and sra_op differ in bit 15 alone. Bits 14 to 10 are zero in every
  // entry. Entries are matched to literals by position, so the order must stay that of the
  // enumeration; the names at the line ends are not checked.
  const opcode_t_slv_map_t expected_slv(rt::downto(15, 0),
                                        "0000000000110111",   // lui_op
                                        "0000000000010111",   // auipc_op
                                        "0000000001101111",   // jal_op
                                        "0000000001100111",   // jalr_op
                                        "0000000001100011",   // beq_op
                                        "0000000011100011",   // bne_op
                                        "0000001001100011",   // blt_op
                                        "0000001011100011",   // bge_op
                                        "0000001101100011",   // bltu_op
                                        "0000001111100011",   // bgeu_op
                                        "0000000000000011",   // lb_op
                                        "0000000010000011",   // lh_op
                                        "0000000100000011",   // lw_op
                                        "0000001000000011",   // lbu_op
                                        "0000001010000011",   // lhu_op
                                        "0000000000100011",   // sb_op
                                        "0000000010100011",   // sh_op
                                        "0000000100100011",   // sw_op
                                        "0000000000010011",   // addi_op
                                        "0000000100010011",   // slti_op
                                        "0000000110010011",   // sltiu_op
                                        "0000001000010011",   // xori_op
                                        "0000001100010011",   // ori_op
                                        "0000001110010011",   // andi_op
                                        "0000000010010011",   // slli_op
                                        "0000001010010011",   // srli_op
                                        "1000001010010011",   // srai_op
                                        "0000000000110011",   // add_op
                                        "1000000000110011",   // sub_op
                                        "0000000010110011",   // sll_op
                                        "0000000100110011",   // slt_op
                                        "0000000110110011",   // sltu_op
                                        "0000001000110011",   // xor_op
                                        "0000001010110011",   // srl_op
                                        "1000001010110011",   // sra_op
                                        "0000001100110011",   // or_op
                                        "0000001110110011");  // and_op
  // Starts at lui_op, the first literal, and is replaced by each decoded value.
  core::opcode_t result_grp = rt::first<core::opcode_t>();

  f.header(program, encoder_title);
  // The 37 literals are numbered 1 to 37 and take 370 ns.
  co_await testbench::encoder_test(f, result_slv, expected_slv, under_test.to_slv);
  f.summary();
  f.empty_line();

  // Numbering restarts here, so the decoder lines run from 0 to 36.
  testbench::open_decoder_test(f, decoder_title);
  // No unmatched code is tried afterwards: opcode_t has no literal `unknown`, which
  // unmatched_code_case needs in order to compile.
  co_await testbench::decoder_test(f, result_grp, expected_slv, under_test.to_opcode);
  f.summary();
  f.empty_line();
  // Keeps the process suspended for good, so the tests run once.
  co_await rt::wait_forever();
}

}  // namespace

functions functions_under_test() {
  // The lambdas pick the opcode_t overload of to_slv and drop the source position parameter of
  // to_opcode, which a plain function pointer could not do.
  return {[](core::opcode_t v) { return core::to_slv(v); },
          [](const rt::std_logic_vector& arg) { return core::to_opcode(arg); }};
}

// The functions are moved on into the process entry, which keeps them for when the process is
// started.
rt::design design(functions under_test) {
  return testbench::program_design(program, test_process, std::move(under_test));
}

}  // namespace work::tb_opcode
