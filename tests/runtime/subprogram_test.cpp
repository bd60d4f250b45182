#include "rt/subprogram.hpp"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include "rt/detail/context.hpp"
#include "rt/logic.hpp"
#include "rt/process.hpp"
#include "rt/report.hpp"
#include "rt/simulation.hpp"
#include "test_support.hpp"

namespace {

constexpr rt::source_position outer_call{"/src/tb.cpp", 20, 5};
constexpr rt::source_position inner_call{"/src/pkg.cpp", 7, 12};

enum class stop_kind { none, check, assertion, fatal, out_of_memory, foreign };

void stop(stop_kind kind) {
  switch (kind) {
    case stop_kind::none:
      return;
    case stop_kind::check:
      (void)rt::std_logic_vector(rt::downto(3, 0))(4, {"/src/pkg.cpp", 9, 3});
      return;
    case stop_kind::assertion:
      rt::assert_that(false, "bad", rt::severity::failure, {"/src/pkg.cpp", 10, 3});
      return;
    case stop_kind::fatal:
      rt::fatal("cannot open file \"x\"");
    case stop_kind::out_of_memory:
      throw std::bad_alloc();
    case stop_kind::foreign:
      throw std::runtime_error("boom");
  }
}

int inner(stop_kind kind) {
  return rt::subprogram("work.pkg.inner", inner_call, [&] {
    stop(kind);
    return 7;
  });
}

// Adds 1 to inner's 7, so the 8 written by a run without a stop shows that results pass through
// both wrappers.
int outer(stop_kind kind) {
  return rt::subprogram("work.pkg.outer", outer_call, [&] { return inner(kind) + 1; });
}

rt::process calling(stop_kind kind) {
  test_support::say(std::to_string(outer(kind)));
  co_return;
}

test_support::outcome run(stop_kind kind) {
  return test_support::run_design(
      test_support::one_process("tb", "p", [kind] { return calling(kind); }));
}

// The tail shared by every kind of stop. Each position tells where that subprogram was called, not
// where the stop happened.
const std::string trace =
    "in process .tb(sim).p\n"
    "  in work.pkg.inner, called at /src/pkg.cpp:7:12\n"
    "  in work.pkg.outer, called at /src/tb.cpp:20:5\n"
    "./tb:error: simulation failed\n";

TEST(BackTrace, EveryKindOfStopNamesTheRunningSubprogramsInnermostFirst) {
  const struct {
    stop_kind kind;
    std::string first_lines;
  } cases[] = {
      {stop_kind::check,
       "./tb:error: index check failed at /src/pkg.cpp:9:3: index 4 is outside 3 "
       "downto 0\n"},
      {stop_kind::assertion,
       "/src/pkg.cpp:10:3:@0ms:(assertion failure): bad\n./tb:error: assertion failed\n"},
      {stop_kind::fatal, "./tb:error: cannot open file \"x\"\n"},
      {stop_kind::out_of_memory, "./tb:error: out of memory\n"},
      {stop_kind::foreign, "./tb:error: internal error: boom\n"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.kind);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.first_lines + trace);
  }
}

TEST(BackTrace, ReturnedSubprogramsLeaveNoLine) {
  auto r = run(stop_kind::none);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "8\n");
  EXPECT_EQ(rt::detail::current().calls.depth(), 0u);
}

// The finished call comes first so that an entry wrongly left behind would appear in the trace.
rt::process stops_after_calls() {
  (void)outer(stop_kind::none);
  rt::fatal("straight from the body");
  // Not reached, but without a co_ keyword this function would not be a coroutine.
  co_return;
}

TEST(BackTrace, AStopStraightFromTheProcessBodyWritesNone) {
  const auto r = test_support::run_design(test_support::one_process("tb", "p", stops_after_calls));
  EXPECT_EQ(r.out,
            "./tb:error: straight from the body\nin process .tb(sim).p\n"
            "./tb:error: simulation failed\n");
}

TEST(BackTrace, AFrameLeavesOnEveryPathAndTheStopKeepsItsOwnCopy) {
  std::ostringstream out;
  rt::simulation sim(out);
  auto& calls = rt::detail::current().calls;
  const int result = rt::subprogram("work.pkg.outer", outer_call, [&] {
    EXPECT_EQ(test_support::stop_message([] { (void)inner(stop_kind::fatal); }),
              "cannot open file \"x\"");
    EXPECT_EQ(calls.depth(), 1u);
    return 1;
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(calls.depth(), 0u);
  EXPECT_TRUE(sim.stopped());
  ASSERT_EQ(calls.saved().size(), 2u);
  EXPECT_EQ(calls.saved()[1].name, "work.pkg.inner");
}

}  // namespace
