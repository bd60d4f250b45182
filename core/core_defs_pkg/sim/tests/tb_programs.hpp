/*
 * Gives each program a namespace of its own with a struct of callables, a factory that fills it
 * and a design() that takes such a struct by value. A caller can fill the struct itself to run the
 * same process on replacements. Each struct is a distinct type even where two have the same shape,
 * so one program's set cannot be handed to another's design().
 */
#pragma once

#include <functional>

#include "core_defs_pkg.hpp"
#include "rt/logic.hpp"
#include "rt/program.hpp"
#include "tb_codec_tests.hpp"

// The entry points of the ten test-bench programs. Each program's design runs its process on
// the functions it is given; by default on those of core_defs_pkg that it checks, which its own
// source names in functions_under_test().
namespace work {

namespace tb_instr_fmt {
struct functions {
  testbench::encoder<riscv::core_defs_pkg::instr_fmt_t> to_slv;
};
functions functions_under_test();
// The default argument is evaluated at each call that omits it, and its name is looked up in this
// namespace, so the program gets its own factory.
rt::design design(functions under_test = functions_under_test());
}  // namespace tb_instr_fmt

namespace tb_alu_operation {
struct functions {
  testbench::encoder<riscv::core_defs_pkg::alu_operation_t> to_slv;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());
}  // namespace tb_alu_operation

namespace tb_size {
// A braced list sets the members by position, as tb_shift_op's factory does for the same shape, so
// the encoder must stay ahead of the decoder.
struct functions {
  testbench::encoder<riscv::core_defs_pkg::size_t> to_slv;
  testbench::decoder<riscv::core_defs_pkg::size_t> to_size;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());
}  // namespace tb_size

namespace tb_instr_group {
struct functions {
  testbench::encoder<riscv::core_defs_pkg::instr_group_t> to_slv;
  testbench::decoder<riscv::core_defs_pkg::instr_group_t> to_instr_group_t;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());
}  // namespace tb_instr_group

namespace tb_shift_op {
struct functions {
  testbench::encoder<riscv::core_defs_pkg::shift_op_t> to_slv;
  testbench::decoder<riscv::core_defs_pkg::shift_op_t> to_shift_op_t;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());
}  // namespace tb_shift_op

namespace tb_reg_src {
struct functions {
  testbench::encoder<riscv::core_defs_pkg::reg_src_t> to_slv;
  testbench::decoder<riscv::core_defs_pkg::reg_src_t> to_reg_src_t;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());
}  // namespace tb_reg_src

namespace tb_cpu_state {
struct functions {
  testbench::encoder<riscv::core_defs_pkg::cpu_state_t> to_slv;
  testbench::decoder<riscv::core_defs_pkg::cpu_state_t> to_state;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());
}  // namespace tb_cpu_state

namespace tb_opcode {
struct functions {
  testbench::encoder<riscv::core_defs_pkg::opcode_t> to_slv;
  testbench::decoder<riscv::core_defs_pkg::opcode_t> to_opcode;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());
}  // namespace tb_opcode

namespace tb_is_zeros {
// Both members have the same signature, so a braced list that swaps them still compiles.
struct functions {
  std::function<bool(const rt::std_logic_vector&)> is_zeros;
  std::function<bool(const rt::std_logic_vector&)> is_not_zeros;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());
}  // namespace tb_is_zeros

namespace tb_mem2_index {
struct functions {
  // The two vectors have the same type, so swapped arguments compile; the parameter names only
  // document the order. Calling an empty std::function throws std::bad_function_call.
  std::function<int(const rt::std_logic_vector& index, const rt::std_logic_vector& word,
                    int word_offset)>
      generate_mem2_index;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());
}  // namespace tb_mem2_index

}  // namespace work
