// The reads of a logic vector from text, as logic characters or as hexadecimal digits.
#pragma once

#include <cstddef>
#include <string_view>

#include "rt/logic.hpp"
#include "rt/text.hpp"

namespace rt {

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
