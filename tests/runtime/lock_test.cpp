#include "rt/lock.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "rt/detail/context.hpp"
#include "rt/process.hpp"
#include "rt/program.hpp"
#include "rt/report.hpp"
#include "rt/wait.hpp"
#include "test_support.hpp"

namespace {

using namespace rt::literals;

TEST(Lock, ReentrantAndFreeWhenTheCountComesBackToZero) {
  rt::reentrant_lock lock;
  EXPECT_FALSE(lock.held());
  lock.lock();
  lock.lock();
  EXPECT_EQ(lock.count(), 2u);
  lock.unlock();
  EXPECT_TRUE(lock.held());
  lock.unlock();
  EXPECT_FALSE(lock.held());
  // An unlock with the count already at zero is refused with a stop, so the count can't go below
  // zero.
  EXPECT_THROW(lock.unlock(), rt::simulation_stop);
}

// Keeps the lock across a wait, so other processes run while it is held.
rt::process hold(rt::reentrant_lock& lock) {
  lock.lock();
  co_await rt::wait_for{10_ns};
  lock.unlock();
}

rt::process take(rt::reentrant_lock& lock) {
  lock.lock();
  lock.unlock();
  co_return;
}

TEST(Lock, AnotherProcessEnteringIsAnInternalError) {
  // The processes hold references to this lock, so it has to outlive the run.
  rt::reentrant_lock lock;
  rt::design d{"tb", "sim", {}, {}};
  // a must come first: it takes the lock at time 0 and suspends, and b then finds it held.
  d.processes.push_back({"a", [&lock] { return hold(lock); }});
  d.processes.push_back({"b", [&lock] { return take(lock); }});
  std::ostringstream out, err;
  const std::string_view args[] = {"./tb"};
  EXPECT_EQ(rt::run(args, out, err, d), 1);
  EXPECT_EQ(out.str(),
            "./tb:error: internal error: a protected object's lock is held by another process\n"
            "in process .tb(sim).b\n"
            "./tb:error: simulation failed\n");
  // Process a never resumed to leave it.
  lock.unlock();
}

// The inner scope ends with the lock still held. Its destructor can't throw, so the stop is kept
// pending and takes effect when the process next suspends, after the "went on" line has been
// written.
rt::process destroy_held(bool then_stop) {
  {
    rt::reentrant_lock lock;
    lock.lock();
    if (then_stop) rt::fatal("a stop of its own");
  }
  test_support::say("went on to its wait");
  co_await rt::wait_for{1_ns};
  test_support::say("never");
}

TEST(Lock, DestroyingAHeldLockStopsTheRunOnceTheProcessSuspends) {
  auto r = test_support::run_design(
      test_support::one_process("tb", "p", [] { return destroy_held(false); }));
  EXPECT_EQ(r.status, 1);
  // The run ended at the stop: what the process wrote on its way to the wait is not seen.
  EXPECT_EQ(r.out,
            "./tb:error: internal error: a protected object destroyed while its lock is held\n"
            "in process .tb(sim).p\n"
            "./tb:error: simulation failed\n");
  // A stop that unwinds through the held lock is the one reported.
  r = test_support::run_design(
      test_support::one_process("tb", "p", [] { return destroy_held(true); }));
  EXPECT_EQ(
      r.out,
      "./tb:error: a stop of its own\nin process .tb(sim).p\n./tb:error: simulation failed\n");
}

TEST(Lock, DestroyingAHeldLockOutsideASimulationThrowsNothing) {
  ASSERT_EQ(rt::detail::current().stop, nullptr);
  EXPECT_NO_THROW({
    rt::reentrant_lock lock;
    lock.lock();
  });
}

}  // namespace
