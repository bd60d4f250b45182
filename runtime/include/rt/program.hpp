// A program: the design it runs, and the entry points that run it and give its exit status.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "rt/output.hpp"
#include "rt/package.hpp"
#include "rt/process.hpp"

namespace rt {

// A process of a design: its name in the body, and how to create it once the packages are set up.
struct process_declaration {
  std::string_view name;
  std::function<process()> create;
};

// What a program is: its top unit, the body that holds its processes, and the packages it names.
struct design {
  std::string_view unit;
  std::string_view body = "sim";
  std::vector<const package*> packages;
  std::vector<process_declaration> processes;
};

// Reads the options (args[0] is the program name as invoked), sets up, runs and returns the exit
// status. Option errors go to `err`.
int run(std::span<const std::string_view> args, output& out, output& err, const design& d);
// The same, each line written through to the streams at once.
int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
        const design& d);

// run() of the design that `make_design` builds, on the process's command line, standard output
// and standard error; what `main` returns. The design is built here, so that nothing the program
// does is outside its reach. A standard output that cannot be written makes the status non-zero.
// Whatever goes wrong outside the run's own stop lines (before the run, or where not even those
// can be written) ends with one line on standard error and status 1, never by a signal: a broken
// pipe or a file-size limit is a failed write, and an allocation failure is said without
// allocating.
int run_program(int argc, char** argv, design (*make_design)()) noexcept;

}  // namespace rt
