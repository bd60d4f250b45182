/*
 * Runs a design's processes as coroutines in simulated time and turns the outcome into an exit
 * status. run() parses the options, builds a simulation, sets up the packages, spawns the
 * processes and enters the event loop, which takes the earliest entry off a queue, moves the clock
 * to it and resumes its coroutine. Waits inside a coroutine put new entries on that queue. The
 * active pointer links nested simulations, so they must be destroyed in the reverse order of their
 * construction.
 */
#include "rt/kernel.hpp"

#include <algorithm>
#include <iostream>
#include <limits>
#include <ostream>

namespace rt {
namespace {

simulation* active = nullptr;

// Built at the first request made without an active simulation; its constructor then makes it the
// active one.
simulation& default_simulation() {
  static simulation fallback(std::cout);
  return fallback;
}

}  // namespace

const package textio_package{"textio", {}, nullptr};
namespace {
const package* const after_textio[] = {&textio_package};
const package* const after_logic[] = {&textio_package, &std_logic_1164_package};
}  // namespace
const package std_logic_1164_package{"std_logic_1164", after_textio, nullptr};
const package numeric_std_package{"numeric_std", after_logic, nullptr};

simulation& current_simulation() {
  return active ? *active : default_simulation();
}

simulation::simulation(std::ostream& out, options opts, std::string program_name)
    : out_(&out), options_(opts), program_name_(std::move(program_name)), previous_(active) {
  active = this;
}

simulation::~simulation() {
  // Frames go before the records that own them are gone; nothing may resume them later.
  while (!queue_.empty()) queue_.pop();
  // Destructors of locals in the frames may ask for the current simulation, so active is handed
  // back only afterwards.
  processes_.clear();
  active = previous_;
}

// Depth first: naming numeric_std alone records textio, std_logic_1164, numeric_std. A name is
// recorded only after its set-up, so the dependencies must not form a cycle.
void simulation::set_up(std::span<const package* const> packages) {
  for (const package* p : packages) {
    if (std::find(set_up_.begin(), set_up_.end(), p->name) != set_up_.end()) continue;
    set_up(p->depends_on);
    if (p->set_up) p->set_up();
    set_up_.push_back(p->name);
  }
}

void simulation::spawn(std::string path, process p) {
  const auto h = p.handle();
  // Waits reach schedule() through the owner, so it must be set before the first resumption.
  h.promise().owner = this;
  // The index shares the order key with the sequence number: with 16 process bits the highest
  // index given out is 65534.
  if (processes_.size() + 1 >= (std::size_t{1} << process_bits))
    fatal("internal error: too many processes");
  processes_.push_back(record{std::move(path), std::move(p)});
  // Only queued here, due at the present time. Equal times resume in spawn order because the
  // sequence sits above the index: the first two keys are 0 and 65537.
  queue_.push(entry{now_.fs(), order_key(processes_.size() - 1), h});
}

void simulation::run() {
  const std::int64_t stop_fs =
      options_.stop_time ? options_.stop_time->fs() : std::numeric_limits<std::int64_t>::max();
  while (!queue_.empty()) {
    const entry next = queue_.top();
    // An entry due exactly at the stop time still runs; a later one stays queued and the clock
    // does not move to it.
    if (next.time > stop_fs) break;
    queue_.pop();
    now_ = sim_time::from_fs(next.time);
    running_ = next.process_index();
    next.handle.resume();
    // Rethrown with the process still named as running, for the error lines.
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    running_ = no_process;
  }
}

const std::string& simulation::current_process() const {
  static const std::string none;
  return running_ == no_process ? none : processes_[running_].path;
}

// One above the index, so that 0 can mean no process.
std::uintptr_t simulation::current_process_id() const {
  return running_ == no_process ? 0 : static_cast<std::uintptr_t>(running_) + 1;
}

namespace {

constexpr std::string_view help_text =
    "Usage: PROGRAM [OPTION]...\n"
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
    // Tells "--assert-level=", whose empty value is invalid, from "--assert-level", which lacks
    // one.
    const bool has_value = eq != std::string_view::npos;
    auto bad_value = [&] {
      result.error = "invalid value '" + std::string(value) + "' in '" + std::string(arg) + "'";
    };
    if (arg == "--help") {
      result.help = true;
    } else if (key == "--assert-level" && has_value) {
      // Must keep the order of severity's enumerators, as the position found is cast to one:
      // "error" is at 2, severity::error.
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

}  // namespace

int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
        const design& d) {
  const std::string program(args.empty() ? std::string_view("sim") : args[0]);
  const parsed p = parse_options(args);
  // Checked before help, so a bad option after --help still gives status 2.
  if (!p.error.empty()) {
    err << program << ":error: " << p.error << " (see --help)\n";
    return 2;
  }
  if (p.help) {
    out << help_text;
    return 0;
  }

  // Declared outside the try block, so that the handlers can still ask it which process was
  // running.
  simulation sim(out, p.opts, program);
  auto stopped = [&](std::string_view first_line) {
    out << program << ":error: " << first_line << '\n';
    if (!sim.current_process().empty()) out << "in process " << sim.current_process() << '\n';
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
  } catch (const simulation_stop& stop) {
    // simulation_stop is itself a std::exception, so its handler must come first or its message
    // would gain the "internal error" prefix.
    return stopped(stop.message());
  } catch (const std::exception& e) {
    return stopped(std::string("internal error: ") + e.what());
  }
  return 0;
}

int main(int argc, char** argv, const design& d) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string_view> args(argv, argv + argc);
  int status = run(args, std::cout, std::cerr, d);
  // Buffered text may fail only when it is written out, so the flush must precede the check of the
  // stream.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << (args.empty() ? std::string_view("sim") : args[0])
              << ":error: cannot write standard output\n";
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace rt
