#include "rt/program.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "rt/logic.hpp"
#include "rt/process.hpp"
#include "rt/report.hpp"
#include "rt/simulation.hpp"
#include "rt/text.hpp"
#include "rt/wait.hpp"
#include "test_support.hpp"

namespace {

using namespace rt::literals;
using test_support::say;

test_support::outcome run(std::vector<std::string_view> args, std::function<rt::process()> create) {
  return test_support::run_design(test_support::one_process("tb_x", "test_process", create),
                                  std::move(args), "./tb_x");
}

rt::process failing(rt::severity level) {
  say("before");
  co_await rt::wait_for{10_ns};
  rt::assert_that(false, "Simulation failed", level, {"/src/tb.cpp", 72, 13});
  say("after");
}

TEST(Run, FailureAtDefaultLevelStopsWithErrorLines) {
  const auto r = run({}, [] { return failing(rt::severity::failure); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "before\n"
            "/src/tb.cpp:72:13:@10ns:(assertion failure): Simulation failed\n"
            "./tb_x:error: assertion failed\n"
            "in process .tb_x(sim).test_process\n"
            "./tb_x:error: simulation failed\n");
  EXPECT_EQ(r.err, "");
}

TEST(Run, StopLevelOptionDecidesWhetherTheRunGoesOn) {
  const struct {
    const char* option;
    rt::severity raised;
    int status;
  } cases[] = {
      {"--assert-level=none", rt::severity::failure, 0},
      {"--assert-level=failure", rt::severity::error, 0},
      {"--assert-level=error", rt::severity::error, 1},
      {"--assert-level=warning", rt::severity::warning, 1},
      {"--assert-level=note", rt::severity::note, 1},
  };
  for (const auto& c : cases) {
    const auto level = c.raised;
    const auto r = run({c.option}, [level] { return failing(level); });
    EXPECT_EQ(r.status, c.status) << c.option;
    EXPECT_EQ(r.out.find("after\n") != std::string::npos, c.status == 0) << c.option;
  }
}

rt::process out_of_range() {
  co_await rt::wait_for{5_ns};
  rt::std_logic_vector v(rt::downto(3, 0));
  (void)v(9, {"/src/p.cpp", 3, 7});
}

TEST(Run, RunTimeCheckStopsWithOneErrorLine) {
  const auto r = run({}, out_of_range);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "./tb_x:error: index check failed at /src/p.cpp:3:7: index 9 is outside 3 downto 0\n"
            "in process .tb_x(sim).test_process\n"
            "./tb_x:error: simulation failed\n");
}

rt::process null_line_read() {
  rt::line l;
  (void)rt::read(l, {"/src/p.cpp", 9, 1});
  co_return;
}

rt::process throws_other() {
  throw std::runtime_error("boom");
  co_return;
}

TEST(Run, ProcessExceptionsAreNeverLost) {
  auto r = run({}, null_line_read);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("./tb_x:error: null access check failed at /src/p.cpp:9:1:", 0), 0u)
      << r.out;
  r = run({}, throws_other);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "./tb_x:error: internal error: boom\nin process .tb_x(sim).test_process\n"
            "./tb_x:error: simulation failed\n");
}

rt::process ticker() {
  say("t 0ms");
  co_return;
}

// Writes the time at 0, 10 and 20 ns and "end" at 30 ns.
rt::process three_steps(bool then_forever) {
  for (int i = 0; i < 3; ++i) {
    say(rt::image(rt::now()));
    co_await rt::wait_for{10_ns};
  }
  say("end");
  if (then_forever) co_await rt::wait_forever();
}

TEST(Run, ARunCutByTheStopTimeSaysSoAfterItsLastLine) {
  const std::string steps = "0ms\n10ns\n20ns\n";
  const struct {
    const char* option;
    bool then_forever;
    std::string out;
  } cases[] = {
      {"--stop-time=25ns", false,
       steps + "./tb_x:info: simulation stopped by --stop-time at 25ns\n"},
      {"--stop-time=0 fs", true, "0ms\n./tb_x:info: simulation stopped by --stop-time at 0ms\n"},
      {"--stop-time=2sec", false, steps + "end\n"},
      // The resumption at the stop time itself runs, and nothing is left after it.
      {"--stop-time=30ns", false, steps + "end\n"},
      {"--stop-time=30ns", true, steps + "end\n"},
  };
  for (const auto& c : cases) {
    const bool forever = c.then_forever;
    const auto r = run({c.option}, [forever] { return three_steps(forever); });
    EXPECT_EQ(r.status, 0) << c.option;
    EXPECT_EQ(r.out, c.out) << c.option;
    EXPECT_EQ(r.err, "") << c.option;
  }
}

TEST(Options, ErrorsNameTheArgumentAndRunNothing) {
  for (const char* bad : {"--assert-level=fatal", "--assert-level", "--stop-time=10", "--verbose",
                          "--ieee-asserts=off", "extra", "--stop-time=x"}) {
    const auto r = run({bad}, ticker);
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_EQ(r.out, "") << bad;
    EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(Options, HelpRunsNothing) {
  const auto r = run({"--help"}, ticker);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: ./tb_x [OPTION]...\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--assert-level"), std::string::npos);
  EXPECT_EQ(r.out.find("t 0ms"), std::string::npos);
}

rt::process chatty() {
  for (int i = 0; i < 1000; ++i) {
    rt::line l;
    rt::write(l, "a line that standard output cannot take");
    rt::writeline(l);
  }
  co_return;
}

struct child_result {
  int status;
  std::string err;
};

// Runs rt::run_program in a child whose standard output is `stdout_path`.
child_result run_child(const char* stdout_path) {
  int pipe_fds[2];
  EXPECT_EQ(pipe(pipe_fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(stdout_path, O_WRONLY);
    dup2(fd, STDOUT_FILENO);
    dup2(pipe_fds[1], STDERR_FILENO);
    char name[] = "./tb_x";
    char* argv[] = {name, nullptr};
    const rt::design d{"tb_x", "sim", {}, {{"test_process", chatty}}};
    _exit(rt::run_program(1, argv, d));
  }
  close(pipe_fds[1]);
  std::string err;
  char buffer[256];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    err.append(buffer, static_cast<std::size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(Main, UnwritableStandardOutputIsAFailure) {
  const auto full = run_child("/dev/full");
  EXPECT_NE(full.status, 0);
  EXPECT_EQ(full.err, "./tb_x:error: cannot write standard output\n");

  const auto ok = run_child("/dev/null");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.err, "");
}

}  // namespace
