/*
 * Checks generate_mem2_index against eight rows of inputs and expected results. Each row goes
 * through table_test, which calls the function, records the comparison, prints both numbers and
 * lets 10 ns pass, so the table takes 80 ns in all.
 */
#include <array>
#include <limits>
#include <string_view>
#include <utility>

#include "core_defs_pkg.hpp"
#include "rt/logic.hpp"
#include "rt/process.hpp"
#include "rt/program.hpp"
#include "rt/text.hpp"
#include "rt/wait.hpp"
#include "tb_frame.hpp"
#include "tb_mem2_index.hpp"

namespace work::tb_mem2_index {
namespace {

namespace core = riscv::core_defs_pkg;

constexpr std::string_view program = "tb_mem2_index";
constexpr std::string_view title = "1: core_defs_pkg.generate_mem2_index(index, word, word_offset)";

// One row of the table: the three arguments of the call and the result it must give.
struct test_case_t {
  rt::std_logic_vector index;  // 2 downto 0
  rt::std_logic_vector word;   // 1 downto 0
  int word_offset;
  int expected;
};

// Builds the vectors from bit strings, leftmost character first, so `index` needs three characters
// and `word` two.
test_case_t row(std::string_view index, std::string_view word, int word_offset, int expected) {
  return {rt::std_logic_vector(rt::downto(2, 0), index),
          rt::std_logic_vector(rt::downto(1, 0), word), word_offset, expected};
}

template <std::size_t N>
using test_vector_array_t = std::array<test_case_t, N>;

rt::process test_process(functions under_test) {
  testbench::frame f;
  // Both start at the lowest int, which no row expects, and are overwritten in the first case.
  int actual_idx = std::numeric_limits<int>::min();
  int expected_idx = std::numeric_limits<int>::min();
  // index, word, word_offset, expected
  const test_vector_array_t<8> test_vectors{row("000", "00", 0, 0),  row("000", "01", 0, 1),
                                            row("000", "11", 0, 3),  row("001", "00", 0, 4),
                                            row("010", "10", 0, 10), row("111", "11", 0, 31),
                                            row("001", "01", 2, 7),  row("101", "00", 3, 23)};

  f.header(program, title);
  // The lambda refers to locals of this process, which stay alive because the process is suspended
  // here until the table is done.
  co_await testbench::table_test(f, test_vectors.size(), [&](std::size_t position) {
    const test_case_t& test = test_vectors[position];
    expected_idx = test.expected;
    // Row "001", "01", 2 gives 4 * 1 + ((1 + 2) mod 4) = 7; row "111", "11", 0 gives 28 + 3 = 31,
    // the highest index possible.
    actual_idx = under_test.generate_mem2_index(test.index, test.word, test.word_offset);
    f.record(actual_idx == expected_idx);
    core::print(f.value_line(rt::image(expected_idx), rt::image(actual_idx)));
  });
  f.summary();
  co_await rt::wait_forever();
}

}  // namespace

functions functions_under_test() {
  // Leaves the source position to its default, so the stored function takes just the three values.
  return {[](const rt::std_logic_vector& index, const rt::std_logic_vector& word, int word_offset) {
    return core::generate_mem2_index(index, word, word_offset);
  }};
}

rt::design design(functions under_test) {
  return testbench::program_design(program, test_process, std::move(under_test));
}

}  // namespace work::tb_mem2_index
