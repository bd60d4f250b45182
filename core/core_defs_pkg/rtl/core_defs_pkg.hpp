#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rt/enumeration.hpp"
#include "rt/logic.hpp"
#include "rt/package.hpp"
#include "rt/source.hpp"

namespace riscv::core_defs_pkg {

// The instruction word of ADDI x0, x0, 0, range 0 to 31, once the package is set up; empty before.
extern const rt::std_logic_vector& nop;

enum class fwd_t : std::uint8_t { ex_rs1, ex_rs2, mem_rs1, mem_rs2, wb_rs1, wb_rs2, none };
enum class instr_fmt_t : std::uint8_t { r_fmt, i_fmt, s_fmt, sb_fmt, j_fmt, u_fmt, unknown };
enum class instr_group_t : std::uint8_t {
  r_imm_instr,
  ld_instr,
  st_instr,
  br_instr,
  jal_instr,
  unknown
};
enum class alu_operation_t : std::uint8_t {
  add_alu,
  sub_alu,
  sll_alu,
  slt_alu,
  sltu_alu,
  xor_alu,
  srl_alu,
  sra_alu,
  or_alu,
  and_alu,
  unknown
};
enum class opcode_t : std::uint8_t {
  lui_op,
  auipc_op,
  jal_op,
  jalr_op,
  beq_op,
  bne_op,
  blt_op,
  bge_op,
  bltu_op,
  bgeu_op,
  lb_op,
  lh_op,
  lw_op,
  lbu_op,
  lhu_op,
  sb_op,
  sh_op,
  sw_op,
  addi_op,
  slti_op,
  sltiu_op,
  xori_op,
  ori_op,
  andi_op,
  slli_op,
  srli_op,
  srai_op,
  add_op,
  sub_op,
  sll_op,
  slt_op,
  sltu_op,
  xor_op,
  srl_op,
  sra_op,
  or_op,
  and_op
};
enum class shift_op_t : std::uint8_t { sll_shift, srl_shift, sra_shift, unknown };
enum class reg_src_t : std::uint8_t { memory, alu, pc, unknown };
enum class size_t : std::uint8_t { b08_size, b08u_size, b16_size, b16u_size, b32_size, unknown };
enum class cpu_state_t : std::uint8_t {
  st_reset,
  st_fetch,
  st_decode,
  st_execute,
  st_memop,
  st_writeback
};

// Encoders: a new vector with the ascending range 0 to 3 (0 to 15 for opcode_t).
rt::std_logic_vector to_slv(instr_fmt_t v);
rt::std_logic_vector to_slv(instr_group_t v);
rt::std_logic_vector to_slv(alu_operation_t v);
rt::std_logic_vector to_slv(shift_op_t v);
rt::std_logic_vector to_slv(reg_src_t v);
rt::std_logic_vector to_slv(size_t v);
rt::std_logic_vector to_slv(cpu_state_t v);
rt::std_logic_vector to_slv(opcode_t v);

// Decoders: `arg` is taken by position into a 3 downto 0 parameter (15 downto 0 for
// to_opcode), so a vector of another length stops the run with the length check. A vector that
// is no code of the type gives the fallback literal.
instr_fmt_t to_instr_fmt_t(const rt::std_logic_vector& arg,
                           rt::source_position where = rt::source_position::current());
instr_group_t to_instr_group_t(const rt::std_logic_vector& arg,
                               rt::source_position where = rt::source_position::current());
alu_operation_t to_alu_operation_t(const rt::std_logic_vector& arg,
                                   rt::source_position where = rt::source_position::current());
shift_op_t to_shift_op_t(const rt::std_logic_vector& arg,
                         rt::source_position where = rt::source_position::current());
reg_src_t to_reg_src_t(const rt::std_logic_vector& arg,
                       rt::source_position where = rt::source_position::current());
size_t to_size(const rt::std_logic_vector& arg,
               rt::source_position where = rt::source_position::current());
cpu_state_t to_state(const rt::std_logic_vector& arg,
                     rt::source_position where = rt::source_position::current());
opcode_t to_opcode(const rt::std_logic_vector& slv,
                   rt::source_position where = rt::source_position::current());

// True when every element is '0' ('L' is not); true for an empty vector.
bool is_zeros(const rt::std_logic_vector& slv);
bool is_not_zeros(const rt::std_logic_vector& slv);

// 4 * index + ((word + word_offset) mod 4) through the unsigned arithmetic, with its warnings;
// `index` has 3 elements, `word` 2, and a negative `word_offset` stops the run.
int generate_mem2_index(const rt::std_logic_vector& index, const rt::std_logic_vector& word,
                        int word_offset,
                        rt::source_position where = rt::source_position::current());

// Writes `msg` and one line feed to standard output.
void print(std::string_view msg);
// The decimal image of `value`, right-aligned in `width` columns; never cut.
std::string pad_left(int value, int width,
                     rt::source_position where = rt::source_position::current());
// `text` left-aligned in exactly max(width, 0) columns: filled with spaces or cut.
std::string pad_right(std::string_view text, int width,
                      rt::source_position where = rt::source_position::current());

extern const rt::package package;

}  // namespace riscv::core_defs_pkg

template <>
struct rt::enumeration<riscv::core_defs_pkg::fwd_t> {
  static constexpr std::array<std::string_view, 7> names{"ex_rs1", "ex_rs2", "mem_rs1", "mem_rs2",
                                                         "wb_rs1", "wb_rs2", "none"};
};
template <>
struct rt::enumeration<riscv::core_defs_pkg::instr_fmt_t> {
  static constexpr std::array<std::string_view, 7> names{"r_fmt", "i_fmt", "s_fmt",  "sb_fmt",
                                                         "j_fmt", "u_fmt", "unknown"};
};
template <>
struct rt::enumeration<riscv::core_defs_pkg::instr_group_t> {
  static constexpr std::array<std::string_view, 6> names{"r_imm_instr", "ld_instr",  "st_instr",
                                                         "br_instr",    "jal_instr", "unknown"};
};
template <>
struct rt::enumeration<riscv::core_defs_pkg::alu_operation_t> {
  static constexpr std::array<std::string_view, 11> names{
      "add_alu", "sub_alu", "sll_alu", "slt_alu", "sltu_alu", "xor_alu",
      "srl_alu", "sra_alu", "or_alu",  "and_alu", "unknown"};
};
template <>
struct rt::enumeration<riscv::core_defs_pkg::opcode_t> {
  static constexpr std::array<std::string_view, 37> names{
      "lui_op",  "auipc_op", "jal_op",  "jalr_op", "beq_op",   "bne_op",  "blt_op", "bge_op",
      "bltu_op", "bgeu_op",  "lb_op",   "lh_op",   "lw_op",    "lbu_op",  "lhu_op", "sb_op",
      "sh_op",   "sw_op",    "addi_op", "slti_op", "sltiu_op", "xori_op", "ori_op", "andi_op",
      "slli_op", "srli_op",  "srai_op", "add_op",  "sub_op",   "sll_op",  "slt_op", "sltu_op",
      "xor_op",  "srl_op",   "sra_op",  "or_op",   "and_op"};
};
template <>
struct rt::enumeration<riscv::core_defs_pkg::shift_op_t> {
  static constexpr std::array<std::string_view, 4> names{"sll_shift", "srl_shift", "sra_shift",
                                                         "unknown"};
};
template <>
struct rt::enumeration<riscv::core_defs_pkg::reg_src_t> {
  static constexpr std::array<std::string_view, 4> names{"memory", "alu", "pc", "unknown"};
};
template <>
struct rt::enumeration<riscv::core_defs_pkg::size_t> {
  static constexpr std::array<std::string_view, 6> names{"b08_size",  "b08u_size", "b16_size",
                                                         "b16u_size", "b32_size",  "unknown"};
};
template <>
struct rt::enumeration<riscv::core_defs_pkg::cpu_state_t> {
  static constexpr std::array<std::string_view, 6> names{"st_reset",   "st_fetch", "st_decode",
                                                         "st_execute", "st_memop", "st_writeback"};
};
