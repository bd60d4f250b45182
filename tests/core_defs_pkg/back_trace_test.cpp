#include <gtest/gtest.h>

#include <exception>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core_defs_pkg.hpp"
#include "failing_new.hpp"
#include "rt/logic.hpp"
#include "rt/process.hpp"
#include "rt/report.hpp"
#include "rt/wait.hpp"
#include "test_support.hpp"

namespace {

namespace cd = riscv::core_defs_pkg;
using namespace rt::literals;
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

// What a stop in to_size of a five-element vector writes, whatever the design did with it.
const std::string to_size_stop =
    "./tb:error: length check failed at <call of to_size>: a vector of 5 elements assigned to one "
    "of 4 (3 downto 0)\n"
    "in process .tb(sim).test_process\n"
    "  in riscv.core_defs_pkg.to_size, called at <call of to_size>\n"
    "./tb:error: simulation failed\n";

rt::process catching_std_exceptions() {
  try {
    cd::to_size(std_logic_vector("00001"));
  } catch (const std::exception& e) {
    test_support::say(e.what());
  }
  co_await rt::wait_for{10_ns};
  test_support::say("went on");
}

rt::process catching_all_then_waiting() {
  try {
    cd::to_size(std_logic_vector("00001"));
  } catch (...) {
    test_support::say("swallowed");
  }
  co_await rt::wait_for{10_ns};
  test_support::say("went on");
}

rt::process catching_all_then_stopping_again() {
  try {
    cd::to_size(std_logic_vector("00001"));
  } catch (...) {
  }
  rt::fatal("a second stop, straight from the body");
  co_return;
}

rt::process catching_all_then_returning() {
  try {
    cd::to_size(std_logic_vector("00001"));
  } catch (...) {
  }
  co_return;
}

// Scheduled at 0 ns behind the test process: it runs only if the test process's stop let it.
rt::process bystander() {
  test_support::say("the other process ran");
  co_return;
}

TEST(SwallowedStop, DesignCodeThatCatchesAroundAFailingCallChangesNothing) {
  const struct {
    const char* name;
    rt::process (*body)();
  } cases[] = {
      {"catch (const std::exception&)", catching_std_exceptions},
      {"catch (...) and a wait", catching_all_then_waiting},
      {"catch (...) and a second stop", catching_all_then_stopping_again},
      {"catch (...) and a return", catching_all_then_returning},
  };
  for (const auto& c : cases) {
    rt::design d{"tb", "sim", {&cd::package}, {}};
    d.processes.push_back({"test_process", c.body});
    d.processes.push_back({"other", bystander});
    const auto r = test_support::run_design(d);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(normalise(r.out), to_size_stop) << c.name << "\n" << r.out;
  }
}

rt::process padding_without_memory() {
  test_support::next_allocations(test_support::allocations::fail);
  (void)cd::pad_right("a text that needs a heap allocation", 40);
  co_return;
}

rt::process allocating_without_memory() {
  test_support::next_allocations(test_support::allocations::fail);
  test_support::say("a line of the process's own");
  co_return;
}

TEST(OutOfMemory, DuringTheRunItIsAStopWithItsBackTrace) {
  const struct {
    rt::process (*body)();
    std::string back_trace;
  } cases[] = {
      {padding_without_memory,
       "  in riscv.core_defs_pkg.pad_right, called at <call of pad_right>\n"},
      {allocating_without_memory, ""},
  };
  for (const auto& c : cases) {
    const auto r = test_support::run_child(
        test_support::one_process("tb_x", "test_process", c.body, {&cd::package}));
    EXPECT_EQ(r.ending, "status 1");
    EXPECT_EQ(normalise(r.out),
              "./tb_x:error: out of memory\n"
              "in process .tb_x(sim).test_process\n" +
                  c.back_trace + "./tb_x:error: simulation failed\n");
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
