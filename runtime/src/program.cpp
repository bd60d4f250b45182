#include "rt/program.hpp"

#include <signal.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "rt/detail/context.hpp"
#include "rt/detail/output.hpp"
#include "rt/report.hpp"
#include "rt/simulation.hpp"
#include "rt/text.hpp"
#include "rt/time.hpp"

namespace rt {
namespace {

// After "Usage: " and the program's name.
constexpr std::string_view help_text =
    " [OPTION]...\n"
    "Runs the simulation.\n"
    "\n"
    "  --assert-level=LEVEL   stop at assertions of this severity or above:\n"
    "                         note, warning, error, failure (default) or none\n"
    "  --stop-time=TIME       let nothing resume later than TIME, such as 50ns\n"
    "                         (units fs, ps, ns, us, ms, sec)\n"
    "  --ieee-asserts=MODE    enable (default) or disable the assertions of the\n"
    "                         runtime's logic and numeric facilities\n"
    "  --help                 show this text and run nothing\n"
    "\n"
    "Exit status:\n"
    "  0  the run ended without a stop, whatever was reported below the stop level\n"
    "  1  the run stopped (a failed assertion at or above the stop level, a failed\n"
    "     run-time check, a failed open, running out of memory, an internal error),\n"
    "     or standard output could not be written\n"
    "  2  an option error; nothing was run\n";

// A non-empty `error` means the other fields may be only partly filled, so run looks at it first.
struct parsed {
  options opts;
  bool help = false;
  std::string error;
};

parsed parse_options(std::span<const std::string_view> args) {
  parsed result;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const auto eq = arg.find('=');
    const std::string_view key = arg.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? "" : arg.substr(eq + 1);
    const bool has_value = eq != std::string_view::npos;
    auto bad_value = [&](std::string_view why) {
      result.error = concat({"invalid value '", value, "' in '", arg, "': ", why});
    };
    if (arg == "--help") {
      result.help = true;
    } else if (key == "--assert-level" && has_value) {
      constexpr std::string_view levels[] = {"note", "warning", "error", "failure"};
      const auto* it = std::find(std::begin(levels), std::end(levels), value);
      if (value == "none") {
        result.opts.stop_level.reset();
      } else if (it != std::end(levels)) {
        result.opts.stop_level = static_cast<severity>(it - std::begin(levels));
      } else {
        bad_value("a level is note, warning, error, failure or none");
      }
    } else if (key == "--stop-time" && has_value) {
      const parsed_time t = parse_time(value);
      if (t.time) {
        result.opts.stop_time = t.time;
      } else {
        bad_value(describe(t.error));
      }
    } else if (key == "--ieee-asserts" && has_value) {
      if (value == "enable" || value == "disable") {
        result.opts.ieee_asserts = value == "enable";
      } else {
        bad_value("a mode is enable or disable");
      }
    } else if (key == "--assert-level" || key == "--stop-time" || key == "--ieee-asserts") {
      result.error = "option '" + std::string(arg) + "' needs a value";
    } else if (arg.starts_with("-")) {
      result.error = "unknown option '" + std::string(arg) + "'";
    } else {
      result.error = "unexpected argument '" + std::string(arg) + "'";
    }
    if (!result.error.empty()) break;
  }
  return result;
}

// The first error line of a stop or of a failure outside the run, after "PROGRAM:error: ": two
// pieces that stand in `error` itself, so that saying it allocates nothing.
struct first_line {
  std::string_view head;
  std::string_view detail;
};

first_line first_line_of(const std::exception_ptr& error) noexcept {
  try {
    std::rethrow_exception(error);
  } catch (const simulation_stop& stop) {
    return {stop.message(), {}};
  } catch (const std::bad_alloc&) {
    return {"out of memory", {}};
  } catch (const std::exception& e) {
    return {"internal error: ", e.what()};
  } catch (...) {
    return {"internal error: an unknown exception", {}};
  }
}

}  // namespace

// What the lines of a stop need of the simulation that recorded it.
struct detail::stop_access {
  static void record(simulation& sim, std::exception_ptr error) noexcept {
    detail::record_stop(sim.ctx_, std::move(error));
  }

  // The first line, the process, the subprograms that were running, innermost first, and the
  // last line; nothing of it allocates.
  static int write_lines(const simulation& sim, output& out, std::string_view program) {
    const first_line first = first_line_of(sim.stop_.error);
    out.write_parts({program, ":error: ", first.head, first.detail, "\n"});
    if (sim.stop_.process_id != 0)
      out.write_parts({"in process ", sim.process_path(sim.stop_.process_id), "\n"});
    const auto frames = sim.ctx_.calls.saved();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
      const decimal line(frame->where.line);
      const decimal column(frame->where.column);
      out.write_parts({"  in ", frame->name, ", called at ", frame->where.file, ":", line.view(),
                       ":", column.view(), "\n"});
    }
    out.write_parts({program, ":error: simulation failed\n"});
    return 1;
  }
};

namespace {

// Named in the lines written where nothing may allocate: argv[0] once run_program has it.
constinit const char* program_name = nullptr;
// Standard output of run_program, so that even the last resort keeps what it holds.
constinit detail::fd_output* program_output = nullptr;

// One line on standard error, "PROGRAM:error: " and the parts, written without allocating.
void write_error_line(std::string_view what, std::string_view detail = {}) noexcept {
  const std::string_view name(program_name != nullptr ? program_name : "sim");
  constexpr std::string_view tag = ":error: ";
  const std::string_view parts[] = {name, tag, what, detail, "\n"};
  std::array<iovec, std::size(parts)> pieces{};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // writev reads only; its interface is not const-correct.
    pieces[i] = {const_cast<char*>(parts[i].data()), parts[i].size()};
  }
  // A single call keeps the line in one piece without a buffer. The result is ignored, as there is
  // nowhere left to report a failure.
  [[maybe_unused]] const auto ignored = ::writev(STDERR_FILENO, pieces.data(), pieces.size());
}

// The last resort: an exception that nothing caught, or none that could even be raised.
[[noreturn]] void on_terminate() noexcept {
  // Rethrowing allocates and may itself end here again: the second time, say only the least.
  static constinit bool entered = false;
  std::string_view what = "internal error: terminated";
  std::string_view detail;
  if (!entered) {
    entered = true;
    if (const std::exception_ptr e = std::current_exception()) {
      const first_line said = first_line_of(e);
      what = said.head;
      detail = said.detail;
    } else if (void* probe = std::malloc(256)) {
      std::free(probe);
      what = "internal error: terminated without an active exception";
    } else {
      // What it comes to when not even an exception could be allocated.
      what = "out of memory";
    }
  }
  if (program_output != nullptr) program_output->flush();
  write_error_line(what, detail);
  std::_Exit(1);
}

}  // namespace

int run(std::span<const std::string_view> args, output& out, output& err, const design& d) {
  const std::string_view program = args.empty() ? std::string_view("sim") : args[0];
  const parsed p = parse_options(args);
  if (!p.error.empty()) {
    // In one piece: standard error is written at once.
    err.write(concat({program, ":error: ", p.error, " (see --help)\n"}));
    return 2;
  }
  if (p.help) {
    out.write_parts({"Usage: ", program, help_text});
    return 0;
  }

  simulation sim(out, p.opts);
  try {
    sim.set_up(d.packages);
    for (const auto& decl : d.processes)
      sim.spawn(concat({".", d.unit, "(", d.body, ").", decl.name}), decl.create());
    sim.run();
    if (sim.stopped_by_stop_time()) {
      out.write_parts({program, ":info: simulation stopped by --stop-time at ",
                       image(*p.opts.stop_time), "\n"});
    }
    return 0;
  } catch (const std::bad_alloc&) {
    // Before the run, the caller says it in one line on standard error.
    if (!sim.stopped()) throw;
  } catch (...) {
    // A stop recorded in the run stays as it is; what the set-up throws is one all the same.
    detail::stop_access::record(sim, std::current_exception());
  }
  return detail::stop_access::write_lines(sim, out, program);
}

int run_program(int argc, char** argv, design (*make_design)()) noexcept {
  program_name = argc > 0 ? argv[0] : "sim";
  std::set_terminate(on_terminate);
  // A closed pipe or a file-size limit on standard output is a failed write, not a death.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, nullptr);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
  std::array<char, 8192> buffer;
  detail::fd_output out(STDOUT_FILENO, buffer);
  detail::fd_output err(STDERR_FILENO);
  program_output = &out;
  int status = 1;
  bool ran = false;
  try {
    const std::vector<std::string_view> args(argv, argv + argc);
    status = run(args, out, err, make_design());
    ran = true;
  } catch (...) {
    out.flush();
    const first_line said = first_line_of(std::current_exception());
    write_error_line(said.head, said.detail);
  }
  const bool written = out.flush();
  program_output = nullptr;
  if (ran && !written) {
    write_error_line("cannot write standard output");
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace rt
