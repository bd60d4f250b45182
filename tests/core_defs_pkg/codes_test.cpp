/*
 * Checks the enumerations of the package and their bit codes: the order of the literals, encoding
 * and decoding as inverses, and what the decoders give for vectors that are no code. The walk pins
 * how many literals each type has, and the later loops go over the same lists, so a literal cannot
 * drop out of them unnoticed. The last two tests set the package up inside a simulation and look
 * at its constant and at the order of set-up.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core_defs_pkg.hpp"
#include "rt/report.hpp"
#include "rt/simulation.hpp"
#include "test_support.hpp"

namespace {

namespace cd = riscv::core_defs_pkg;
using rt::std_logic_vector;

template <class E>
void expect_walk(std::size_t count, std::string_view first, std::string_view last) {
  const auto all = rt::all_literals<E>();
  // The count is an ASSERT because taking the front and back of an empty list would be undefined.
  // It leaves this helper only, so the caller's remaining walks still run.
  ASSERT_EQ(all.size(), count) << first;
  EXPECT_EQ(rt::image(rt::first<E>()), first);
  EXPECT_EQ(rt::image(rt::last<E>()), last);
  EXPECT_EQ(all.front(), rt::first<E>());
  EXPECT_EQ(all.back(), rt::last<E>());
}

TEST(Enumerations, WalkFromFirstToLast) {
  expect_walk<cd::fwd_t>(7, "ex_rs1", "none");
  expect_walk<cd::instr_fmt_t>(7, "r_fmt", "unknown");
  expect_walk<cd::instr_group_t>(6, "r_imm_instr", "unknown");
  expect_walk<cd::alu_operation_t>(11, "add_alu", "unknown");
  expect_walk<cd::opcode_t>(37, "lui_op", "and_op");
  expect_walk<cd::shift_op_t>(4, "sll_shift", "unknown");
  expect_walk<cd::reg_src_t>(4, "memory", "unknown");
  expect_walk<cd::size_t>(6, "b08_size", "unknown");
  expect_walk<cd::cpu_state_t>(6, "st_reset", "st_writeback");
}

// Encoding then decoding gives every literal back, from the encoder's ascending range and from
// a descending vector that holds the code; a duplicated code or one with a metavalue fails here.
template <class E, class Decode>
void expect_round_trip(Decode decode, int width) {
  for (const E literal : rt::all_literals<E>()) {
    const std_logic_vector code = cd::to_slv(literal);
    const std::string name = rt::image(literal);
    EXPECT_EQ(code.range(), rt::to(0, width - 1)) << name;
    EXPECT_EQ(rt::image(code).find_first_not_of("01"), std::string::npos) << name;
    EXPECT_EQ(decode(code), literal) << name;
    // The assignment pairs elements by position from the left, not by index: for a width of 4,
    // element 0 of the code lands in element 3 here. Equal images show that the order of the bits
    // survived, and the decoder must then accept either direction.
    std_logic_vector held(rt::downto(width - 1, 0));
    held.assign(code);
    EXPECT_EQ(rt::image(held), rt::image(code)) << name;
    EXPECT_EQ(decode(held), literal) << name;
  }
}

TEST(Codes, EveryLiteralRoundTrips) {
  expect_round_trip<cd::instr_fmt_t>([](const auto& v) { return cd::to_instr_fmt_t(v); }, 4);
  expect_round_trip<cd::instr_group_t>([](const auto& v) { return cd::to_instr_group_t(v); }, 4);
  expect_round_trip<cd::alu_operation_t>([](const auto& v) { return cd::to_alu_operation_t(v); },
                                         4);
  expect_round_trip<cd::shift_op_t>([](const auto& v) { return cd::to_shift_op_t(v); }, 4);
  expect_round_trip<cd::reg_src_t>([](const auto& v) { return cd::to_reg_src_t(v); }, 4);
  expect_round_trip<cd::size_t>([](const auto& v) { return cd::to_size(v); }, 4);
  expect_round_trip<cd::cpu_state_t>([](const auto& v) { return cd::to_state(v); }, 4);
  expect_round_trip<cd::opcode_t>([](const auto& v) { return cd::to_opcode(v); }, 16);
}

using decoder = std::string (*)(const std_logic_vector&);
// Each of these turns a decoded literal into its name, so that decoders with different result
// types share one pointer type and fit in one table. The lambdas capture nothing, which is what
// lets them convert to a function pointer.
const decoder fmt = [](const std_logic_vector& v) { return rt::image(cd::to_instr_fmt_t(v)); };
const decoder group = [](const std_logic_vector& v) { return rt::image(cd::to_instr_group_t(v)); };
const decoder alu = [](const std_logic_vector& v) { return rt::image(cd::to_alu_operation_t(v)); };
const decoder shift = [](const std_logic_vector& v) { return rt::image(cd::to_shift_op_t(v)); };
const decoder reg_src = [](const std_logic_vector& v) { return rt::image(cd::to_reg_src_t(v)); };
const decoder size = [](const std_logic_vector& v) { return rt::image(cd::to_size(v)); };
const decoder state = [](const std_logic_vector& v) { return rt::image(cd::to_state(v)); };
const decoder opcode = [](const std_logic_vector& v) { return rt::image(cd::to_opcode(v)); };

// The fallback depends on the type: st_reset for the state, add_op for the opcode and unknown for
// the rest. All of these are ordinary literals with codes of their own, so a result alone does not
// tell a fallback from a true match.
TEST(Decoders, FallBackOnEveryVectorThatIsNoCodeOfTheirType) {
  const struct {
    const char* decoder_name;
    decoder decode;
    const char* input;
    const char* expected;
  } cases[] = {
      // unmatched '0'/'1' vectors, codes of other types among them
      {"fmt", fmt, "0000", "unknown"},
      {"group", group, "0000", "unknown"},
      {"alu", alu, "0000", "unknown"},
      {"shift", shift, "0000", "unknown"},
      {"reg_src", reg_src, "0000", "unknown"},
      {"size", size, "0000", "unknown"},
      {"fmt", fmt, "1111", "unknown"},
      {"group", group, "1111", "unknown"},
      {"alu", alu, "1111", "unknown"},
      {"shift", shift, "1111", "unknown"},
      {"reg_src", reg_src, "1111", "unknown"},
      {"size", size, "1111", "unknown"},
      {"state", state, "1111", "st_reset"},
      {"fmt", fmt, "0111", "unknown"},
      {"group", group, "0110", "unknown"},
      {"shift", shift, "0100", "unknown"},
      {"reg_src", reg_src, "0100", "unknown"},
      {"size", size, "0110", "unknown"},
      {"state", state, "0110", "st_reset"},
      {"alu", alu, "1011", "unknown"},
      {"opcode", opcode, "0000000000000000", "add_op"},
      {"opcode", opcode, "1000000000010011", "add_op"},  // addi_op with bit 30 set
      {"opcode", opcode, "0000000001110011", "add_op"},  // the SYSTEM major opcode
      // metavalues
      {"size", size, "00X1", "unknown"},
      {"state", state, "X000", "st_reset"},
      {"state", state, "X001", "st_reset"},
      {"group", group, "U001", "unknown"},
      {"alu", alu, "0Z01", "unknown"},
      {"fmt", fmt, "W001", "unknown"},
      {"shift", shift, "000U", "unknown"},
      // 'L' and 'H' stand for no '0' or '1'
      {"size", size, "LLLH", "unknown"},
      {"state", state, "LLLH", "st_reset"},
      {"alu", alu, "H010", "unknown"},
      {"opcode", opcode, "000000000H110111", "add_op"},
      // '-' matches nothing but itself
      {"reg_src", reg_src, "00-1", "unknown"},
      {"state", state, "----", "st_reset"},
  };
  for (const auto& c : cases) {
    const std::size_t width = std::string_view(c.input).size();
    // The width follows the input, so "0000" becomes a vector of 3 downto 0 and an opcode text one
    // of 15 downto 0. Another width would stop at the length check instead of reaching the
    // fallback.
    const std_logic_vector arg(rt::downto(static_cast<int>(width) - 1, 0), c.input);
    EXPECT_EQ(c.decode(arg), c.expected) << c.decoder_name << " " << c.input;
  }
}

// Puts each of the seven metavalues in each of the 16 positions of all 37 codes, one at a time,
// which makes 4144 vectors.
TEST(Decoders, AnyOpcodeCodeWithOneMetavalueGivesAddOp) {
  for (const cd::opcode_t literal : rt::all_literals<cd::opcode_t>()) {
    const std::string code = rt::image(cd::to_slv(literal));
    for (std::size_t i = 0; i < code.size(); ++i) {
      for (const char meta : std::string_view("XUZWLH-")) {
        std::string text = code;
        text[i] = meta;
        EXPECT_EQ(cd::to_opcode(std_logic_vector(rt::downto(15, 0), text)), cd::opcode_t::add_op)
            << text;
      }
    }
  }
}

TEST(Decoders, AnotherLengthStopsWithTheLengthCheckAtTheCall) {
  using test_support::stop_message;
  // Must stay directly above the call, since the expected position is the line after this one.
  const int size_line = __LINE__ + 1;
  const auto size_stop = stop_message([] { cd::to_size(std_logic_vector("00001")); });
  // Searching backwards from position 0 can match only at the front of the message. The expected
  // text ends at the colon after the line number, which leaves the column open.
  EXPECT_EQ(size_stop.rfind("length check failed at " + std::string(__FILE__) + ":" +
                                std::to_string(size_line) + ":",
                            0),
            0u)
      << size_stop;
  EXPECT_EQ(stop_message([] { cd::to_state(std_logic_vector()); }).rfind("length check failed", 0),
            0u);
  EXPECT_EQ(stop_message([] { cd::to_opcode(std_logic_vector("0011")); }).rfind("length check", 0),
            0u);
}

// The range ascends, so index 0 is the leftmost character of the image and the ones stand at 27,
// 30 and 31. The value is 0x13, the RISC-V encoding of addi x0, x0, 0.
TEST(Nop, ValueAndRangeOnceThePackageIsSetUp) {
  std::ostringstream out;
  rt::simulation sim(out);
  const rt::package* const packages[] = {&cd::package};
  sim.set_up(packages);
  EXPECT_EQ(cd::nop.range(), rt::to(0, 31));
  EXPECT_EQ(rt::image(cd::nop), "00000000000000000000000000010011");
  EXPECT_EQ(cd::nop(0), rt::std_ulogic::zero);
  EXPECT_EQ(cd::nop(27), rt::std_ulogic::one);
  EXPECT_EQ(cd::nop(31), rt::std_ulogic::one);
}

TEST(Package, SetUpAfterItsDependencies) {
  std::ostringstream out;
  rt::simulation sim(out);
  const rt::package* const packages[] = {&cd::package};
  sim.set_up(packages);
  // The set-up handles what a package depends on before the package itself and skips names already
  // done, so each name appears once, after its dependencies.
  const std::vector<std::string_view> expected{"textio", "std_logic_1164", "numeric_std",
                                               "riscv.core_defs_pkg"};
  EXPECT_EQ(sim.packages_set_up(), expected);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
