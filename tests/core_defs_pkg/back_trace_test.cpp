/*
 * Runs small designs whose single process calls a package subprogram with an argument that stops
 * the simulation, and checks the whole error output, back trace included. Source positions in that
 * output are first rewritten into stable names by looking up the reported line in this very
 * source. That is why each call under test must have its `cd::` and name on the line that is
 * reported, as the first `cd::` there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core_defs_pkg.hpp"
#include "rt/logic.hpp"
#include "rt/process.hpp"
#include "test_support.hpp"

namespace {

namespace cd = riscv::core_defs_pkg;
using rt::std_logic_vector;

// Taking the function by value puts a copy in the coroutine frame, which stays valid however late
// the simulation resumes it.
rt::process calling(std::function<void()> call) {
  call();
  co_return;
}

// A position in this file becomes "<call of NAME>" after the `cd::NAME` called on its line, any
// other "<FILE.cpp>": columns differ between compilers, and lines move when the file is edited.
std::string normalise(const std::string& text) {
  static const std::regex position(R"((/[^ :]*/)?([A-Za-z0-9_]+\.cpp):([0-9]+):[0-9]+)");
  // Read once, when the first text is normalised, from the path the compiler recorded, so the
  // source must still be found there when the test runs.
  static const test_support::lines source = [] {
    std::ifstream in(__FILE__);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return test_support::split_lines(bytes.str());
  }();
  std::string result;
  auto from = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), position), end; it != end; ++it) {
    const auto& m = *it;
    result.append(from, m[0].first);
    const auto line = static_cast<std::size_t>(std::stoul(m[3]));
    // Only a position whose full path is this source is looked up; reported lines count from 1,
    // the vector from 0.
    const auto call = m[1].str() + m[2].str() == __FILE__ && line <= source.size()
                          ? source[line - 1].find("cd::")
                          : std::string::npos;
    if (call != std::string::npos) {
      // Skips the four characters of `cd::` and stops at the parenthesis, so `cd::to_size(...)`
      // yields `to_size`.
      const auto name = source[line - 1].substr(call + 4);
      result.append("<call of ").append(name.substr(0, name.find('('))).append(">");
    } else {
      result.append(1, '<').append(m[2].first, m[2].second).append(1, '>');
    }
    from = m[0].second;
  }
  return result.append(from, text.cend());
}

struct stop_case {
  std::function<void()> call;
  std::vector<std::string_view> args;
  std::string first_lines;
  std::string subprogram;
};

// Covers stops reported at the caller's position, one reported inside the package source, and a
// warning that the assertion level turns into a stop. For that warning, 4 needs three bits but
// `word` has two.
TEST(BackTrace, AStopInsideAPackageSubprogramNamesItAndTheCall) {
  const std_logic_vector index(rt::downto(2, 0), "000");
  const std_logic_vector word(rt::downto(1, 0), "00");
  const stop_case cases[] = {
      {[] { cd::to_size(std_logic_vector("00001")); },
       {},
       "./tb:error: length check failed at <call of to_size>: a vector of 5 elements assigned to "
       "one of 4 (3 downto 0)\n",
       "to_size"},
      {[] { cd::to_opcode(std_logic_vector("0011")); },
       {},
       "./tb:error: length check failed at <call of to_opcode>: a vector of 4 elements assigned "
       "to one of 16 (15 downto 0)\n",
       "to_opcode"},
      {[&] { cd::generate_mem2_index(index, word, -1); },
       {},
       "./tb:error: range check failed at <call of generate_mem2_index>: -1 is outside the "
       "range 0 to 2147483647 of natural\n",
       "generate_mem2_index"},
      {[&] { cd::generate_mem2_index(index, word, 4); },
       {"--assert-level=warning"},
       "<numeric.cpp>:@0ms:(assertion warning): NUMERIC_STD.TO_UNSIGNED: vector truncated\n"
       "./tb:error: assertion failed\n",
       "generate_mem2_index"},
      {[] { cd::pad_left(7, 131073); },
       {},
       "./tb:error: range check failed at <core_defs_pkg.cpp>: a text of 131073 characters "
       "exceeds the limit of 131072\n",
       "pad_left"},
  };
  for (const auto& c : cases) {
    const auto r = test_support::run_design(
        test_support::one_process("tb", "test_process", [&c] { return calling(c.call); },
                                  {&cd::package}),
        c.args);
    EXPECT_EQ(r.status, 1) << c.subprogram;
    EXPECT_EQ(normalise(r.out), c.first_lines +
                                    "in process .tb(sim).test_process\n"
                                    "  in riscv.core_defs_pkg." +
                                    c.subprogram + ", called at <call of " + c.subprogram +
                                    ">\n"
                                    "./tb:error: simulation failed\n")
        << r.out;
  }
}

}  // namespace
