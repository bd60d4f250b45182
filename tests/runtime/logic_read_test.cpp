#include "rt/logic_read.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "rt/logic.hpp"
#include "rt/options.hpp"
#include "rt/simulation.hpp"
#include "rt/text.hpp"

namespace {

using namespace std::string_view_literals;

// How a failed read is announced: as a report or as an assertion. Only the assertion kind obeys
// the ieee_asserts option.
enum class kind { none, report, assertion };
enum class form { logic, hex };

// One read and its outcome. The text is a string_view with its own length, so an input may contain
// a null character.
struct conversion {
  form f;
  std::string_view text;
  std::size_t width;
  std::string_view result;
  // How many characters the read takes.
  std::size_t taken;
  kind k = kind::none;
  std::string message = {};
};

std::string read_error(std::string_view what) {
  return "STD_LOGIC_1164.READ(STD_ULOGIC_VECTOR) " + std::string(what);
}
std::string hread_error(std::string_view what) {
  return "STD_LOGIC_1164.HREAD " + std::string(what);
}
// The character comes as a view, so a null character must be passed as "\0"sv; a plain literal
// would arrive empty.
std::string bad_char(std::string_view c) {
  return read_error("Error: Character '" + std::string(c) + "' read, expected STD_ULOGIC literal.");
}
std::string bad_digit(std::string_view c) {
  return hread_error("Error: Read a '" + std::string(c) + "', expected a Hex character (0-F).");
}

// Every element starts as W, so one that a failing read left untouched would stand out among the
// expected U's. Width 0 gives the null range -1 downto 0.
rt::std_logic_vector filled(std::size_t width) {
  return rt::std_logic_vector(rt::downto(static_cast<int>(width) - 1, 0), rt::std_ulogic::W);
}

TEST(LogicRead, ReadsAndReportsAsDefined) {
  const std::string end_of_read = read_error("End of string encountered");
  const std::string end_of_hread = hread_error("End of string encountered");
  const std::string two = "Two underscores detected in input string \"__\"";
  const std::string begins = "String begins with an \"_\"";
  // Underscores between characters are taken but store nothing, so "01_01" fills 4 elements from 5
  // characters. Hexadecimal digits are read whole: 5 elements need two, and "1F" is 00011111,
  // whose three dropped bits are 0. "3F" is 00111111, which would lose a 1, so it fails. A failed
  // read sets the whole vector to U. Some literals are split because a hex escape would otherwise
  // swallow the digit after it.
  const conversion cases[] = {
      {form::logic, "0101", 4, "0101", 4},
      {form::logic, "01_01", 4, "0101", 5},
      {form::logic, "0101xyz", 2, "01", 2},
      {form::logic, "UXZ-WLH1", 8, "UXZ-WLH1", 8},
      {form::logic,
       " \t\xA0"
       "1",
       1, "1", 4},
      {form::logic, "0101", 0, "", 0},
      {form::logic, " 0101", 0, "", 1},
      {form::logic, "0101", 6, "UUUUUU", 4, kind::report, end_of_read},
      {form::logic, "01_", 4, "UUUU", 3, kind::report, end_of_read},
      {form::logic, "", 1, "U", 0, kind::report, end_of_read},
      {form::logic, "01__01", 4, "UUUU", 4, kind::report, read_error(two)},
      {form::logic, "_0101", 4, "UUUU", 1, kind::report, read_error(begins)},
      {form::logic, "0l01", 4, "UUUU", 2, kind::report, bad_char("l")},
      {form::logic, "12", 2, "UU", 2, kind::report, bad_char("2")},
      {form::logic, "u", 1, "U", 1, kind::report, bad_char("u")},
      {form::logic, "0\xFF", 2, "UU", 2, kind::report, bad_char("\xFF")},
      {form::logic, "\0"sv, 1, "U", 1, kind::report, bad_char("\0"sv)},
      {form::hex, "1F", 5, "11111", 2},
      {form::hex, "10", 4, "0001", 1},
      {form::hex, "A", 4, "1010", 1},
      {form::hex, "a_B", 8, "10101011", 3},
      {form::hex, "Z", 4, "ZZZZ", 1},
      {form::hex, "X", 2, "XX", 1},
      {form::hex, "Z", 3, "ZZZ", 1},
      {form::hex,
       "\xA0"
       "7",
       3, "111", 2},
      {form::hex, "1F", 0, "", 0},
      {form::hex, "3F", 5, "UUUUU", 2, kind::report, hread_error("Vector truncated")},
      {form::hex, "1F", 12, "UUUUUUUUUUUU", 2, kind::report, end_of_hread},
      {form::hex, "_1F", 8, "UUUUUUUU", 1, kind::report, hread_error(begins)},
      {form::hex, "1__F", 8, "UUUUUUUU", 3, kind::report, hread_error(two)},
      {form::hex, "z", 4, "UUUU", 1, kind::assertion, bad_digit("z")},
      // A bad digit is found before the dropped bits are looked at.
      {form::hex, "3z", 5, "UUUUU", 2, kind::assertion, bad_digit("z")},
      {form::hex, "\xFF", 4, "UUUU", 1, kind::assertion, bad_digit("\xFF")},
  };

  std::ostringstream out;
  rt::simulation sim(out);
  for (const auto& c : cases) {
    SCOPED_TRACE((c.f == form::hex ? "hread " : "read ") + std::string(c.text) + " into " +
                 std::to_string(c.width));
    // The cases share one simulation, so the output of the previous one is cleared first.
    out.str("");
    auto v = filled(c.width);
    const std::size_t taken = c.f == form::hex ? rt::hread(c.text, v) : rt::read(c.text, v);
    EXPECT_EQ(rt::image(v), c.result);
    EXPECT_EQ(taken, c.taken);
    if (c.k == kind::none) {
      EXPECT_EQ(out.str(), "");
    } else {
      // Only the end of the line is compared, since it begins with a source position. The time is
      // 0ms because no process runs here.
      const std::string tail = std::string(":@0ms:(") +
                               (c.k == kind::report ? "report" : "assertion") +
                               " error): " + c.message + "\n";
      const std::string line = out.str();
      EXPECT_TRUE(line.ends_with(tail)) << line;
      // The only newline is the last character, so exactly one line was written.
      EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    }
  }
}

TEST(LogicRead, TheQuickReadsTakeOnlyPlainText) {
  struct attempt {
    form f;
    std::string_view text;
    std::size_t width;
    std::optional<std::size_t> taken;
    std::string_view result;  // when taken
  };
  const attempt cases[] = {
      {form::logic, "110010100101", 12, 12, "110010100101"},
      // A word that is not all '0' and '1' goes on one character at a time.
      {form::logic, "0000000Z0000", 12, 12, "0000000Z0000"},
      {form::logic, "0101 rest", 4, 4, "0101"},
      {form::logic, "0101", 0, 0, ""},
      {form::logic, "0101", 6, std::nullopt, ""},
      {form::logic, "01_01", 4, std::nullopt, ""},
      {form::logic, "0l01", 4, std::nullopt, ""},
      {form::logic, "00000000000l", 12, std::nullopt, ""},
      {form::logic,
       "\xA0"
       "0101",
       4, std::nullopt, ""},
      {form::hex, "1F", 5, 2, "11111"},
      {form::hex, "Zq", 4, 1, "ZZZZ"},
      {form::hex, "1F", 0, 0, ""},
      {form::hex, "1F", 12, std::nullopt, ""},
      {form::hex, "1_F", 8, std::nullopt, ""},
      {form::hex, "1z", 8, std::nullopt, ""},
      {form::hex, "3F", 5, std::nullopt, ""},
  };

  std::ostringstream out;
  rt::simulation sim(out);
  for (const auto& c : cases) {
    SCOPED_TRACE((c.f == form::hex ? "try_hread " : "try_read ") + std::string(c.text) + " into " +
                 std::to_string(c.width));
    out.str("");
    auto v = filled(c.width);
    EXPECT_EQ(c.f == form::hex ? rt::try_hread(c.text, v) : rt::try_read(c.text, v), c.taken);
    EXPECT_EQ(out.str(), "");
    const auto full_read = [&c](rt::std_logic_vector& into) {
      return c.f == form::hex ? rt::hread(c.text, into) : rt::read(c.text, into);
    };
    auto full = filled(c.width);
    const std::size_t full_taken = full_read(full);
    if (c.taken) {
      // What it takes, the full read takes alike and without a report.
      EXPECT_EQ(rt::image(v), c.result);
      EXPECT_EQ(full_taken, *c.taken);
      EXPECT_EQ(rt::image(full), c.result);
      EXPECT_EQ(out.str(), "");
    } else {
      // What it leaves, the full read decides as if nothing had been tried.
      EXPECT_EQ(full_read(v), full_taken);
      EXPECT_EQ(rt::image(v), rt::image(full));
    }
  }
}

TEST(LogicRead, WidestVectorsFromHexadecimalDigits) {
  std::ostringstream out;
  rt::simulation sim(out);
  auto v = filled(248);
  // 62 digits of 4 bits each fill the 248 elements exactly.
  EXPECT_EQ(rt::hread(std::string(62, 'F'), v), 62u);
  EXPECT_EQ(rt::image(v), std::string(248, '1'));
  EXPECT_EQ(out.str(), "");
}

TEST(LogicRead, TheLibrarySwitchSilencesOnlyTheBadDigit) {
  std::ostringstream out;
  rt::options opts;
  opts.ieee_asserts = false;
  rt::simulation sim(out, opts);
  auto v = filled(4);
  // The warning is silenced, but the failed read still sets the vector to U.
  rt::hread("q", v);
  EXPECT_EQ(rt::image(v), "UUUU");
  EXPECT_EQ(out.str(), "");
  // These two failures are reports, not assertions, so they are written even with the option off.
  rt::hread("_", v);
  rt::read("q", v);
  EXPECT_NE(out.str().find("HREAD String begins"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Error: Character 'q'"), std::string::npos) << out.str();
}

TEST(LogicRead, FromALineTheTakenCharactersLeaveItsFront) {
  std::ostringstream out;
  rt::simulation sim(out);
  // The first read skips the non-breaking space and takes "01". The hexadecimal read skips the
  // blank and takes "1F", leaving the underscore. The last read then fails on that underscore,
  // having taken it, so "0 rest" remains.
  rt::line l(
      "\xA0"
      "01 1F_0 rest");
  auto two = filled(2);
  rt::read(l, two);
  EXPECT_EQ(rt::image(two), "01");
  EXPECT_EQ(l.view(), " 1F_0 rest");
  auto eight = filled(8);
  rt::hread(l, eight);
  EXPECT_EQ(rt::image(eight), "00011111");
  EXPECT_EQ(l.view(), "_0 rest");
  rt::read(l, two);
  EXPECT_EQ(rt::image(two), "UU");
  EXPECT_EQ(l.view(), "0 rest");
}

}  // namespace
