#include "stim_file_pkg.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "rt/logic.hpp"
#include "rt/process.hpp"
#include "rt/program.hpp"
#include "rt/simulation.hpp"
#include "rt/text.hpp"
#include "rt/wait.hpp"
#include "test_support.hpp"

namespace {

using work::stim_file_pkg::file_reader_t;
using namespace std::string_view_literals;
using namespace rt::literals;

// Filled with W rather than a likely result, so that elements a read leaves alone stand out. A
// width of 0 gives the empty range downto(-1, 0).
rt::std_logic_vector vec(std::size_t width) {
  return rt::std_logic_vector(rt::downto(static_cast<int>(width) - 1, 0), rt::std_ulogic::W);
}

std::string field(file_reader_t& reader, std::size_t width) {
  auto v = vec(width);
  reader.get_field(v);
  return rt::image(v);
}

// Starts from true, so a next_line that forgot to set its argument at the end of the input would
// be caught.
bool next(file_reader_t& reader) {
  bool found = true;
  reader.next_line(found);
  return found;
}

// Every data line of an open reader, as the images of fields read with `widths`, blank-joined.
std::vector<std::string> lines_of(file_reader_t& reader, const std::vector<std::size_t>& widths) {
  std::vector<std::string> lines;
  // Reads exactly the listed widths from each line, whatever it holds: fields beyond the list are
  // dropped by the next call of next_line, and widths beyond the fields come back as zeros.
  while (next(reader)) {
    std::string l;
    for (const auto w : widths) {
      if (!l.empty()) l += ' ';
      l += field(reader, w);
    }
    lines.push_back(l);
  }
  return lines;
}

struct scanned {
  std::vector<std::string> lines;
  std::string out;
};

// Runs one reader over the content from open to end of file. The simulation has to exist before
// the reader is used, since the messages of the reads are collected in its stream.
scanned scan(std::string_view content, const std::vector<std::size_t>& widths) {
  test_support::temp_dir dir;
  const auto path = dir.write("stim.txt", content);
  std::ostringstream out;
  rt::simulation sim(out);
  file_reader_t reader;
  reader.open_file(path);
  // The lines are read first and the stream is copied afterwards; the other way round the messages
  // of the reads would be missing from the result.
  scanned result{lines_of(reader, widths), {}};
  result.out = out.str();
  return result;
}

TEST(Reader, NeverOpenedReadsNothingAndWritesNothing) {
  std::ostringstream out;
  rt::simulation sim(out);
  file_reader_t reader;
  EXPECT_FALSE(next(reader));
  // With no current line get_field still writes the vector: the W fill is replaced by zeros, and
  // no message is given.
  EXPECT_EQ(field(reader, 4), "0000");
  reader.close_file();
  EXPECT_FALSE(next(reader));
  EXPECT_EQ(out.str(), "");
}

TEST(Reader, FindsDataLinesPastBlankAndCommentLines) {
  // A # ends the data even in the middle of a run: "H1#x 0101" with widths 2 and 4 gives H1 and
  // then 0000, because the second field is already past the end. Lines with # as their first
  // non-blank character are skipped as a whole, and a last line without a line end still counts.
  const struct {
    std::string_view content;
    std::vector<std::size_t> widths;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {4}, {}},
      {"\n   \n\t \t\n#\n  # note 0101\n\t#0101\n#0101", {4}, {}},
      {"  0101 1100\n", {4, 4}, {"0101 1100"}},
      {"\n\n0101\n# c\n\t \n1100", {4, 4}, {"0101 0000", "1100 0000"}},
      {"H1#x 0101\n", {2, 4}, {"H1 0000"}},
      {"0101\t\t1100 \t #\n", {4, 4}, {"0101 1100"}},
      {"0101#tail 1111\n0011", {4, 4, 4}, {"0101 0000 0000", "0011 0000 0000"}},
      {"0101 1100 0011\n1111 0000 0101\n", {4, 4}, {"0101 1100", "1111 0000"}},
  };
  for (const auto& c : cases) {
    const auto r = scan(c.content, c.widths);
    EXPECT_EQ(r.lines, c.lines) << c.content;
    EXPECT_EQ(r.out, "") << c.content;
  }
}

TEST(Reader, SameLinesWhateverTheLineEnds) {
  // The empty, comment and blank lines in between show that a CRLF pair is neither counted as two
  // data lines nor left as a stray carriage return in a field.
  const std::string_view lines[] = {"0101", "", "  # c", "\t", " 1100 0011", "0x5 0xA"};
  std::vector<std::string> expected{"0101 0000", "1100 0011", "0101 1010"};
  for (const auto end : {"\n"sv, "\r\n"sv, "\r"sv}) {
    std::string content;
    for (const auto l : lines) content.append(l).append(end);
    EXPECT_EQ(scan(content, {4, 4}).lines, expected) << (end.size() == 2 ? "CRLF" : "one byte");
    // Removes just the last line end, two bytes for CRLF, so that the final data line runs up to
    // the end of the file.
    content.resize(content.size() - end.size());
    EXPECT_EQ(scan(content, {4, 4}).lines, expected) << "no last line end";
  }
  // A carriage return after a lone one ends the empty line between them.
  EXPECT_EQ(scan("01\r\r\n10\n\r10", {2}).lines, (std::vector<std::string>{"01", "10", "10"}));
}

TEST(Reader, OnlySpaceAndTabAreBlank) {
  // Form feed, vertical tab, NUL, 0xFF and the non-breaking space make data lines.
  const auto r = scan("\f\n\v\n\0\n\xFF\n \xA0\n"sv, {});
  // With no widths each data line adds one empty image, so the count alone tells that these five
  // lines were not taken as blank.
  EXPECT_EQ(r.lines.size(), 5u);
  EXPECT_EQ(r.out, "");
  // Read as a field, the form feed is no logic character.
  const auto f = scan("\f", {1});
  EXPECT_EQ(f.lines, std::vector<std::string>{"U"});
  EXPECT_TRUE(f.out.ends_with(
      ":@0ms:(report error): STD_LOGIC_1164.READ(STD_ULOGIC_VECTOR) Error: Character '\f' read, "
      "expected STD_ULOGIC literal.\n"))
      << f.out;
}

TEST(Fields, ThePrefixChoosesTheRead) {
  const std::string bad_x =
      "(report error): STD_LOGIC_1164.READ(STD_ULOGIC_VECTOR) Error: Character 'x' read, "
      "expected STD_ULOGIC literal.\n";
  // The hexadecimal read is chosen when 0x or 0X has something behind it: 0x_1 goes there and
  // fails as HREAD. A bare 0x is read as plain logic characters, so width 1 takes its 0 and width
  // 2 trips over the x, while 0X fits width 2 because a capital X is a logic character.
  const struct {
    std::string field;
    std::size_t width;
    std::string result;
    std::string message_end;
  } cases[] = {
      {"0x1F", 5, "11111", ""},
      {"0x3F", 5, "UUUUU", "(report error): STD_LOGIC_1164.HREAD Vector truncated\n"},
      {"0xX", 2, "XX", ""},
      {"0x10", 4, "0001", ""},
      {"0XA", 4, "1010", ""},
      {"01_01", 4, "0101", ""},
      {"0101_1100", 8, "01011100", ""},
      {"1100110011", 10, "1100110011", ""},
      {"1100110Z11110", 13, "1100110Z11110", ""},
      {"0101", 6, "UUUUUU",
       "(report error): STD_LOGIC_1164.READ(STD_ULOGIC_VECTOR) End of string encountered\n"},
      {"0x", 1, "0", ""},
      {"0X", 2, "0X", ""},
      {"0x", 2, "UU", bad_x},
      {"0x_1", 4, "UUUU", "(report error): STD_LOGIC_1164.HREAD String begins with an \"_\"\n"},
      {"0xz", 4, "UUUU",
       "(assertion error): STD_LOGIC_1164.HREAD Error: Read a 'z', expected a Hex character "
       "(0-F).\n"},
      // A non-breaking space is skipped by the read, so it hides the prefix.
      {"\xA0"
       "0101",
       4, "0101", ""},
      {"\xA0"
       "0x1",
       4, "UUUU", bad_x},
      {"0x" + std::string(62, 'F'), 248, std::string(248, '1'), ""},
      {"0101", 0, "", ""},
  };
  for (const auto& c : cases) {
    const auto r = scan(c.field + "\n", {c.width});
    EXPECT_EQ(r.lines, std::vector<std::string>{c.result}) << c.field;
    if (c.message_end.empty()) {
      EXPECT_EQ(r.out, "") << c.field;
    } else {
      EXPECT_TRUE(r.out.ends_with(c.message_end)) << r.out;
      // Guards against a second message for the same field, which the test of the ending alone
      // would let through.
      EXPECT_EQ(test_support::split_lines(r.out).size(), 1u) << r.out;
    }
  }
}

TEST(Fields, LongRunsAreCutAt64Characters) {
  const std::string run70(70, '1');
  // The 70 ones come out as one field of 64 and one of 6, then 0011 follows as the third. The
  // fourth read finds the line used up and gives 0 without a message.
  auto r = scan(run70 + " 0011", {64, 6, 4, 1});
  EXPECT_EQ(r.lines, std::vector<std::string>{std::string(64, '1') + " 111111 0011 0"});
  EXPECT_EQ(r.out, "");
  // 65 elements can never be filled from one field.
  r = scan(run70, {65, 6});
  EXPECT_EQ(r.lines, std::vector<std::string>{std::string(65, 'U') + " 111111"});
  EXPECT_TRUE(r.out.ends_with(
      "(report error): STD_LOGIC_1164.READ(STD_ULOGIC_VECTOR) End of string encountered\n"));
  // The rest of a cut run is scanned anew, prefix test included.
  r = scan(std::string(64, '0') + "0x3", {64, 4});
  EXPECT_EQ(r.lines, std::vector<std::string>{std::string(64, '0') + " 0011"});
}

TEST(Fields, TextFillsFromTheLeftWhateverTheDirection) {
  test_support::temp_dir dir;
  std::ostringstream out;
  rt::simulation sim(out);
  file_reader_t reader;
  reader.open_file(dir.write("f.txt", "0001 0x1"));
  ASSERT_TRUE(next(reader));
  // The leftmost element takes the first character. In downto(3, 0) that is element 3, in to(0, 3)
  // it is element 0, so the single one of 0001 lands in down(0) and up(3). The second field checks
  // the same for the hexadecimal read.
  rt::std_logic_vector down(rt::downto(3, 0));
  reader.get_field(down);
  EXPECT_EQ(down(0), rt::std_ulogic::one);
  EXPECT_EQ(down(3), rt::std_ulogic::zero);
  rt::std_logic_vector up(rt::to(0, 3));
  reader.get_field(up);
  EXPECT_EQ(up(3), rt::std_ulogic::one);
  EXPECT_EQ(up(0), rt::std_ulogic::zero);
}

TEST(Reader, NextLineDropsUnreadFieldsAndEndOfFileStays) {
  test_support::temp_dir dir;
  const auto a = dir.write("a.txt", "0101 1100\n0011 1111\n# end\n");
  const auto b = dir.write("b.txt", "1010\n");
  std::ostringstream out;
  rt::simulation sim(out);
  file_reader_t reader;
  reader.open_file(a);
  ASSERT_TRUE(next(reader));
  EXPECT_EQ(field(reader, 4), "0101");
  ASSERT_TRUE(next(reader));
  EXPECT_EQ(field(reader, 4), "0011");
  // Asking again after the end must keep giving the same answer, with zeros for the fields. The
  // closing comment line of the file does not count as data.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(next(reader));
    EXPECT_EQ(field(reader, 4), "0000");
  }
  // Still open: another name is ignored.
  reader.open_file(b);
  // The second file has a data line, so a true here would mean that the reader had switched to it.
  EXPECT_FALSE(next(reader));
  EXPECT_EQ(out.str(), "");
}

TEST(Reader, OpenWhileOpenIsIgnoredAndCloseThenOpenStartsAgain) {
  test_support::temp_dir dir;
  const auto a = dir.write("a.txt", "0101\n0011\n");
  const auto b = dir.write("b.txt", "1010\n");
  std::ostringstream out;
  rt::simulation sim(out);
  file_reader_t reader;
  reader.open_file(a);
  reader.open_file(b);
  // A name that cannot be opened does no harm here, since an open reader ignores it; on a closed
  // reader it would end the run.
  reader.open_file(dir.path().string() + "/missing");
  ASSERT_TRUE(next(reader));
  EXPECT_EQ(field(reader, 4), "0101");
  reader.close_file();
  EXPECT_FALSE(next(reader));
  EXPECT_EQ(field(reader, 4), "0000");
  // This reader is already closed; a second close has no effect, and opening afterwards still
  // works.
  reader.close_file();
  reader.open_file(a);
  // Opening again starts at the first line, so 0101 comes back although it was read before the
  // close.
  EXPECT_EQ(lines_of(reader, {4}), (std::vector<std::string>{"0101", "0011"}));
  reader.close_file();
  reader.open_file(b);
  EXPECT_EQ(lines_of(reader, {4}), std::vector<std::string>{"1010"});
  EXPECT_EQ(out.str(), "");
}

// Lines of three fields that say which line they are, in every line end, between comment and
// blank lines: several buffers' worth.
constexpr int stdin_lines = 6000;
// The 40 characters bring a data line to 64 without its line end: 16 bits, a blank, 6 characters
// of hexadecimal, a blank and this field.
constexpr std::string_view third_field = "01ZX-WLH01ZX-WLH01ZX-WLH01ZX-WLH01ZX-WLH";

// Most significant bit first, the order in which get_field fills a downto vector: 5 gives
// 0000000000000101.
std::string binary16(int i) {
  std::string bits;
  for (int bit = 15; bit >= 0; --bit) bits += ((i >> bit) & 1) != 0 ? '1' : '0';
  return bits;
}

std::string numbered_lines() {
  constexpr std::string_view ends[] = {"\n", "\r\n", "\r"};
  std::string text;
  for (int i = 0; i < stdin_lines; ++i) {
    // Room for 0x, four digits and the closing NUL, 7 bytes, which is enough because the highest
    // number is 5999, or 0x176F.
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", i);
    text.append(binary16(i)).append(" ").append(hex).append(" ").append(third_field);
    text.append(ends[i % 3]);
    if (i % 7 == 0) text.append("# after ").append(std::to_string(i)).append(ends[i % 2]);
    if (i % 11 == 0) text.append(" \t").append(ends[(i + 1) % 3]);
  }
  return text;
}

// Takes `count` lines with `reader`, each of which must be the next one whole.
void take_lines(file_reader_t& reader, int count, int& next_line) {
  // next_line belongs to the caller and runs on across calls and readers, so a line that one
  // reader skips or repeats shows up at once. An ASSERT leaves just this function; the caller then
  // goes on with the number where it stood.
  for (int k = 0; k < count; ++k, ++next_line) {
    ASSERT_TRUE(next(reader)) << "line " << next_line;
    const std::string expected = binary16(next_line);
    ASSERT_EQ(field(reader, 16), expected) << "line " << next_line;
    // The second field holds the same number in hexadecimal, so both reads must give the same 16
    // bits.
    ASSERT_EQ(field(reader, 16), expected) << "line " << next_line;
    ASSERT_EQ(field(reader, third_field.size()), third_field) << "line " << next_line;
  }
}

// In turns: one reader closed and opened again, two readers open at once, a third taking the
// rest.
void read_standard_input_in_turns() {
  // The turns take 1000 and 777 lines, then 600 rounds of one and two lines, then 1234, which
  // makes 4811. The last reader is left with 1189, and after those the input must be at its end.
  std::ostringstream out;
  rt::simulation sim(out);
  int line = 0;
  file_reader_t a;
  a.open_file("STD_INPUT");
  take_lines(a, 1000, line);
  a.close_file();
  a.open_file("STD_INPUT");
  take_lines(a, 777, line);
  {
    file_reader_t b;
    b.open_file("STD_INPUT");
    // Two open readers alternate within the same input, so text that one of them has buffered
    // ahead must be available to the other.
    for (int k = 0; k < 600; ++k) {
      take_lines(b, 1, line);
      take_lines(a, 2, line);
    }
    // Closing one reader must not close standard input or drop buffered lines, as the other still
    // has 1234 to take.
    a.close_file();
    take_lines(b, 1234, line);
  }
  file_reader_t c;
  c.open_file("STD_INPUT");
  take_lines(c, stdin_lines - line, line);
  EXPECT_FALSE(next(c));
  EXPECT_EQ(out.str(), "");
}

TEST(Reader, StandardInputGoesOnWhereTheLastReaderStopped) {
  const std::string text = numbered_lines();
  test_support::temp_dir dir;
  const int file = ::open(dir.write("in.txt", text).c_str(), O_RDONLY);
  ASSERT_NE(file, -1);
  {
    SCOPED_TRACE("a redirected file");
    // Lives in an inner block, so that the former standard input is back before the descriptor is
    // closed below.
    test_support::stdin_from redirect(file);
    read_standard_input_in_turns();
  }
  ::close(file);

  // A child writes the pipe, which holds far less than the text.
  int fds[2];
  // The parent closes its write end right after the fork: while it stayed open, the reader would
  // wait forever at the end of the text instead of seeing the end of file.
  ASSERT_EQ(::pipe(fds), 0);
  // Writing from the same process would block as soon as the pipe was full, with nobody reading,
  // so the writer has to be a process of its own.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    ::close(fds[0]);
    std::size_t done = 0;
    while (done < text.size()) {
      // A write may take less than it was given, so the loop goes on from what is done. The child
      // leaves through _exit, which skips the exit handlers and stream buffers copied from the
      // test program.
      const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) ::_exit(1);
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  {
    SCOPED_TRACE("a pipe");
    test_support::stdin_from redirect(fds[0]);
    read_standard_input_in_turns();
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Status 0 says that the child could write the whole text. One cut off early would have ended by
  // SIGPIPE or with status 1.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The same lines from a file, whose lines the reader takes from the file's buffers.
TEST(Reader, LinesAcrossTheBuffersOfAFileComeOutWhole) {
  test_support::temp_dir dir;
  const auto path = dir.write("lines.txt", numbered_lines());
  std::ostringstream out;
  rt::simulation sim(out);
  file_reader_t reader;
  reader.open_file(path);
  int line = 0;
  // Data lines of 65 or 66 bytes, mixed with comments and blanks, drift against fixed buffer
  // borders, so that a border can fall inside a field or between the two bytes of a CRLF.
  take_lines(reader, stdin_lines, line);
  EXPECT_FALSE(next(reader));
  EXPECT_EQ(out.str(), "");
}

// Runs a single process p in unit tb, with the reader's package registered, and returns its output
// with the unstable positions replaced, so that the tests can compare whole texts.
test_support::outcome run(std::vector<std::string_view> args, std::function<rt::process()> create) {
  auto r = test_support::run_design(
      test_support::one_process("tb", "p", std::move(create), {&work::stim_file_pkg::package}),
      std::move(args));
  // The read messages' source position is the runtime's own; a call's column is the compiler's.
  static const std::regex position("(^|\n)[^\n]*:[0-9]+:[0-9]+:@");
  static const std::regex column("(, called at [^\n]*:[0-9]+:)[0-9]+\n");
  // A line such as "x.cpp:12:5:@0ms:..." becomes "POS:@0ms:...". The first group puts back the
  // line feed that the match has taken in.
  r.out = std::regex_replace(r.out, position, "$1POS:@");
  // File and line of the call stay and are still compared; just the column becomes COL, as
  // called_here writes it.
  r.out = std::regex_replace(r.out, column, "$1COL\n");
  return r;
}

// The line of the call that a back-trace line names, set just before the call.
int call_line = 0;

// The back-trace line of the reader's `method` called on `call_line` of this file.
std::string called_here(std::string_view method) {
  // Reads call_line as it is now, so the expected text has to be built after the run that sets it.
  return "  in work.stim_file_pkg.file_reader_t." + std::string(method) + ", called at " +
         __FILE__ + ":" + std::to_string(call_line) + ":COL\n";
}

using test_support::say;

// The name is taken by value and so lives in the coroutine's frame through the wait.
rt::process open_and_say(std::string name) {
  say("before");
  co_await rt::wait_for{5_ns};
  file_reader_t reader;
  // Must stand directly above the call: with a line put between them the number would no longer be
  // that of the call.
  call_line = __LINE__ + 1;
  reader.open_file(name);
  say("after");
}

TEST(Reader, AFileThatCannotBeOpenedEndsTheRun) {
  test_support::temp_dir dir;
  const std::string missing = (dir.path() / "missing.txt").string();
  // A name is taken whole: the file before a NUL is not the one named.
  const std::string before_nul = dir.write("a.txt", "0101\n") + '\0';
  // The refused names are a missing file, an empty name, STD_OUTPUT, a directory and a name with a
  // NUL at its end.
  for (const std::string& name :
       {missing, std::string(), std::string("STD_OUTPUT"), dir.path().string(), before_nul}) {
    const auto r = run({}, [name] { return open_and_say(name); });
    EXPECT_EQ(r.status, 1) << name;
    // The line "before" survives the failure and "after" is absent, so the process ends inside
    // open_file.
    EXPECT_EQ(r.out, "before\n./tb:error: cannot open file \"" + name +
                         "\"\nin process .tb(sim).p\n" + called_here("open_file") +
                         "./tb:error: simulation failed\n");
  }
}

// A reader on a named file and one on "STD_INPUT", opened in either order.
rt::process open_with_standard_input(std::string path, bool named_first) {
  file_reader_t named;
  file_reader_t in;
  if (named_first) {
    named.open_file(path);
    say(next(named) ? field(named, 4) : "no line");
  }
  call_line = __LINE__ + 1;
  in.open_file("STD_INPUT");
  if (!named_first) named.open_file(path);
  say("after");
  co_return;
}

TEST(Reader, StandardInputClosedIsAFailedOpenWhateverWasOpenedBefore) {
  test_support::temp_dir dir;
  const auto path = dir.write("a.txt", "0101\n0011\n");
  test_support::stdin_from closed(-1);
  for (const bool named_first : {true, false}) {
    const auto r =
        run({}, [&path, named_first] { return open_with_standard_input(path, named_first); });
    EXPECT_EQ(r.status, 1) << named_first;
    EXPECT_EQ(r.out, std::string(named_first ? "0101\n" : "") +
                         "./tb:error: cannot open file \"STD_INPUT\"\nin process .tb(sim).p\n" +
                         called_here("open_file") + "./tb:error: simulation failed\n")
        << named_first;
  }
}

rt::process read_fields(std::string path) {
  file_reader_t reader;
  reader.open_file(path);
  bool found = false;
  reader.next_line(found);
  std::string image;
  for (int i = 0; i < 3; ++i) {
    // A fresh vector per turn keeps the result of one field from showing through in the next.
    auto v = vec(4);
    call_line = __LINE__ + 1;
    reader.get_field(v);
    image += rt::image(v) + " ";
  }
  say(image);
  reader.close_file();
  co_await rt::wait_for{1_ns};
  say("went on");
}

TEST(Fields, MalformedFieldsReportAtSeverityError) {
  test_support::temp_dir dir;
  const auto path = dir.write("bad.txt", "0l01 0xz 0101\n");
  const auto create = [path] { return read_fields(path); };
  const std::string bad_char =
      "POS:@0ms:(report error): STD_LOGIC_1164.READ(STD_ULOGIC_VECTOR) Error: Character 'l' read, "
      "expected STD_ULOGIC literal.\n";
  const std::string bad_digit =
      "POS:@0ms:(assertion error): STD_LOGIC_1164.HREAD Error: Read a 'z', expected a Hex "
      "character (0-F).\n";

  auto r = run({}, create);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, bad_char + bad_digit + "UUUU UUUU 0101 \nwent on\n");

  // Silences the message that is an assertion, but not the one that is a report. The fields still
  // read as UUUU, so the switch changes the output and not the values.
  r = run({"--ieee-asserts=disable"}, create);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, bad_char + "UUUU UUUU 0101 \nwent on\n");

  // Here the first message already stops the run although it is a report, so neither the message
  // about the second field nor the line of images follows.
  r = run({"--assert-level=error"}, create);
  EXPECT_EQ(r.status, 1);
  // The methods that returned before it leave no line.
  EXPECT_EQ(r.out, bad_char + "./tb:error: assertion failed\nin process .tb(sim).p\n" +
                       called_here("get_field") + "./tb:error: simulation failed\n");
}

}  // namespace
