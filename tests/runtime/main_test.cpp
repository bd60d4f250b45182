/*
 * Runs rt::main in a forked child whose standard output is a chosen device, while a pipe carries
 * its standard error back. This shows that output which can't be written turns an otherwise good
 * run into a failed one.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "rt/kernel.hpp"
#include "rt/text.hpp"

namespace {

rt::process chatty() {
  for (int i = 0; i < 1000; ++i) {
    rt::line l;
    rt::write(l, "a line that standard output cannot take");
    rt::writeline(l);
  }
  co_return;
}

struct child_result {
  // The exit status, or -1 if the child didn't exit normally.
  int status;
  std::string err;
};

// Runs rt::main in a child whose standard output is `stdout_path`.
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
    // _exit skips the exit handlers and stream buffers that the child copied from the test
    // program.
    _exit(rt::main(1, argv, d));
  }
  // The parent's copy of the write end must be closed, or the read loop below would never see the
  // end of the pipe.
  close(pipe_fds[1]);
  std::string err;
  char buffer[256];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    err.append(buffer, static_cast<std::size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  // The pipe is drained before waiting, so the child can't block on a full pipe while the parent
  // waits for it.
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(Main, UnwritableStandardOutputIsAFailure) {
  // Every write to this device fails as if the disk were full.
  const auto full = run_child("/dev/full");
  EXPECT_NE(full.status, 0);
  EXPECT_EQ(full.err, "./tb_x:error: cannot write standard output\n");

  const auto ok = run_child("/dev/null");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.err, "");
}

}  // namespace
