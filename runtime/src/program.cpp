#include "rt/program.hpp"

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>

#include "rt/context.hpp"
#include "rt/report.hpp"
#include "rt/simulation.hpp"
#include "rt/time.hpp"

namespace rt {
namespace {

// After "Usage: " and the program's name.
constexpr std::string_view help_text =
    " [OPTION]...\n"
    "Runs the simulation and exits with status 0, or 1 when it failed.\n"
    "\n"
    "  --assert-level=LEVEL   stop at assertions of this severity or above:\n"
    "                         note, warning, error, failure (default) or none\n"
    "  --stop-time=TIME       let nothing resume later than TIME, such as 50ns\n"
    "                         (units fs, ps, ns, us, ms, sec)\n"
    "  --ieee-asserts=MODE    enable (default) or disable the assertions of the\n"
    "                         runtime's logic and numeric facilities\n"
    "  --help                 show this text and run nothing\n";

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
    auto bad_value = [&] {
      result.error = "invalid value '" + std::string(value) + "' in '" + std::string(arg) + "'";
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
        bad_value();
      }
    } else if (key == "--stop-time" && has_value) {
      if (auto t = parse_time(value)) {
        result.opts.stop_time = *t;
      } else {
        bad_value();
      }
    } else if (key == "--ieee-asserts" && has_value) {
      if (value == "enable" || value == "disable") {
        result.opts.ieee_asserts = value == "enable";
      } else {
        bad_value();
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

// Innermost first: the subprogram that stopped, then each caller out to the process.
void write_back_trace(std::ostream& out, const detail::call_stack& calls) {
  const auto frames = calls.frames();
  for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
    out << "  in " << frame->name << ", called at " << frame->where.file << ':' << frame->where.line
        << ':' << frame->where.column << '\n';
  }
}

}  // namespace

int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
        const design& d) {
  const std::string program(args.empty() ? std::string_view("sim") : args[0]);
  const parsed p = parse_options(args);
  if (!p.error.empty()) {
    err << program << ":error: " << p.error << " (see --help)\n";
    return 2;
  }
  if (p.help) {
    out << "Usage: " << program << help_text;
    return 0;
  }

  simulation sim(out, p.opts);
  auto stopped = [&](std::string_view first_line) {
    out << program << ":error: " << first_line << '\n';
    if (!sim.current_process().empty()) out << "in process " << sim.current_process() << '\n';
    detail::call_stack& calls = detail::current().calls;
    write_back_trace(out, calls);
    calls.unwind_to(0);
    out << program << ":error: simulation failed\n";
    return 1;
  };
  try {
    sim.set_up(d.packages);
    for (const auto& decl : d.processes) {
      std::string path(".");
      path.append(d.unit).append("(").append(d.body).append(").").append(decl.name);
      sim.spawn(std::move(path), decl.create());
    }
    sim.run();
    if (sim.stopped_by_stop_time())
      out << program << ":info: simulation stopped by --stop-time at " << image(*p.opts.stop_time)
          << '\n';
  } catch (const simulation_stop& stop) {
    return stopped(stop.message());
  } catch (const std::exception& e) {
    return stopped(std::string("internal error: ") + e.what());
  }
  return 0;
}

int run_program(int argc, char** argv, const design& d) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string_view> args(argv, argv + argc);
  int status = run(args, std::cout, std::cerr, d);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << (args.empty() ? std::string_view("sim") : args[0])
              << ":error: cannot write standard output\n";
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace rt
