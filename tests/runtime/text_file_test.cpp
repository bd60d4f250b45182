#include "rt/text_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rt/report.hpp"
#include "test_support.hpp"

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

std::vector<std::string> read_lines(rt::text_file& f) {
  std::vector<std::string> lines;
  rt::line l;
  while (!f.endfile()) {
    f.readline(l);
    EXPECT_FALSE(l.is_null());
    lines.emplace_back(l.view());
  }
  return lines;
}

// The same through next_line(), which lends the lines that lie wholly in the file's buffer.
std::vector<std::string> next_lines(rt::text_file& f) {
  std::vector<std::string> lines;
  rt::line l;
  std::string_view text;
  while (f.next_line(text, l)) lines.emplace_back(text);
  EXPECT_TRUE(f.endfile());
  return lines;
}

std::vector<std::string> lines_of(std::string_view content) {
  test_support::temp_dir dir;
  const auto path = dir.write("t.txt", content);
  rt::text_file f;
  EXPECT_TRUE(f.try_open(path));
  auto lines = read_lines(f);
  f.close();
  EXPECT_TRUE(f.try_open(path));
  EXPECT_EQ(next_lines(f), lines);
  return lines;
}

using lines = std::vector<std::string>;

TEST(TextFile, LineEnds) {
  const struct {
    std::string_view content;
    lines expected;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"\r", {""}},
      {"\r\n", {""}},
      {"\n\r", {"", ""}},
      {"\r\r", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\rb\r\nc\nd\r", {"a", "b", "c", "d"}},
      {"x\0\xFF y\t\f\n"sv, {"x\0\xFF y\t\f"s}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.content), c.expected) << c.content;
}

// The lines that next_line() lends ahead are still there for readline() and endfile().
TEST(TextFile, NextLineAndReadlineTakeTurns) {
  test_support::temp_dir dir;
  rt::text_file f;
  ASSERT_TRUE(f.try_open(dir.write("t.txt", "a\nb\nc\nd\ne")));
  rt::line l;
  std::string_view text;
  ASSERT_TRUE(f.next_line(text, l));
  EXPECT_EQ(text, "a");
  f.readline(l);
  EXPECT_EQ(l.view(), "b");
  ASSERT_TRUE(f.next_line(text, l));
  EXPECT_EQ(text, "c");
  EXPECT_FALSE(f.endfile());
  ASSERT_TRUE(f.next_line(text, l));
  EXPECT_EQ(text, "d");
  ASSERT_TRUE(f.next_line(text, l));
  EXPECT_EQ(text, "e");
  EXPECT_TRUE(f.endfile());
  EXPECT_FALSE(f.next_line(text, l));
}

TEST(TextFile, LinesLongerThanAnyBuffer) {
  const std::string a(5'000'003, 'a');
  const std::string z(3'000'001, 'z');
  EXPECT_EQ(lines_of(a + "\nq\n"), (lines{a, "q"}));
  EXPECT_EQ(lines_of(z + "\r" + z + "\r\n" + a), (lines{z, z, a}));
  EXPECT_EQ(lines_of(a + "\r\r\n"), (lines{a, ""}));
  EXPECT_EQ(lines_of(a), lines{a});
}

// Each read of a pipe ends where a write ended, so the writes set the buffer's edges.
TEST(TextFile, LineEndsOnTheBuffersEdges) {
  const struct {
    std::string_view piece;
    lines then;
  } pieces[] = {
      {"a\r", {"a"}},    // a carriage return ends a read, its line feed begins the next
      {"\nb\r", {"b"}},  // a carriage return ends a read ...
      {"c\r\n", {"c"}},  // ... and no line feed begins the next
      {"\n", {""}},      // a line feed that ends an empty line begins a read
      {"d", {}},         // a line across two reads
      {"e\n", {"de"}},   // ... comes out whole
      {"\r", {""}},      // two carriage returns, a read between them: two empty lines, and
      {"\r\n", {""}},    // the line feed belongs to the second
  };
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    test_support::stdin_from redirect(fds[0]);
    rt::text_file f;
    ASSERT_TRUE(f.try_open("STD_INPUT"));
    rt::line l;
    for (const auto& p : pieces) {
      ASSERT_EQ(::write(fds[1], p.piece.data(), p.piece.size()),
                static_cast<ssize_t>(p.piece.size()));
      for (const auto& expected : p.then) {
        f.readline(l);
        EXPECT_EQ(l.view(), expected);
      }
    }
    ::close(fds[1]);
    EXPECT_TRUE(f.endfile());
  }
  ::close(fds[0]);
}

TEST(TextFile, OpenFailuresAndMisuse) {
  test_support::temp_dir dir;
  const auto good = dir.write("g.txt", "one\n");
  rt::text_file f;
  for (const std::string& name : {dir.path().string() + "/none", std::string(),
                                  std::string("STD_OUTPUT"), dir.path().string(), good + '\0'}) {
    EXPECT_FALSE(f.try_open(name)) << name;
    EXPECT_FALSE(f.is_open());
  }
  EXPECT_EQ(test_support::stop_message([&] { f.open("no such file"); }),
            "cannot open file \"no such file\"");
  EXPECT_THROW(f.endfile(), rt::simulation_stop);
  rt::line l;
  EXPECT_THROW(f.readline(l), rt::simulation_stop);

  ASSERT_TRUE(f.try_open(good));
  EXPECT_FALSE(f.try_open(good));
  f.readline(l);
  EXPECT_EQ(l.view(), "one");
  EXPECT_EQ(test_support::stop_message([&] { f.readline(l); }),
            "line read past the end of file \"" + good + "\"");
  f.close();
  f.close();
  EXPECT_FALSE(f.is_open());
}

// Standard input is one stream for the process: what one file read ahead is the next one's.
TEST(TextFile, StdInputIsSharedByEveryFileOpenOnIt) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string_view data = "p\r\n\rq\r\nr\ns";
  ASSERT_EQ(::write(fds[1], data.data(), data.size()), static_cast<ssize_t>(data.size()));
  ::close(fds[1]);
  {
    test_support::stdin_from redirect(fds[0]);
    rt::line l;
    rt::text_file f;
    ASSERT_TRUE(f.try_open("STD_INPUT"));
    f.readline(l);
    EXPECT_EQ(l.view(), "p");
    // Its carriage return's line feed is left for the next file to take.
    f.close();
    EXPECT_NE(::fcntl(STDIN_FILENO, F_GETFD), -1) << "standard input stays open";
    ASSERT_TRUE(f.try_open("STD_INPUT"));
    rt::text_file g;
    ASSERT_TRUE(g.try_open("STD_INPUT"));
    f.readline(l);
    EXPECT_EQ(l.view(), "");
    g.readline(l);
    EXPECT_EQ(l.view(), "q");
    f.readline(l);
    EXPECT_EQ(l.view(), "r");
    EXPECT_EQ(next_lines(g), lines{"s"});
    EXPECT_TRUE(f.endfile());
  }
  ::close(fds[0]);
}

// With standard input closed, the first file opened by name may be given descriptor 0: it is that
// file alone, and "STD_INPUT" fails to open before it and after it.
TEST(TextFile, WithStandardInputClosedANamedFileIsNotStandardInput) {
  test_support::temp_dir dir;
  const auto a = dir.write("a.txt", "a1\na2\na3\n");
  const auto b = dir.write("b.txt", "b1\nb2\n");
  test_support::stdin_from closed(-1);
  rt::text_file in;
  EXPECT_FALSE(in.try_open("STD_INPUT"));
  rt::text_file f;
  ASSERT_TRUE(f.try_open(a));
  EXPECT_FALSE(in.try_open("STD_INPUT"));
  rt::text_file g;
  ASSERT_TRUE(g.try_open(b));
  rt::line l;
  f.readline(l);
  EXPECT_EQ(l.view(), "a1");
  g.readline(l);
  EXPECT_EQ(l.view(), "b1");
  EXPECT_EQ(read_lines(f), (lines{"a2", "a3"}));
  EXPECT_EQ(next_lines(g), lines{"b2"});
  f.close();
  EXPECT_FALSE(in.try_open("STD_INPUT"));
  EXPECT_EQ(test_support::stop_message([&] { in.open("STD_INPUT"); }),
            "cannot open file \"STD_INPUT\"");
}

}  // namespace
