# The test-bench programs, one a line. Each NAME has its design in NAME.cpp, which NAME.hpp beside
# it declares, and its golden report in tests/testbenches/expected/NAME.out.
set(testbench_programs
  tb_instr_fmt
  tb_size
  tb_instr_group
  tb_cpu_state
  tb_alu_operation
  tb_opcode
  tb_shift_op
  tb_reg_src
  tb_is_zeros
  tb_mem2_index)
