#include "rt/logic_read.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "rt/report.hpp"

namespace rt {
namespace {

constexpr std::string_view read_prefix = "STD_LOGIC_1164.READ(STD_ULOGIC_VECTOR) ";
constexpr std::string_view hread_prefix = "STD_LOGIC_1164.HREAD ";

constexpr bool is_leading_blank(unsigned char c) {
  return c == ' ' || c == '\t' || c == 0xA0;
}

std::size_t skip_leading_blanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_leading_blank(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// Byte -> the digit it is written as: 0 to 15, then 16 for "X" and 17 for "Z".
constexpr std::array<std::uint8_t, 256> digit_from_byte = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(detail::no_value);
  for (int d = 0; d < 10; ++d) table['0' + d] = static_cast<std::uint8_t>(d);
  for (int d = 0; d < 6; ++d) {
    table['A' + d] = static_cast<std::uint8_t>(10 + d);
    table['a' + d] = static_cast<std::uint8_t>(10 + d);
  }
  table['X'] = 16;
  table['Z'] = 17;
  return table;
}();
// Digit -> its four elements, most significant first ("X" and "Z" give four of themselves).
using nibble = std::array<std_ulogic, 4>;
constexpr std::array<nibble, 18> nibbles = [] {
  std::array<nibble, 18> table{};
  for (std::size_t d = 0; d < 16; ++d) {
    for (std::size_t bit = 0; bit < 4; ++bit)
      table[d][bit] = ((d >> (3 - bit)) & 1) != 0 ? std_ulogic::one : std_ulogic::zero;
  }
  table[16].fill(std_ulogic::X);
  table[17].fill(std_ulogic::Z);
  return table;
}();

void fail(std::span<std_ulogic> elements, report_kind kind, std::string_view prefix,
          std::string_view what) {
  std::fill(elements.begin(), elements.end(), std_ulogic::U);
  std::string message(prefix);
  message.append(what);
  write_report(kind, report_origin::library, message, severity::error, source_position::current());
}

std::string quoted_char(std::string_view before, char c, std::string_view after) {
  std::string text(before);
  text += c;
  text.append(after);
  return text;
}

}  // namespace

std::size_t read(std::string_view text, std_logic_vector& value) {
  const std::span<std_ulogic> elements = value.elements();
  std::size_t i = skip_leading_blanks(text);
  if (elements.empty()) return i;
  std::size_t stored = 0;
  bool after_underscore = false;
  while (stored < elements.size()) {
    if (i == text.size()) {
      fail(elements, report_kind::report, read_prefix, "End of string encountered");
      return i;
    }
    const char c = text[i++];
    if (const auto code = detail::ulogic_from_byte[static_cast<unsigned char>(c)];
        code != detail::no_value) {
      elements[stored++] = static_cast<std_ulogic>(code);
      after_underscore = false;
    } else if (c == '_' && stored == 0) {
      fail(elements, report_kind::report, read_prefix, "String begins with an \"_\"");
      return i;
    } else if (c == '_' && after_underscore) {
      fail(elements, report_kind::report, read_prefix,
           "Two underscores detected in input string \"__\"");
      return i;
    } else if (c == '_') {
      after_underscore = true;
    } else {
      fail(elements, report_kind::report, read_prefix,
           quoted_char("Error: Character '", c, "' read, expected STD_ULOGIC literal."));
      return i;
    }
  }
  return i;
}

std::size_t hread(std::string_view text, std_logic_vector& value) {
  const std::span<std_ulogic> elements = value.elements();
  std::size_t i = skip_leading_blanks(text);
  if (elements.empty()) return i;
  const std::size_t digits = (elements.size() + 3) / 4;
  // Leading bits of the first digit that the vector has no room for.
  const std::size_t dropped = 4 * digits - elements.size();
  std::size_t read_digits = 0;
  bool after_underscore = false;
  bool truncated = false;
  while (read_digits < digits) {
    if (i == text.size()) {
      fail(elements, report_kind::report, hread_prefix, "End of string encountered");
      return i;
    }
    const char c = text[i++];
    const std::uint8_t d = digit_from_byte[static_cast<unsigned char>(c)];
    if (d != detail::no_value) {
      const nibble& bits = nibbles[d];
      if (read_digits == 0) {
        for (std::size_t bit = 0; bit < dropped; ++bit)
          truncated = truncated || bits[bit] == std_ulogic::one;
        std::copy(bits.begin() + static_cast<std::ptrdiff_t>(dropped), bits.end(),
                  elements.begin());
      } else {
        std::copy(bits.begin(), bits.end(), &elements[4 * read_digits - dropped]);
      }
      ++read_digits;
      after_underscore = false;
    } else if (c == '_' && read_digits == 0) {
      fail(elements, report_kind::report, hread_prefix, "String begins with an \"_\"");
      return i;
    } else if (c == '_' && after_underscore) {
      fail(elements, report_kind::report, hread_prefix,
           "Two underscores detected in input string \"__\"");
      return i;
    } else if (c == '_') {
      after_underscore = true;
    } else {
      fail(elements, report_kind::assertion, hread_prefix,
           quoted_char("Error: Read a '", c, "', expected a Hex character (0-F)."));
      return i;
    }
  }
  if (truncated) fail(elements, report_kind::report, hread_prefix, "Vector truncated");
  return i;
}

void read(line& l, std_logic_vector& value) {
  l.drop_front(read(l.view(), value));
}

void hread(line& l, std_logic_vector& value) {
  l.drop_front(hread(l.view(), value));
}

}  // namespace rt
