#include "test_support.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "rt/text.hpp"

namespace test_support {

lines split_lines(std::string_view text) {
  lines result;
  while (!text.empty()) {
    const auto end = text.find('\n');
    // Without a line feed, find gives npos and substr takes the rest. "a\n\nb" yields "a", "" and
    // "b", while a final line feed adds no empty line.
    result.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return result;
}

std::string join_lines(const lines& ls) {
  std::string text;
  for (const auto& l : ls) text.append(l).append(1, '\n');
  return text;
}

outcome run_design(const rt::design& d, std::vector<std::string_view> args,
                   std::string_view program) {
  // The arguments are views, so the text behind them has to outlive the call.
  args.insert(args.begin(), program);
  std::ostringstream out, err;
  const int status = rt::run(args, out, err, d);
  return {status, out.str(), err.str()};
}

rt::design one_process(std::string_view unit, std::string_view name,
                       std::function<rt::process()> create,
                       std::vector<const rt::package*> packages) {
  return rt::design{unit, "sim", std::move(packages), {{name, std::move(create)}}};
}

void say(std::string_view text) {
  rt::line l;
  rt::write(l, text);
  rt::writeline(l);
}

lines numeric_assertions(std::string_view text) {
  static const std::regex form(
      R"(^/.*/numeric\.cpp:[0-9]+:[0-9]+:@0ms:\(assertion (\w+)\): (.*)$)");
  lines result;
  for (const auto& l : split_lines(text)) {
    std::smatch m;
    // Other lines pass through unchanged, so an unexpected one still shows in a comparison.
    result.push_back(std::regex_match(l, m, form) ? m[1].str() + ": " + m[2].str() : l);
  }
  return result;
}

namespace {

std::string read_all(int fd) {
  std::string text = read_available(fd);
  ::close(fd);
  return text;
}

}  // namespace

child_result run_child(const rt::design& d, const std::function<void()>& prepare) {
  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {"no pipe", "", ""};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    for (const int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    if (prepare) prepare();
    char name[] = "./tb_x";
    char* argv[] = {name, nullptr};
    static const rt::design* child_design = nullptr;
    child_design = &d;
    ::_exit(rt::run_program(1, argv, [] { return *child_design; }));
  }
  ::close(out[1]);
  ::close(err[1]);
  child_result r;
  r.out = read_all(out[0]);
  r.err = read_all(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.ending = WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                               : "signal " + std::to_string(WTERMSIG(status));
  return r;
}

temp_dir::temp_dir() {
  // mkdtemp replaces the X characters in place, so it needs a writable string, and path_ is set
  // after it.
  std::string pattern = (std::filesystem::temp_directory_path() / "core_test_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

temp_dir::~temp_dir() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string temp_dir::write(std::string_view name, std::string_view bytes) const {
  const auto file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

stdin_from::stdin_from(int fd) : saved_(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3)) {
  // Already closed is closed enough.
  if (saved_ == -1 && errno != EBADF) throw std::runtime_error("cannot save standard input");
  if (fd != -1) {
    if (::dup2(fd, STDIN_FILENO) == -1) throw std::runtime_error("dup2 failed");
  } else if (saved_ != -1) {
    ::close(STDIN_FILENO);
  }
}

// Whatever took descriptor 0 meanwhile goes with the restore.
stdin_from::~stdin_from() {
  if (saved_ == -1) {
    ::close(STDIN_FILENO);
    return;
  }
  ::dup2(saved_, STDIN_FILENO);
  ::close(saved_);
}

std::string read_available(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

}  // namespace test_support
