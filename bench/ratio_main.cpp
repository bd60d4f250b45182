// The benchmarks' main: after the usual report, the ratio of each benchmark to its bare reference.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A benchmark NAME (with its arguments, if any) is compared with NAME_Reference in the same binary.
constexpr std::string_view reference_suffix = "_Reference";

// Keeps the time of every run (the median when repeated) beside the console's report.
class ratio_reporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a report kept in a file reads plainly.
  ratio_reporter() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration && run.repetitions > 1) continue;
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      times_[{run.run_name.function_name, run.run_name.args}] = run.GetAdjustedRealTime();
    }
  }

  void print_ratios() const {
    for (const auto& [key, time] : times_) {
      const auto& [name, args] = key;
      if (name.size() <= reference_suffix.size() || !name.ends_with(reference_suffix)) continue;
      const auto project =
          times_.find({name.substr(0, name.size() - reference_suffix.size()), args});
      if (project == times_.end() || time <= 0) continue;
      const std::string suffix = args.empty() ? "" : "/" + args;
      std::printf("%s%s / %s%s = %.2f\n", project->first.first.c_str(), suffix.c_str(),
                  name.c_str(), suffix.c_str(), project->second / time);
    }
  }

 private:
  // By function name and arguments.
  std::map<std::pair<std::string, std::string>, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
