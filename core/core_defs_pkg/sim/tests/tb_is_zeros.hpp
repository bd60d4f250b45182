// tb_is_zeros: the design that checks core_defs_pkg's is_zeros and is_not_zeros.
#pragma once

#include <functional>

#include "rt/logic.hpp"
#include "rt/program.hpp"

namespace work::tb_is_zeros {

// The functions that the design checks; functions_under_test() gives core_defs_pkg's own.
struct functions {
  std::function<bool(const rt::std_logic_vector&)> is_zeros;
  std::function<bool(const rt::std_logic_vector&)> is_not_zeros;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());

}  // namespace work::tb_is_zeros
