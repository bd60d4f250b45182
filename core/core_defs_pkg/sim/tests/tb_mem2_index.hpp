// tb_mem2_index: the design that checks core_defs_pkg's generate_mem2_index.
#pragma once

#include <functional>

#include "rt/logic.hpp"
#include "rt/program.hpp"

namespace work::tb_mem2_index {

// The functions that the design checks; functions_under_test() gives core_defs_pkg's own.
struct functions {
  std::function<int(const rt::std_logic_vector& index, const rt::std_logic_vector& word,
                    int word_offset)>
      generate_mem2_index;
};
functions functions_under_test();
rt::design design(functions under_test = functions_under_test());

}  // namespace work::tb_mem2_index
