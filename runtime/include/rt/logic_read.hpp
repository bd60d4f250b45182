// The reads of a logic vector from text, as logic characters or as hexadecimal digits.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "rt/logic.hpp"
#include "rt/text.hpp"

namespace rt {

namespace detail {
// Byte -> the digit it is written as: 0 to 15, then 16 for "X" and 17 for "Z".
inline constexpr std::array<std::uint8_t, 256> digit_from_byte = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(no_value);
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
inline constexpr std::array<nibble, 18> nibbles = [] {
  std::array<nibble, 18> table{};
  for (std::size_t d = 0; d < 16; ++d) {
    for (std::size_t bit = 0; bit < 4; ++bit)
      table[d][bit] = ((d >> (3 - bit)) & 1) != 0 ? std_ulogic::one : std_ulogic::zero;
  }
  table[16].fill(std_ulogic::X);
  table[17].fill(std_ulogic::Z);
  return table;
}();

// Stores digit `d`, the n-th of those that fill `elements`, whose first digit has `dropped`
// leading bits without room; false when one of those is a '1'.
inline bool store_digit(std::span<std_ulogic> elements, std::size_t n, std::uint8_t d,
                        std::size_t dropped) {
  const nibble& bits = nibbles[d];
  const auto kept = bits.begin() + static_cast<std::ptrdiff_t>(n == 0 ? dropped : 0);
  std::copy(kept, bits.end(), elements.data() + (n == 0 ? 0 : 4 * n - dropped));
  return std::find(bits.begin(), kept, std_ulogic::one) == kept;
}
}  // namespace detail

// The reads of a vector from text that report malformed input. Each sets every element to 'U',
// skips leading spaces, non-breaking spaces (character 160) and tabs, then reads the vector's
// length in elements, leftmost first; a malformed text gives one report of severity error and
// leaves the vector all 'U'. A vector of length 0 reads nothing.

// One logic character per element ('U', 'X', '0', '1', 'Z', 'W', 'L', 'H', '-'), single
// underscores allowed between them. Returns how many characters of `text` it took.
std::size_t read(std::string_view text, std_logic_vector& value);
// Hexadecimal digits, four elements each ("X" and "Z" give four 'X' or 'Z'), single underscores
// allowed between them; the leading bits beyond the vector's length must not be '1'. Returns how
// many characters of `text` it took.
std::size_t hread(std::string_view text, std_logic_vector& value);

// The same reads from a line: the characters they take leave its front.
void read(line& l, std_logic_vector& value);
void hread(line& l, std_logic_vector& value);

}  // namespace rt
