// Unsigned arithmetic on logic vectors, with the numeric facility's warnings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rt/logic.hpp"
#include "rt/source.hpp"

// The vectors are read as binary numbers, leftmost element most significant. '0' and 'L' count as
// 0, '1' and 'H' as 1; any other element makes the operand indeterminate, and an indeterminate
// operand makes the whole result 'X' without a report. Vector results have the range length - 1
// downto 0; a null operand gives a null result. The warnings are library assertions, silenced by
// --ieee-asserts=disable.
namespace rt::numeric {

// The natural numbers of the language: 0 to 2147483647.
using natural = std::uint32_t;
inline constexpr natural natural_high = 2147483647;

// `value` as a natural; a negative one fails the range check at `where`.
natural to_natural(int value, source_position where = source_position::current());

// The `size` lowest bits of `value`; warns "NUMERIC_STD.TO_UNSIGNED: vector truncated" when a
// set bit is lost. A size of 0 gives a null vector without a warning.
std_logic_vector to_unsigned(natural value, std::size_t size);

// l * r on l.length() + r.length() elements; never wraps.
std_logic_vector product(const std_logic_vector& l, const std_logic_vector& r);

// l + r on the longer operand's length; the carry out is dropped.
std_logic_vector sum(const std_logic_vector& l, const std_logic_vector& r);

// l + to_unsigned(r, l.length()), with that conversion's warning.
std_logic_vector sum(const std_logic_vector& l, natural r);

// l mod r on l's length. A zero `r` raises an error-severity library assertion
// "NUMERIC_STD.\"mod\": division by zero" and gives all 'X'.
std_logic_vector modulo(const std_logic_vector& l, natural r);

// The value of `arg`. An indeterminate `arg` warns "NUMERIC_STD.TO_INTEGER: metavalue detected,
// returning 0" and gives 0; a null `arg` gives 0 silently; a value above natural_high fails the
// range check at `where`.
natural to_integer(const std_logic_vector& arg, source_position where = source_position::current());

}  // namespace rt::numeric
