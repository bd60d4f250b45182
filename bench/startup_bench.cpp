// The start-up of a test-bench program, spawned and waited for, against a program that does
// nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// Spawns the program with its standard output on /dev/null and waits; false unless it exits 0.
bool run_once(const char* path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string arg0(path);
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawn(&pid, path, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void spawn_loop(benchmark::State& state, const char* path) {
  for (auto _ : state) {
    if (!run_once(path)) {
      state.SkipWithError(("cannot run " + std::string(path)).c_str());
      break;
    }
  }
}

// The program under test: start, simulate, write the framed report, exit.
void BM_StartTbSize(benchmark::State& state) {
  spawn_loop(state, TB_SIZE_PATH);
}
BENCHMARK(BM_StartTbSize)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor to compare with: a statically linked program whose main() returns at once.
void BM_StartTbSize_Reference(benchmark::State& state) {
  spawn_loop(state, BARE_REFERENCE_PATH);
}
BENCHMARK(BM_StartTbSize_Reference)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
