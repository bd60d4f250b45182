/*
 * Pins the exact text of report and assertion lines, and when writing one ends the run. Each test
 * builds a simulation over a string stream; the free functions then write to that stream without
 * being handed the simulation, so it has to exist before the first report. A stop surfaces as an
 * exception, which a test turns into a message or expects directly.
 */
#include "rt/report.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "rt/simulation.hpp"
#include "test_support.hpp"

namespace {

using namespace rt::literals;

TEST(ReportLine, ExactForm) {
  std::ostringstream out;
  rt::simulation sim(out);
  const rt::source_position where{"/src/tb.cpp", 74, 13};
  rt::report("hello", rt::severity::note, where);
  // A condition that holds writes nothing, so "never" is absent from the expected text.
  rt::assert_that(true, "never", rt::severity::error, where);
  rt::assert_that(false, "Simulation failed", rt::severity::warning, where);
  // Given only a position, the message becomes "Assertion violation" and the severity error. Under
  // default options that severity does not stop the run, so the next call is still reached.
  rt::assert_that(false, where);
  rt::write_report(rt::report_kind::assertion, rt::report_origin::library, "lib",
                   rt::severity::warning, where);
  EXPECT_EQ(out.str(),
            "/src/tb.cpp:74:13:@0ms:(report note): hello\n"
            "/src/tb.cpp:74:13:@0ms:(assertion warning): Simulation failed\n"
            "/src/tb.cpp:74:13:@0ms:(assertion error): Assertion violation\n"
            "/src/tb.cpp:74:13:@0ms:(assertion warning): lib\n");
}

TEST(ReportLine, NamesTheCallersPosition) {
  std::ostringstream out;
  rt::simulation sim(out);
  // The + 1 is the distance to the report call, which must stay on the very next line.
  const int line = __LINE__ + 1;
  rt::report("here");
  EXPECT_NE(out.str().find("report_test.cpp:" + std::to_string(line) + ":"), std::string::npos)
      << out.str();
}

// The stop level decides which severities end the run; the line is written either way.
TEST(StopLevel, EachSetting) {
  const struct {
    // An empty level means that no severity stops the run, not even failure.
    std::optional<rt::severity> level;
    rt::severity raised;
    bool stops;
  } cases[] = {
      {rt::severity::failure, rt::severity::error, false},
      {rt::severity::failure, rt::severity::failure, true},
      {rt::severity::error, rt::severity::warning, false},
      {rt::severity::error, rt::severity::error, true},
      {rt::severity::note, rt::severity::note, true},
      {std::nullopt, rt::severity::failure, false},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    rt::options opts;
    opts.stop_level = c.level;
    rt::simulation sim(out, opts);
    const std::string stop = test_support::stop_message([&] {
      rt::assert_that(false, "m", c.raised, {"f.cpp", 1, 2});
    });
    EXPECT_EQ(stop, c.stops ? "assertion failed" : "no stop") << rt::image(c.raised);
    EXPECT_EQ(out.str(),
              "f.cpp:1:2:@0ms:(assertion " + std::string(rt::image(c.raised)) + "): m\n");
  }
}

TEST(IeeeAsserts, DisableSilencesLibraryAssertionsOnly) {
  std::ostringstream out;
  rt::options opts;
  opts.ieee_asserts = false;
  // At this level even a note would stop the run, so the silenced assertion returning normally
  // shows that it skips the stop as well as the text.
  opts.stop_level = rt::severity::note;
  rt::simulation sim(out, opts);
  rt::write_report(rt::report_kind::assertion, rt::report_origin::library, "silent",
                   rt::severity::error, {"f", 1, 1});
  EXPECT_EQ(out.str(), "");
  // Same origin and severity, but a report is not covered by the switch. The line is written
  // before the throw.
  EXPECT_THROW(rt::write_report(rt::report_kind::report, rt::report_origin::library, "written",
                                rt::severity::error, {"f", 1, 1}),
               rt::simulation_stop);
  EXPECT_EQ(out.str(), "f:1:1:@0ms:(report error): written\n");
}

}  // namespace
