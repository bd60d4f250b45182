/*
 * Checks how one text field becomes a vector, comparing the value and the message together. The
 * fields of a table are written one per line to a temporary file, and a single reader then walks
 * that file in table order, so line and case have to stay in step. For each case the output stream
 * is emptied, a vector of the wanted width is filled by get_field, and its image and the text
 * written by the runtime are compared with the table.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "rt/logic.hpp"
#include "rt/simulation.hpp"
#include "stim_file_pkg.hpp"
#include "test_support.hpp"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view read_msg = "STD_LOGIC_1164.READ(STD_ULOGIC_VECTOR) ";
constexpr std::string_view hread_msg = "STD_LOGIC_1164.HREAD ";

// Chooses what the output must be: nothing for none, otherwise one line whose severity part reads
// "report error" or "assertion error".
enum class kind { none, report, assertion };

struct conversion {
  std::string_view field;
  std::size_t width;
  std::string_view result;
  kind k = kind::none;
  std::string message = {};
};

std::string read_error(std::string_view what) {
  return std::string(read_msg) + std::string(what);
}
std::string hread_error(std::string_view what) {
  return std::string(hread_msg) + std::string(what);
}
// Takes a view, not a character, so that the NUL case can pass "\0"sv: its length of 1 keeps the
// byte in the expected message.
std::string bad_char(std::string_view c) {
  return read_error("Error: Character '" + std::string(c) + "' read, expected STD_ULOGIC literal.");
}
std::string bad_digit(std::string_view c) {
  return hread_error("Error: Read a '" + std::string(c) + "', expected a Hex character (0-F).");
}

// Each field stands alone on a data line and is read into a vector of the given width.
TEST(GetField, ConvertsEachFieldAsTheReadsDefine) {
  const std::string all_u(12, 'U');
  const std::string f62 = "0x" + std::string(62, 'F');
  const std::string ones248(248, '1');
  // A hexadecimal field may have more bits than the vector if the surplus on the left is zero.
  // 0x1F is 00011111, so 5 elements get 11111; 0x3F is 00111111, whose dropped part 001 holds a
  // one, hence "Vector truncated". A bad digit takes precedence: 0x3z reports the z.
  const conversion cases[] = {
      {"0101", 4, "0101"},
      {"01_01", 4, "0101"},
      {"0101", 2, "01"},
      {"0101", 6, "UUUUUU", kind::report, read_error("End of string encountered")},
      {"01__01", 4, "UUUU", kind::report,
       read_error("Two underscores detected in input string \"__\"")},
      {"_0101", 4, "UUUU", kind::report, read_error("String begins with an \"_\"")},
      {"0l01", 4, "UUUU", kind::report, bad_char("l")},
      {"UXZ-WLH1", 8, "UXZ-WLH1"},
      {"12", 2, "UU", kind::report, bad_char("2")},
      {"0x1F", 5, "11111"},
      {"0x3F", 5, "UUUUU", kind::report, hread_error("Vector truncated")},
      {"0x1F", 12, all_u, kind::report, hread_error("End of string encountered")},
      {"0x10", 4, "0001"},
      {"0XA", 4, "1010"},
      {"0xZ", 4, "ZZZZ"},
      {"0xX", 2, "XX"},
      {"0xz", 4, "UUUU", kind::assertion, bad_digit("z")},
      {"0x", 2, "UU", kind::report, bad_char("x")},
      {"0x", 1, "0"},
      {"0X", 2, "0X"},
      {"0101", 0, ""},
      // Beyond the table: hexadecimal underscores, error order, bytes above 127, NUL.
      {"0xa_B", 8, "10101011"},
      {"0x_1F", 8, "UUUUUUUU", kind::report, hread_error("String begins with an \"_\"")},
      {"0x1__F", 8, "UUUUUUUU", kind::report,
       hread_error("Two underscores detected in input string \"__\"")},
      {"0x3z", 5, "UUUUU", kind::assertion, bad_digit("z")},
      {"0xZ", 3, "ZZZ"},
      {"01_", 4, "UUUU", kind::report, read_error("End of string encountered")},
      {"0\xFF"
       "01",
       4, "UUUU", kind::report, bad_char("\xFF")},
      {"0x\xFF", 4, "UUUU", kind::assertion, bad_digit("\xFF")},
      {"\0"
       "1"sv,
       2, "UU", kind::report, bad_char("\0"sv)},
      {"\xA0"
       "0101",
       4, "0101"},
      {"\xA0"
       "0x1",
       4, "UUUU", kind::report, bad_char("x")},
      {f62, 248, ones248},
  };

  test_support::temp_dir dir;
  std::string text;
  for (const auto& c : cases) text.append(c.field).append("\n");
  const std::string path = dir.write("fields.txt", text);

  std::ostringstream out;
  rt::simulation sim(out);
  work::stim_file_pkg::file_reader_t reader;
  reader.open_file(path);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " into " + std::to_string(c.width));
    bool found = false;
    reader.next_line(found);
    ASSERT_TRUE(found);
    out.str("");
    // Width 0 gives downto(-1, 0), an empty range. The W fill makes an element that get_field left
    // untouched show up in the image.
    rt::std_logic_vector v(rt::downto(static_cast<int>(c.width) - 1, 0), rt::std_ulogic::W);
    reader.get_field(v);
    EXPECT_EQ(rt::image(v), c.result);
    if (c.k == kind::none) {
      EXPECT_EQ(out.str(), "");
    } else {
      // The comparison starts at the colon before the time, which leaves the source position in
      // front of it out.
      const std::string tail = std::string(":@0ms:(") +
                               (c.k == kind::report ? "report" : "assertion") +
                               " error): " + c.message + "\n";
      const std::string line = out.str();
      EXPECT_TRUE(line.ends_with(tail)) << line;
      // The first line feed being the last byte proves that exactly one line was written.
      EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    }
  }
}

}  // namespace
