/*
 * Converts the enumerations of a RISC-V core to and from their bit codes, and adds helpers for
 * zero tests, a memory index and padded text. One code table per type serves both directions:
 * encode() reads it by literal position, and inverse() turns the 4-bit tables into decode tables
 * at compile time, while the 16-bit opcodes are searched directly. Decoding checks the vector's
 * length first, then gives the type's fallback for a pattern that is no code. The vector behind
 * nop gets its value only when set_up() runs.
 */
#include "core_defs_pkg.hpp"

#include <algorithm>
#include <optional>

#include "rt/numeric.hpp"
#include "rt/report.hpp"
#include "rt/subprogram.hpp"
#include "rt/text.hpp"

namespace riscv::core_defs_pkg {
namespace {

const rt::package* const depends_on[] = {&rt::textio_package, &rt::std_logic_1164_package,
                                         &rt::numeric_std_package};

// Codes by literal position, leftmost element as the most significant bit.
constexpr std::array<std::uint8_t, 7> instr_fmt_codes{0b0001, 0b0010, 0b0011, 0b0100,
                                                      0b0101, 0b0110, 0b0000};
constexpr std::array<std::uint8_t, 6> instr_group_codes{0b0001, 0b0010, 0b0011,
                                                        0b0100, 0b0101, 0b0000};
constexpr std::array<std::uint8_t, 11> alu_operation_codes{
    0b0001, 0b0010, 0b0011, 0b0100, 0b0101, 0b0110, 0b0111, 0b1000, 0b1001, 0b1010, 0b0000};
constexpr std::array<std::uint8_t, 4> shift_op_codes{0b0001, 0b0010, 0b0011, 0b0000};
constexpr std::array<std::uint8_t, 4> reg_src_codes{0b0001, 0b0010, 0b0011, 0b0000};
constexpr std::array<std::uint8_t, 6> size_codes{0b0001, 0b0010, 0b0011, 0b0100, 0b0101, 0b0000};
// Here zero belongs to the first literal, not to the last as in the 4-bit tables above.
constexpr std::array<std::uint8_t, 6> cpu_state_codes{0b0000, 0b0001, 0b0010,
                                                      0b0011, 0b0100, 0b0101};
// Bits 6 to 0 are the RISC-V major opcode, bits 9 to 7 funct3, and bit 15 is instruction bit 30,
// which tells sub from add and sra from srl. So sra_op reads 1 00000 101 0110011. Formats without
// funct3, such as lui and jal, leave those bits '0'. The order must follow opcode_t, since a
// position in this table is cast to the literal.
constexpr std::array<std::uint16_t, 37> opcode_codes{
    0b0000000000110111,  // lui_op
    0b0000000000010111,  // auipc_op
    0b0000000001101111,  // jal_op
    0b0000000001100111,  // jalr_op
    0b0000000001100011,  // beq_op
    0b0000000011100011,  // bne_op
    0b0000001001100011,  // blt_op
    0b0000001011100011,  // bge_op
    0b0000001101100011,  // bltu_op
    0b0000001111100011,  // bgeu_op
    0b0000000000000011,  // lb_op
    0b0000000010000011,  // lh_op
    0b0000000100000011,  // lw_op
    0b0000001000000011,  // lbu_op
    0b0000001010000011,  // lhu_op
    0b0000000000100011,  // sb_op
    0b0000000010100011,  // sh_op
    0b0000000100100011,  // sw_op
    0b0000000000010011,  // addi_op
    0b0000000100010011,  // slti_op
    0b0000000110010011,  // sltiu_op
    0b0000001000010011,  // xori_op
    0b0000001100010011,  // ori_op
    0b0000001110010011,  // andi_op
    0b0000000010010011,  // slli_op
    0b0000001010010011,  // srli_op
    0b1000001010010011,  // srai_op
    0b0000000000110011,  // add_op
    0b1000000000110011,  // sub_op
    0b0000000010110011,  // sll_op
    0b0000000100110011,  // slt_op
    0b0000000110110011,  // sltu_op
    0b0000001000110011,  // xor_op
    0b0000001010110011,  // srl_op
    0b1000001010110011,  // sra_op
    0b0000001100110011,  // or_op
    0b0000001110110011,  // and_op
};

// A repeated code would break the round trip: inverse() would keep the later literal, and the
// opcode search would find the earlier one.
template <class Code, std::size_t N>
constexpr bool distinct(const std::array<Code, N>& codes) {
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) {
      if (codes[i] == codes[j]) return false;
    }
  }
  return true;
}

// These checks stop the build when a literal is added without a code or two literals share one.
// They cannot see a wrong order, which would silently pair literals with the wrong codes.
static_assert(instr_fmt_codes.size() == rt::literal_count<instr_fmt_t> &&
              distinct(instr_fmt_codes));
static_assert(instr_group_codes.size() == rt::literal_count<instr_group_t> &&
              distinct(instr_group_codes));
static_assert(alu_operation_codes.size() == rt::literal_count<alu_operation_t> &&
              distinct(alu_operation_codes));
static_assert(shift_op_codes.size() == rt::literal_count<shift_op_t> && distinct(shift_op_codes));
static_assert(reg_src_codes.size() == rt::literal_count<reg_src_t> && distinct(reg_src_codes));
static_assert(size_codes.size() == rt::literal_count<size_t> && distinct(size_codes));
static_assert(cpu_state_codes.size() == rt::literal_count<cpu_state_t> &&
              distinct(cpu_state_codes));
static_assert(opcode_codes.size() == rt::literal_count<opcode_t> && distinct(opcode_codes));

// A literal outside the table takes the all-'0' code.
template <std::size_t Width, class E, class Code, std::size_t N>
rt::std_logic_vector encode(const std::array<Code, N>& codes, E literal) {
  // Element 0 is the leftmost, so the vector reads like the binary literal in the table.
  rt::std_logic_vector result(rt::to(0, static_cast<int>(Width) - 1), rt::std_ulogic::zero);
  const std::size_t p = rt::pos(literal);
  const unsigned code = p < N ? codes[p] : 0u;
  auto elements = result.elements();
  for (std::size_t i = 0; i < Width; ++i) {
    // For Width 4 and code 0b0110 the shifts are 3, 2, 1 and 0, which give '0', '1', '1', '0'.
    if ((code >> (Width - 1 - i)) & 1u) elements[i] = rt::std_ulogic::one;
  }
  return result;
}

// Stops the run as the association with a `Width - 1 downto 0` parameter would.
template <std::size_t Width>
void check_length(const rt::std_logic_vector& arg, rt::source_position where) {
  // Only a mismatch goes on to build the temporary of the declared width, whose assign() meets the
  // wrong length and is given the caller's position.
  if (arg.length() == Width) return;
  rt::std_logic_vector parameter(rt::downto(static_cast<int>(Width) - 1, 0));
  parameter.assign(arg, where);
}

// The number that `arg` spells when every element is '0' or '1'; no code holds anything else.
template <std::size_t Width>
std::optional<unsigned> read_code(const rt::std_logic_vector& arg, rt::source_position where) {
  check_length<Width>(arg, where);
  // The leftmost element comes in first and ends as the most significant bit: '0', '1', '1', '0'
  // makes 0, 1, 3, 6. Since the length was checked, the result is below 2 to the power Width.
  unsigned code = 0;
  for (const rt::std_ulogic e : arg.elements()) {
    if (e == rt::std_ulogic::zero) {
      code <<= 1;
    } else if (e == rt::std_ulogic::one) {
      code = code << 1 | 1u;
    } else {
      // One element such as 'U' or 'X' makes the whole vector no code, whatever the others hold.
      return std::nullopt;
    }
  }
  return code;
}

// Every 4-bit number to its literal, or to the fallback when it is no code of the type.
template <class E>
struct decode_table {
  std::array<E, 16> by_code;
  E fallback;
};

// Fills every slot with the fallback, then puts each literal at its code. For shift_op_codes,
// slots 1, 2 and 3 get literals 0, 1 and 2, slot 0 gets literal 3, and slots 4 to 15 keep the
// fallback. Codes must stay below 16; as the tables are constexpr, a larger one fails to compile.
template <class E, std::size_t N>
constexpr decode_table<E> inverse(const std::array<std::uint8_t, N>& codes, E fallback) {
  decode_table<E> table{{}, fallback};
  table.by_code.fill(fallback);
  for (std::size_t p = 0; p < N; ++p) table.by_code[codes[p]] = static_cast<E>(p);
  return table;
}

constexpr auto instr_fmt_decode = inverse(instr_fmt_codes, instr_fmt_t::unknown);
constexpr auto instr_group_decode = inverse(instr_group_codes, instr_group_t::unknown);
constexpr auto alu_operation_decode = inverse(alu_operation_codes, alu_operation_t::unknown);
constexpr auto shift_op_decode = inverse(shift_op_codes, shift_op_t::unknown);
constexpr auto reg_src_decode = inverse(reg_src_codes, reg_src_t::unknown);
constexpr auto size_decode = inverse(size_codes, size_t::unknown);
// The codes 6 to 15, and vectors with an element other than '0' or '1', decode to st_reset.
constexpr auto cpu_state_decode = inverse(cpu_state_codes, cpu_state_t::st_reset);
// The opcode table has no code for an unknown instruction, so a caller cannot tell an unlisted
// pattern from a real add_op by the result.
constexpr opcode_t opcode_fallback = opcode_t::add_op;

template <class E>
E decode4(const decode_table<E>& table, const rt::std_logic_vector& arg,
          rt::source_position where) {
  const auto code = read_code<4>(arg, where);
  // The index is in bounds because four binary elements give at most 15.
  return code ? table.by_code[*code] : table.fallback;
}

// The runtime's bound on a local object; a longer padded text stops the run.
constexpr int max_text_length = 131072;

void check_text_length(int width, rt::source_position where) {
  // The limit itself is allowed: 131072 characters pass and 131073 stop the run.
  if (width <= max_text_length) return;
  rt::check_failed(rt::check::range,
                   "a text of " + std::to_string(width) + " characters exceeds the limit of " +
                       std::to_string(max_text_length),
                   where);
}

// Given its value when the package is set up, so that nothing allocates before the program's
// entry point can catch a failure.
constinit rt::std_logic_vector nop_value;

void set_up() {
  // This is 0x00000013, the RISC-V addi x0, x0, 0, which changes no register. The range runs from
  // 0 to 31, so element 0 is instruction bit 31.
  nop_value = rt::std_logic_vector(rt::to(0, 31), "00000000000000000000000000010011");
}

}  // namespace

// A read-only view of the vector that set_up() assigns. Code that runs before the package is set
// up sees a default-constructed vector here, not the instruction.
const rt::std_logic_vector& nop = nop_value;

rt::std_logic_vector to_slv(instr_fmt_t v) {
  return encode<4>(instr_fmt_codes, v);
}
rt::std_logic_vector to_slv(instr_group_t v) {
  return encode<4>(instr_group_codes, v);
}
rt::std_logic_vector to_slv(alu_operation_t v) {
  return encode<4>(alu_operation_codes, v);
}
rt::std_logic_vector to_slv(shift_op_t v) {
  return encode<4>(shift_op_codes, v);
}
rt::std_logic_vector to_slv(reg_src_t v) {
  return encode<4>(reg_src_codes, v);
}
rt::std_logic_vector to_slv(size_t v) {
  return encode<4>(size_codes, v);
}
rt::std_logic_vector to_slv(cpu_state_t v) {
  return encode<4>(cpu_state_codes, v);
}
rt::std_logic_vector to_slv(opcode_t v) {
  return encode<16>(opcode_codes, v);
}

instr_fmt_t to_instr_fmt_t(const rt::std_logic_vector& arg, rt::source_position where) {
  return rt::subprogram("riscv.core_defs_pkg.to_instr_fmt_t", where,
                        [&] { return decode4(instr_fmt_decode, arg, where); });
}
instr_group_t to_instr_group_t(const rt::std_logic_vector& arg, rt::source_position where) {
  return rt::subprogram("riscv.core_defs_pkg.to_instr_group_t", where,
                        [&] { return decode4(instr_group_decode, arg, where); });
}
alu_operation_t to_alu_operation_t(const rt::std_logic_vector& arg, rt::source_position where) {
  return rt::subprogram("riscv.core_defs_pkg.to_alu_operation_t", where,
                        [&] { return decode4(alu_operation_decode, arg, where); });
}
shift_op_t to_shift_op_t(const rt::std_logic_vector& arg, rt::source_position where) {
  return rt::subprogram("riscv.core_defs_pkg.to_shift_op_t", where,
                        [&] { return decode4(shift_op_decode, arg, where); });
}
reg_src_t to_reg_src_t(const rt::std_logic_vector& arg, rt::source_position where) {
  return rt::subprogram("riscv.core_defs_pkg.to_reg_src_t", where,
                        [&] { return decode4(reg_src_decode, arg, where); });
}
size_t to_size(const rt::std_logic_vector& arg, rt::source_position where) {
  return rt::subprogram("riscv.core_defs_pkg.to_size", where,
                        [&] { return decode4(size_decode, arg, where); });
}
cpu_state_t to_state(const rt::std_logic_vector& arg, rt::source_position where) {
  return rt::subprogram("riscv.core_defs_pkg.to_state", where,
                        [&] { return decode4(cpu_state_decode, arg, where); });
}
opcode_t to_opcode(const rt::std_logic_vector& slv, rt::source_position where) {
  return rt::subprogram("riscv.core_defs_pkg.to_opcode", where, [&] {
    const auto code = read_code<16>(slv, where);
    // A vector with an element other than '0' or '1' skips the search and takes the same path as
    // an unlisted code.
    const auto* found =
        code ? std::find(opcode_codes.begin(), opcode_codes.end(), *code) : opcode_codes.end();
    if (found == opcode_codes.end()) return opcode_fallback;
    // The distance from the table's start is the literal's position: a match on the third entry
    // gives 2, jal_op.
    return static_cast<opcode_t>(found - opcode_codes.begin());
  });
}

// An empty vector counts as all zeros. Only the strong '0' counts, so 'L', 'U' or 'X' makes the
// result false.
bool is_zeros(const rt::std_logic_vector& slv) {
  const auto elements = slv.elements();
  return std::all_of(elements.begin(), elements.end(),
                     [](rt::std_ulogic e) { return e == rt::std_ulogic::zero; });
}

// The exact opposite of is_zeros(), so it is also true for a vector whose only other elements are
// 'U' or 'X'.
bool is_not_zeros(const rt::std_logic_vector& slv) {
  return !is_zeros(slv);
}

// Computes index * 4 + (word + word_offset) mod 4, so the offset wraps inside a group of four and
// never carries into the next group. With index 5, word 3 and offset 2 it is 20 + 1 = 21. The
// lengths of 3 and 2 elements keep the result between 0 and 31.
int generate_mem2_index(const rt::std_logic_vector& index, const rt::std_logic_vector& word,
                        int word_offset, rt::source_position where) {
  return rt::subprogram("riscv.core_defs_pkg.generate_mem2_index", where, [&] {
    namespace num = rt::numeric;
    check_length<3>(index, where);
    check_length<2>(word, where);
    // The factor 4 is "100" in three elements, and the product of two three-element numbers has
    // six, so neither 28, the largest product, nor 31, the largest total, overflows.
    const auto group = num::product(index, num::to_unsigned(4, index.length()));
    const auto offset = num::to_unsigned(num::to_natural(word_offset, where), word.length());
    // The two-element sum already wraps at 4; the remainder is kept as a defined step, a no-op.
    const auto within = num::modulo(num::sum(word, offset), 4);
    return static_cast<int>(num::to_integer(num::sum(group, within), where));
  });
}

void print(std::string_view msg) {
  rt::line l;
  rt::write(l, msg);
  rt::writeline(l);
}

// Right-aligns the number and never cuts it: 42 at width 5 gets three blanks in front, while 12345
// at width 3 comes back whole. A zero or negative width also returns the plain number.
std::string pad_left(int value, int width, rt::source_position where) {
  return rt::subprogram("riscv.core_defs_pkg.pad_left", where, [&] {
    std::string image = rt::image(value);
    const int length = static_cast<int>(image.size());
    if (width <= length) return image;
    // Checked only once padding is certain, and before the string grows. The position passed on is
    // the one in this body, not the caller's `where`.
    check_text_length(width, rt::source_position::current());
    image.insert(0, static_cast<std::size_t>(width - length), ' ');
    return image;
  });
}

// Unlike pad_left(), this gives exactly `width` characters, cutting a longer text: "abcdef" at
// width 4 becomes "abcd", and "ab" gets two blanks after it.
std::string pad_right(std::string_view text, int width, rt::source_position where) {
  return rt::subprogram("riscv.core_defs_pkg.pad_right", where, [&] {
    // This must come before the cast, which would turn a negative width into a huge unsigned one.
    if (width <= 0) return std::string();
    const auto w = static_cast<std::size_t>(width);
    if (w <= text.size()) return std::string(text.substr(0, w));
    check_text_length(width, rt::source_position::current());
    std::string result(text);
    result.resize(w, ' ');
    return result;
  });
}

// Hands set_up() to the runtime together with the packages this one depends on; without it nop
// would keep its default value.
const rt::package package{"riscv.core_defs_pkg", depends_on, set_up};

}  // namespace riscv::core_defs_pkg
