#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core_defs_pkg.hpp"
#include "rt/enumeration.hpp"
#include "rt/logic.hpp"
#include "rt/program.hpp"
#include "rt/text.hpp"
#include "tb_alu_operation.hpp"
#include "tb_cpu_state.hpp"
#include "tb_instr_fmt.hpp"
#include "tb_instr_group.hpp"
#include "tb_is_zeros.hpp"
#include "tb_mem2_index.hpp"
#include "tb_opcode.hpp"
#include "tb_reg_src.hpp"
#include "tb_shift_op.hpp"
#include "tb_size.hpp"
#include "test_support.hpp"

namespace {

namespace core = riscv::core_defs_pkg;
namespace tb = work::testbench;
using test_support::join_lines;
using test_support::lines;
using test_support::split_lines;

// A file that cannot be opened gives no lines at all, which then shows as a missing case, a
// missing summary or a difference in the text.
lines golden(const std::string& program) {
  std::ifstream in(std::string(TESTBENCH_EXPECTED_DIR) + "/" + program + ".out");
  std::ostringstream text;
  text << in.rdbuf();
  return split_lines(text.str());
}

// The row of a program whose first test is the encoder test: each literal gets the code of the
// next one, at the width of the real codes, so every case fails.
template <class Functions>
std::function<rt::design()> wrong_encoder(rt::design (*design)(Functions),
                                          Functions (*under_test)()) {
  return [design, under_test] {
    auto f = under_test();
    f.to_slv = [real = f.to_slv](auto literal) {
      using E = decltype(literal);
      return real(static_cast<E>((rt::pos(literal) + 1) % rt::literal_count<E>));
    };
    return design(std::move(f));
  };
}

// One row for each program: its design on functions that fail a case of its first test. Since
// error_count is never reset, every summary of the run then takes its failure branch.
const std::map<std::string, std::function<rt::design()>, std::less<>>& failing_designs() {
  static const std::map<std::string, std::function<rt::design()>, std::less<>> rows{
      {"tb_alu_operation",
       wrong_encoder(work::tb_alu_operation::design, work::tb_alu_operation::functions_under_test)},
      {"tb_cpu_state",
       wrong_encoder(work::tb_cpu_state::design, work::tb_cpu_state::functions_under_test)},
      {"tb_instr_fmt",
       wrong_encoder(work::tb_instr_fmt::design, work::tb_instr_fmt::functions_under_test)},
      {"tb_instr_group",
       wrong_encoder(work::tb_instr_group::design, work::tb_instr_group::functions_under_test)},
      {"tb_opcode", wrong_encoder(work::tb_opcode::design, work::tb_opcode::functions_under_test)},
      {"tb_reg_src",
       wrong_encoder(work::tb_reg_src::design, work::tb_reg_src::functions_under_test)},
      {"tb_shift_op",
       wrong_encoder(work::tb_shift_op::design, work::tb_shift_op::functions_under_test)},
      {"tb_size", wrong_encoder(work::tb_size::design, work::tb_size::functions_under_test)},
      {"tb_is_zeros",
       [] {
         auto f = work::tb_is_zeros::functions_under_test();
         f.is_zeros = [](const rt::std_logic_vector&) { return false; };
         return work::tb_is_zeros::design(f);
       }},
      {"tb_mem2_index",
       [] {
         auto f = work::tb_mem2_index::functions_under_test();
         f.generate_mem2_index = [](const rt::std_logic_vector&, const rt::std_logic_vector&, int) {
           return -1;
         };
         return work::tb_mem2_index::design(f);
       }},
  };
  return rows;
}

// Where a program's summaries 1 to N report from ("FILE:LINE:COLUMN"), learned from the program
// itself: its failing row, run on past every failure, writes a report line for each. Learned only
// when there is one for each success line of its golden report, each in the program's own source
// PROGRAM.cpp and no two at one place; else `problem` says why.
struct summary_positions {
  lines positions;
  std::string problem;
};

summary_positions learn_summaries(const std::string& program) {
  const auto row = failing_designs().find(program);
  if (row == failing_designs().end()) return {{}, "no row in failing_designs()"};
  const auto r = test_support::run_design(row->second(), {"--assert-level=none"}, "./" + program);
  static const std::regex report(R"(^(.*):@[^:]*:\(assertion failure\): Simulation failed$)");
  const std::regex own_source("^(.*/)?" + program + R"(\.cpp:[0-9]+:[0-9]+$)");
  lines positions;
  for (const auto& line : split_lines(r.out)) {
    std::smatch m;
    if (!std::regex_match(line, m, report)) continue;
    if (!std::regex_match(m[1].str(), own_source))
      return {{}, rt::concat({"a summary reports from outside ", program, ".cpp: ", line})};
    if (std::find(positions.begin(), positions.end(), m[1].str()) != positions.end())
      return {{}, rt::concat({"two summaries report from ", m[1].str()})};
    positions.push_back(m[1].str());
  }
  const lines report_lines = golden(program);
  if (report_lines.empty()) return {{}, "no expected report " + program + ".out"};
  const auto summaries = std::count(report_lines.begin(), report_lines.end(), "         SUCCESS");
  if (std::cmp_not_equal(positions.size(), summaries)) {
    return {{},
            rt::concat({std::to_string(positions.size()), " of ", std::to_string(summaries),
                        " summaries failed, in:\n", r.out})};
  }
  return {std::move(positions), ""};
}

const summary_positions& summaries_of(const std::string& program) {
  static std::map<std::string, summary_positions, std::less<>> learned;
  auto at = learned.find(program);
  if (at == learned.end()) at = learned.emplace(program, learn_summaries(program)).first;
  return at->second;
}

// A report line at the position of the program's k-th summary becomes
// "<PROGRAM.cpp summary K>:@TIME:..."; any other line is left for the comparison to show.
std::string normalise_report(const std::string& line, const std::string& program) {
  const auto& positions = summaries_of(program).positions;
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const auto& at = positions[k];
    if (line.starts_with(at) && line.compare(at.size(), 2, ":@") == 0)
      return "<" + program + ".cpp summary " + std::to_string(k + 1) + ">" + line.substr(at.size());
  }
  return line;
}

test_support::outcome run(const std::string& program, const rt::design& d,
                          std::vector<std::string_view> args = {}) {
  EXPECT_EQ(summaries_of(program).problem, "") << program;
  auto r = test_support::run_design(d, std::move(args), "./" + program);
  lines ls = split_lines(r.out);
  for (auto& l : ls) l = normalise_report(l, program);
  // A last line without its line feed would be lost by the split: keep the bytes honest.
  std::string text = join_lines(ls);
  if (!r.out.empty() && r.out.back() != '\n') text += "<no line feed at the end>";
  r.out = std::move(text);
  return r;
}

// What the k-th summary writes when it counts failures, in place of its success line: the
// failure and count lines, the runtime's report line and, when the run stops there, the error
// lines and nothing else. Summaries are counted by the success lines left in `report`, so of two
// the later one must fail first.
lines fail_summary(lines report, const std::string& program, int k, int errors,
                   const std::string& time, bool stops) {
  auto at = report.begin();
  for (int seen = 0; at != report.end(); ++at) {
    // The count goes up just for success lines, so the loop stops on the k-th of them, or at the
    // end if there are fewer.
    if (*at == "         SUCCESS" && ++seen == k) break;
  }
  // EXPECT with an early return, because ASSERT cannot be used in a function that returns a value.
  // The unchanged report then fails the comparison as well.
  EXPECT_NE(at, report.end()) << "no summary " << k;
  if (at == report.end()) return report;
  // For the first summary of tb_size with one failure at 60ns the last line reads "<tb_size.cpp
  // summary 1>:@60ns:(assertion failure): Simulation failed", the form that normalise_report
  // produces.
  const lines failed{"         !! CRITICAL FAILURE !!",
                     "         " + std::to_string(errors) + " TEST(S) FAILED",
                     "<" + program + ".cpp summary " + std::to_string(k) + ">:@" + time +
                         ":(assertion failure): Simulation failed"};
  // erase and insert both invalidate the old iterator, so the position is rebuilt from their
  // results: it ends just past the inserted lines, where the cut below begins.
  at = report.insert(report.erase(at), failed.begin(), failed.end()) +
       static_cast<std::ptrdiff_t>(failed.size());
  if (stops) {
    report.erase(at, report.end());
    report.push_back("./" + program + ":error: assertion failed");
    report.push_back("in process ." + program + "(sim).test_process");
    report.push_back("./" + program + ":error: simulation failed");
  }
  return report;
}

// Puts `line` in place of the one result line of `report` that reads the same up to its actual
// value: the line of the same case.
void replace_case(lines& report, const std::string& line) {
  const auto actual = line.find("Actual = ");
  ASSERT_NE(actual, std::string::npos) << line;
  // A view into line, not a copy. It holds case number, name and expected value, such as "
  // 3: s_fmt         | Expected = 0011 | ", which the passing line has in common with the failing
  // one.
  const std::string_view head(line.data(), actual);
  const auto same_case = [&](const std::string& l) { return l.starts_with(head); };
  // Exactly one line may match: none means a mistyped case, and two would leave open which one to
  // replace. On failure the report stays as it was.
  ASSERT_EQ(std::count_if(report.begin(), report.end(), same_case), 1) << line;
  *std::find_if(report.begin(), report.end(), same_case) = line;
}

// A summary that takes its failure branch: the k-th of the program, counting from 1, with the
// number of failures it counts and its simulated time.
struct failed_summary {
  int k;
  int errors;
  std::string time;
};

// Whether the first failure assertion stops the run, as it does at the default stop level.
enum class stop { at_failure, never };

// The golden report of `program` with the result lines `cases` in place of the lines of their
// cases, and the `failed` summaries taking their failure branch.
std::string expected_report(const std::string& program, const lines& cases,
                            std::vector<failed_summary> failed, stop at = stop::at_failure) {
  lines report = golden(program);
  for (const auto& line : cases) replace_case(report, line);
  // Highest k first, because a rewritten summary no longer counts as a success line: with 1 done
  // first, the second summary would be found as number 1.
  std::sort(failed.begin(), failed.end(), [](const auto& a, const auto& b) { return a.k > b.k; });
  for (const auto& s : failed) {
    report =
        fail_summary(std::move(report), program, s.k, s.errors, s.time, at == stop::at_failure);
  }
  return join_lines(report);
}

// Wraps an encoder so that one literal gets the given code and the others still go to the real
// function. Passing an already wrapped encoder stacks the changes. The code is copied into a
// string because the returned function outlives the view.
template <class E>
tb::encoder<E> encoding(tb::encoder<E> real, E literal, std::string_view code) {
  return [real, literal, code = std::string(code)](E v) {
    return v == literal ? rt::std_logic_vector(code) : real(v);
  };
}

// The counterpart for decoders: an argument whose image equals the code gets the fixed answer, and
// other arguments go to the function given. It stacks in the same way.
template <class E>
tb::decoder<E> answering(tb::decoder<E> real, std::string_view code, E answer) {
  return [real, answer, code = std::string(code)](const rt::std_logic_vector& arg) {
    return rt::image(arg) == code ? answer : real(arg);
  };
}

TEST(Summaries, EachProgramReportsEveryOneFromItsOwnSource) {
  std::istringstream programs(TESTBENCH_PROGRAMS);
  for (std::string program; programs >> program;) {
    EXPECT_EQ(summaries_of(program).problem, "") << program;
  }
}

TEST(EncoderTest, OneFailureStopsTheRunAtTheSummaryAfterTheCountLine) {
  auto f = work::tb_alu_operation::functions_under_test();
  f.to_slv = encoding(f.to_slv, core::alu_operation_t::unknown, "1010");
  const auto r = run("tb_alu_operation", work::tb_alu_operation::design(f));
  const lines cases{"         11: unknown       | Expected = 0000 | Actual = 1010   [FAIL]"};
  // The braces say summary 1, one failure, at 110ns. Everything after that summary is replaced by
  // the three error lines.
  EXPECT_EQ(r.out, expected_report("tb_alu_operation", cases, {{1, 1, "110ns"}}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
}

TEST(EncoderTest, FailuresInTheMiddleLeaveTheLaterCasesAndTheirNumbers) {
  auto f = work::tb_alu_operation::functions_under_test();
  f.to_slv = encoding(f.to_slv, core::alu_operation_t::sll_alu, "0111");
  // Wraps the encoder that already has the first change, so both literals are wrong: they have
  // exchanged their codes 0011 and 0111, and the summary counts 2.
  f.to_slv = encoding(f.to_slv, core::alu_operation_t::srl_alu, "0011");
  const auto r = run("tb_alu_operation", work::tb_alu_operation::design(f));
  const lines cases{"          3: sll_alu       | Expected = 0011 | Actual = 0111   [FAIL]",
                    "          7: srl_alu       | Expected = 0111 | Actual = 0011   [FAIL]"};
  EXPECT_EQ(r.out, expected_report("tb_alu_operation", cases, {{1, 2, "110ns"}}));
  EXPECT_EQ(r.status, 1);
}

TEST(EncoderTest, InstrFmtStopsAtSeventyNanoseconds) {
  auto f = work::tb_instr_fmt::functions_under_test();
  f.to_slv = encoding(f.to_slv, core::instr_fmt_t::s_fmt, "0111");
  const auto r = run("tb_instr_fmt", work::tb_instr_fmt::design(f));
  const lines cases{"          3: s_fmt         | Expected = 0011 | Actual = 0111   [FAIL]"};
  // The wrong case is the third, yet the expected stop is at the summary at 70ns: a failed case by
  // itself does not end the run.
  EXPECT_EQ(r.out, expected_report("tb_instr_fmt", cases, {{1, 1, "70ns"}}));
  EXPECT_EQ(r.status, 1);
}

TEST(EncoderTest, AFailedEncoderTestWritesNothingOfTheDecoderTest) {
  auto f = work::tb_cpu_state::functions_under_test();
  // 0000 is a valid code, that of st_reset, so the check has to compare with the literal's own
  // code and not just with the set of known ones.
  f.to_slv = encoding(f.to_slv, core::cpu_state_t::st_memop, "0000");
  const auto r = run("tb_cpu_state", work::tb_cpu_state::design(f));
  const lines cases{"          5: st_memop      | Expected = 0100 | Actual = 0000   [FAIL]"};
  EXPECT_EQ(r.out, expected_report("tb_cpu_state", cases, {{1, 1, "60ns"}}));
  EXPECT_EQ(r.status, 1);
}

TEST(EncoderTest, OpcodeLinesKeepTheirWidthWhenACaseFails) {
  auto f = work::tb_opcode::functions_under_test();
  // Differs from the right code in its first bit alone. With codes of 16 digits this case also
  // covers the wider result line.
  f.to_slv = encoding(f.to_slv, core::opcode_t::srai_op, "0000001010010011");
  const auto r = run("tb_opcode", work::tb_opcode::design(f));
  const lines cases{
      "         27: srai_op       | Expected = 1000001010010011 | "
      "Actual = 0000001010010011   [FAIL]"};
  EXPECT_EQ(r.out, expected_report("tb_opcode", cases, {{1, 1, "370ns"}}));
  EXPECT_EQ(r.status, 1);
}

TEST(DecoderTest, AFailureOnlyThereStopsTheRunAtTheSecondSummary) {
  auto f = work::tb_size::functions_under_test();
  f.to_size = answering(f.to_size, "0011", core::size_t::unknown);
  const auto r = run("tb_size", work::tb_size::design(f));
  const lines cases{
      "          2: 0011          | Expected = b16_size      | Actual = unknown         [FAIL]"};
  // The encoder test passes and keeps its success line, so the failure is counted by summary 2 and
  // the run stops at 120ns.
  EXPECT_EQ(r.out, expected_report("tb_size", cases, {{2, 1, "120ns"}}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
}

TEST(DecoderTest, WideLinesOfAFailedOpcodeCase) {
  auto f = work::tb_opcode::functions_under_test();
  // The same literal is number 27 in the encoder test and 26 here, so the two tests number their
  // cases differently.
  f.to_opcode = answering(f.to_opcode, "1000001010010011", core::opcode_t::add_op);
  const auto r = run("tb_opcode", work::tb_opcode::design(f));
  const lines cases{
      "         26: 1000001010010011          | Expected = srai_op       | "
      "Actual = add_op          [FAIL]"};
  EXPECT_EQ(r.out, expected_report("tb_opcode", cases, {{2, 1, "740ns"}}));
  EXPECT_EQ(r.status, 1);
}

TEST(DecoderTest, TheLastStateFallsBackWithoutAnUnmatchedCase) {
  auto f = work::tb_cpu_state::functions_under_test();
  // The wrong answer is itself a state of the table, not an unknown one, and must still be told
  // from the expected st_writeback.
  f.to_state = answering(f.to_state, "0101", core::cpu_state_t::st_reset);
  const auto r = run("tb_cpu_state", work::tb_cpu_state::design(f));
  const lines cases{
      "          5: 0101          | Expected = st_writeback  | Actual = st_reset        [FAIL]"};
  EXPECT_EQ(r.out, expected_report("tb_cpu_state", cases, {{2, 1, "120ns"}}));
  EXPECT_EQ(r.status, 1);
}

TEST(UnmatchedCodeCase, FailsWhenTheCodeOfNoLiteralDecodesToOne) {
  auto f = work::tb_size::functions_under_test();
  // The code 1111 belongs to no literal, so the right answer is unknown; here the decoder names a
  // size instead.
  f.to_size = answering(f.to_size, "1111", core::size_t::b08_size);
  const auto r = run("tb_size", work::tb_size::design(f));
  const lines cases{
      "          6: 1111          | Expected = unknown       | Actual = b08_size        [FAIL]"};
  EXPECT_EQ(r.out, expected_report("tb_size", cases, {{2, 1, "120ns"}}));
  EXPECT_EQ(r.status, 1);
}

TEST(UnmatchedCodeCase, ShowsItsNumberAfterTheLastLoopCaseInTheShortFamily) {
  auto f = work::tb_reg_src::functions_under_test();
  // The same unmatched code as for the sizes, but in a testbench with fewer cases: it has number 4
  // instead of 6, and the second summary comes at 80ns instead of 120ns.
  f.to_reg_src_t = answering(f.to_reg_src_t, "1111", core::reg_src_t::pc);
  const auto r = run("tb_reg_src", work::tb_reg_src::design(f));
  const lines cases{
      "          4: 1111          | Expected = unknown       | Actual = pc              [FAIL]"};
  EXPECT_EQ(r.out, expected_report("tb_reg_src", cases, {{2, 1, "80ns"}}));
  EXPECT_EQ(r.status, 1);
}

TEST(AssertLevelNone, AFailedEncoderTestGoesOnAndFailsTheSecondSummaryToo) {
  auto f = work::tb_size::functions_under_test();
  f.to_slv = encoding(f.to_slv, core::size_t::b16_size, "0111");
  const auto r = run("tb_size", work::tb_size::design(f), {"--assert-level=none"});
  const lines cases{"          3: b16_size      | Expected = 0011 | Actual = 0111   [FAIL]"};
  // The decoder cases pass, yet summary 2 fails too, because the count of the encoder test is
  // carried on. With stop::never nothing is cut, and the status is 0 in spite of both failures.
  EXPECT_EQ(r.out,
            expected_report("tb_size", cases, {{1, 1, "60ns"}, {2, 1, "120ns"}}, stop::never));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

TEST(AssertLevelNone, TheSecondCountLineAddsTheFailuresOfBothTests) {
  auto f = work::tb_instr_group::functions_under_test();
  // One wrong code in the encoder test and two wrong answers in the decoder test: summary 1 counts
  // 1 and summary 2 counts 1 + 2 = 3.
  f.to_slv = encoding(f.to_slv, core::instr_group_t::jal_instr, "0000");
  f.to_instr_group_t = answering(f.to_instr_group_t, "0001", core::instr_group_t::unknown);
  f.to_instr_group_t = answering(f.to_instr_group_t, "1111", core::instr_group_t::r_imm_instr);
  const auto r = run("tb_instr_group", work::tb_instr_group::design(f), {"--assert-level=none"});
  const lines cases{
      "          5: jal_instr     | Expected = 0101 | Actual = 0000   [FAIL]",
      "          0: 0001          | Expected = r_imm_instr   | Actual = unknown         [FAIL]",
      "          6: 1111          | Expected = unknown       | Actual = r_imm_instr     [FAIL]"};
  EXPECT_EQ(r.out, expected_report("tb_instr_group", cases, {{1, 1, "60ns"}, {2, 3, "120ns"}},
                                   stop::never));
  EXPECT_EQ(r.status, 0);
}

TEST(AssertLevelNone, TheStateAndOpcodeFamilyGoesOnToo) {
  auto f = work::tb_cpu_state::functions_under_test();
  f.to_slv = encoding(f.to_slv, core::cpu_state_t::st_reset, "0110");
  const auto r = run("tb_cpu_state", work::tb_cpu_state::design(f), {"--assert-level=none"});
  const lines cases{"          1: st_reset      | Expected = 0000 | Actual = 0110   [FAIL]"};
  // As with the sizes, one encoder failure is reported at 60ns and again at 120ns, so the count is
  // carried on in this testbench too.
  EXPECT_EQ(r.out,
            expected_report("tb_cpu_state", cases, {{1, 1, "60ns"}, {2, 1, "120ns"}}, stop::never));
  EXPECT_EQ(r.status, 0);
}

TEST(IsZeros, OnlyTheSecondCheckFailing) {
  auto f = work::tb_is_zeros::functions_under_test();
  // A constant false fails the second check, which expects true; is_zeros stays the real one, so
  // the first line keeps its golden form.
  f.is_not_zeros = [](const rt::std_logic_vector&) { return false; };
  const auto r = run("tb_is_zeros", work::tb_is_zeros::design(f));
  const lines cases{"          2: Expected = true | Actual = false   [FAIL]"};
  EXPECT_EQ(r.out, expected_report("tb_is_zeros", cases, {{1, 1, "10ns"}}));
  EXPECT_EQ(r.status, 1);
}

TEST(IsZeros, BothChecksFailingAndTheRunGoingOn) {
  auto f = work::tb_is_zeros::functions_under_test();
  // Both functions are inverted, not fixed to a value, so each of them gives false where its check
  // expects true.
  f.is_zeros = [](const rt::std_logic_vector& slv) { return !core::is_zeros(slv); };
  f.is_not_zeros = [](const rt::std_logic_vector& slv) { return !core::is_not_zeros(slv); };
  const lines cases{"          1: Expected = true | Actual = false   [FAIL]",
                    "          2: Expected = true | Actual = false   [FAIL]"};

  auto r = run("tb_is_zeros", work::tb_is_zeros::design(f));
  EXPECT_EQ(r.out, expected_report("tb_is_zeros", cases, {{1, 2, "10ns"}}));
  EXPECT_EQ(r.status, 1);

  // The same functions at the other stop level: the result lines and the count of 2 stay, while
  // the golden lines after the summary remain and the status becomes 0.
  r = run("tb_is_zeros", work::tb_is_zeros::design(f), {"--assert-level=none"});
  EXPECT_EQ(r.out, expected_report("tb_is_zeros", cases, {{1, 2, "10ns"}}, stop::never));
  EXPECT_EQ(r.status, 0);
}

TEST(IsZeros, TheLineShowsASecondCallAndTheFirstDecides) {
  int calls = 0;
  auto f = work::tb_is_zeros::functions_under_test();
  // True on the first call and false afterwards. The verdict comes from the first call and the
  // printed value from the second, which gives the odd line "Actual = false   [OK]".
  f.is_zeros = [&calls](const rt::std_logic_vector&) { return ++calls == 1; };
  const auto r = run("tb_is_zeros", work::tb_is_zeros::design(f));
  const lines cases{"          1: Expected = true | Actual = false   [OK]  "};
  // The list of failed summaries is empty, so the success line has to stay in place.
  EXPECT_EQ(r.out, expected_report("tb_is_zeros", cases, {}));
  EXPECT_EQ(r.status, 0);
  // Exactly two calls: one for the verdict and one for the printed line.
  EXPECT_EQ(calls, 2);
}

TEST(Mem2Index, LeavingOutTheWordOffsetFailsTheLastTwoCases) {
  auto f = work::tb_mem2_index::functions_under_test();
  // Ignores the last argument and passes 0 instead. Case 7 then gives 5 for 7 and case 8 gives 20
  // for 23, while the remaining cases come out as before.
  f.generate_mem2_index = [](const rt::std_logic_vector& index, const rt::std_logic_vector& word,
                             int) { return core::generate_mem2_index(index, word, 0); };
  const lines cases{"          7: Expected = 7 | Actual = 5   [FAIL]",
                    "          8: Expected = 23 | Actual = 20   [FAIL]"};

  auto r = run("tb_mem2_index", work::tb_mem2_index::design(f));
  EXPECT_EQ(r.out, expected_report("tb_mem2_index", cases, {{1, 2, "80ns"}}));
  EXPECT_EQ(r.status, 1);

  r = run("tb_mem2_index", work::tb_mem2_index::design(f), {"--assert-level=none"});
  EXPECT_EQ(r.out, expected_report("tb_mem2_index", cases, {{1, 2, "80ns"}}, stop::never));
  EXPECT_EQ(r.status, 0);
}

TEST(Mem2Index, ARunStoppedInTimeSaysSoAndEndsWithStatusZero) {
  // Uses the testbench's own functions, since none are passed. The summary of this program comes
  // at 80ns, so a stop at 25ns leaves it out.
  const auto r = run("tb_mem2_index", work::tb_mem2_index::design(), {"--stop-time=25ns"});
  const lines all = golden("tb_mem2_index");
  // The first ten golden lines are those written before 25ns; the stop itself then adds a single
  // info line, and the status is still 0.
  lines expected(all.begin(), all.begin() + 10);
  expected.push_back("./tb_mem2_index:info: simulation stopped by --stop-time at 25ns");
  EXPECT_EQ(r.out, join_lines(expected));
  EXPECT_EQ(r.status, 0);
}

}  // namespace
