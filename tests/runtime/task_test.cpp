/*
 * Checks that a task's waits suspend the process awaiting it, and that a stop inside a task
 * reaches that process and ends the run. The process awaits one task directly and another through
 * a second task, so both depths are covered.
 */
#include "rt/task.hpp"

#include <gtest/gtest.h>

#include <string>

#include "rt/process.hpp"
#include "rt/report.hpp"
#include "rt/simulation.hpp"
#include "rt/wait.hpp"
#include "test_support.hpp"

namespace {

using namespace rt::literals;
using test_support::say;

rt::task step(std::string name, bool fail) {
  say(name + " " + rt::image(rt::now()));
  co_await rt::wait_for{10_ns};
  // Comes after the wait, so the failure arises in a resumed task, two levels deep at 20 ns.
  if (fail) rt::assert_that(false, "in task", rt::severity::failure, {"/src/t.cpp", 1, 1});
  say(name + " " + rt::image(rt::now()));
}

rt::task nested(bool fail) {
  co_await step("two", fail);
}

rt::process with_steps(bool fail) {
  // The await ends only when the task has finished, hence "two" starts at 10 ns.
  co_await step("one", false);
  co_await nested(fail);
  say("end " + rt::image(rt::now()));
}

TEST(Task, WaitsForItsProcessAndPassesItsStopOn) {
  auto r = test_support::run_design(
      test_support::one_process("tb_x", "test_process", [] { return with_steps(false); }));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "one 0ms\none 10ns\ntwo 10ns\ntwo 20ns\nend 20ns\n");
  r = test_support::run_design(
      test_support::one_process("tb_x", "test_process", [] { return with_steps(true); }), {},
      "./tb_x");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "one 0ms\none 10ns\ntwo 10ns\n/src/t.cpp:1:1:@20ns:(assertion failure): in task\n"
            "./tb_x:error: assertion failed\nin process .tb_x(sim).test_process\n"
            "./tb_x:error: simulation failed\n");
}

}  // namespace
