// The reads of a logic vector from text, as logic characters or as hexadecimal digits.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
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

// A word of '0' and '1' becomes its elements at once: each is its character less 0x2E, which
// borrows from no neighbour.
template <class Word>
bool binary_word(const char* text, std_ulogic* out) {
  constexpr Word ones = static_cast<Word>(0x0101010101010101);
  Word w;
  std::memcpy(&w, text, sizeof w);
  if ((w & static_cast<Word>(0xFE * ones)) != static_cast<Word>(0x30 * ones)) return false;
  w -= static_cast<Word>(0x2E * ones);
  std::memcpy(out, &w, sizeof w);
  return true;
}

// How many of the first `count` characters binary_word() converted.
inline std::size_t binary_run(const char* text, std::size_t count, std_ulogic* out) {
  static_assert(static_cast<int>(std_ulogic::zero) == '0' - 0x2E &&
                static_cast<int>(std_ulogic::one) == '1' - 0x2E);
  std::size_t n = 0;
  while (count - n >= 8 && binary_word<std::uint64_t>(text + n, out + n)) n += 8;
  if (count - n >= 4 && binary_word<std::uint32_t>(text + n, out + n)) n += 4;
  return n;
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

// The quick forms of read() and hread() for text that holds the vector's elements or digits from
// its first character on, with no blank, underscore or fault among them: they give what the read
// gives and return how many characters they took. Other text they leave to the read, which sets
// every element anew: they report nothing and return no count, and what they had filled of the
// vector stays until then.
inline std::optional<std::size_t> try_read(std::string_view text, std_logic_vector& value) {
  const std::span<std_ulogic> elements = value.elements();
  const std::size_t count = elements.size();
  if (count > text.size()) [[unlikely]]
    return std::nullopt;
  std::size_t n = detail::binary_run(text.data(), count, elements.data());
  for (; n != count; ++n) {
    const std::uint8_t code = detail::ulogic_from_byte[static_cast<unsigned char>(text[n])];
    if (code == detail::no_value) [[unlikely]]
      return std::nullopt;
    elements[n] = static_cast<std_ulogic>(code);
  }
  return count;
}

inline std::optional<std::size_t> try_hread(std::string_view text, std_logic_vector& value) {
  const std::span<std_ulogic> elements = value.elements();
  const std::size_t digits = (elements.size() + 3) / 4;
  // Leading bits of the first digit that the vector has no room for.
  const std::size_t dropped = 4 * digits - elements.size();
  if (digits > text.size()) [[unlikely]]
    return std::nullopt;
  for (std::size_t n = 0; n != digits; ++n) {
    const std::uint8_t d = detail::digit_from_byte[static_cast<unsigned char>(text[n])];
    // A '1' among the dropped bits is for hread() to report.
    if (d == detail::no_value || !detail::store_digit(elements, n, d, dropped)) [[unlikely]]
      return std::nullopt;
  }
  return digits;
}

}  // namespace rt
