// What the tests share: running a design as a program, its lines of output, stops and files.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/process.hpp"
#include "rt/program.hpp"
#include "rt/report.hpp"

namespace test_support {

using lines = std::vector<std::string>;

// The lines of `text`, each without its line feed.
lines split_lines(std::string_view text);
// Each line followed by a line feed.
std::string join_lines(const lines& ls);

struct outcome {
  int status;
  std::string out;
  std::string err;
};

// rt::run of `d` with `program` as args[0] and `args` after it.
outcome run_design(const rt::design& d, std::vector<std::string_view> args = {},
                   std::string_view program = "./tb");

// A design of one process, ".UNIT(sim).NAME", that names `packages`.
rt::design one_process(std::string_view unit, std::string_view name,
                       std::function<rt::process()> create,
                       std::vector<const rt::package*> packages = {});

// Writes `text` as one line through the runtime's line output.
void say(std::string_view text);

// The text of the first error line of the stop that `call` ends in, or "no stop".
template <class Call>
std::string stop_message(Call&& call) {
  try {
    call();
  } catch (const rt::simulation_stop& stop) {
    return stop.message();
  }
  return "no stop";
}

// "SEVERITY: MESSAGE" for each line that is an assertion raised inside the numeric facility at
// time 0; the line itself when it has any other form.
lines numeric_assertions(std::string_view text);

// How a child started by run_child ended, "status N" or "signal N", and what it wrote.
struct child_result {
  std::string ending;
  std::string out;
  std::string err;
};

// rt::run_program of `d`, as "./tb_x", in a forked child whose standard output and standard error
// are pipes read here, once `prepare` has run there (it may give standard output another end).
child_result run_child(const rt::design& d, const std::function<void()>& prepare = {});

// A directory of fixture files, removed with everything in it when the test ends.
class temp_dir {
 public:
  temp_dir();
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;
  ~temp_dir();

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` exactly as they stand and returns the file's path.
  std::string write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// Makes `fd` the process's standard input until the end of the scope; -1 closes it, as
// `prog <&-` starts a program.
class stdin_from {
 public:
  explicit stdin_from(int fd);
  stdin_from(const stdin_from&) = delete;
  stdin_from& operator=(const stdin_from&) = delete;
  ~stdin_from();

 private:
  int saved_;
};

// Whatever is in `fd` now, up to its end or, for a descriptor that does not block, as much as
// there is.
std::string read_available(int fd);

}  // namespace test_support
