// tb_alu_operation: the design that checks core_defs_pkg's encoder of alu_operation_t.
#pragma once

#include "core_defs_pkg.hpp"
#include "rt/program.hpp"
#include "tb_codec_tests.hpp"

namespace work::tb_alu_operation {

// The functions that the design checks; functions_under_test() gives core_defs_pkg's own.
struct functions {
  testbench::encoder<riscv::core_defs_pkg::alu_operation_t> to_slv;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());

}  // namespace work::tb_alu_operation
