/*
 * Does unsigned binary arithmetic on logic vectors of any length. Each operation reads its
 * operands into bit lists with read_bits, works from the least significant bit or the most
 * significant one, and builds a vector ranged size-1 downto 0. An operand that is no plain number
 * makes the vector results all 'X', and an empty one makes them null.
 */
#include "rt/numeric.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "rt/report.hpp"

namespace rt::numeric {
namespace {

// Bits from the least significant up, each 0 or 1.
using bits = std::vector<std::uint8_t>;

// Weak 'L' and 'H' count as 0 and 1; a single element of another value makes the whole result
// empty. The order is mirrored, since the rightmost element is bit 0: "100" has its one at index
// 2.
std::optional<bits> read_bits(const std_logic_vector& v) {
  const auto elements = v.elements();
  bits result(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    switch (elements[elements.size() - 1 - i]) {
      case std_ulogic::zero:
      case std_ulogic::L:
        result[i] = 0;
        break;
      case std_ulogic::one:
      case std_ulogic::H:
        result[i] = 1;
        break;
      default:
        return std::nullopt;
    }
  }
  return result;
}

std_logic_vector null_vector() {
  return std_logic_vector(downto(-1, 0));
}

std_logic_vector make(std::size_t size, std_ulogic fill) {
  return std_logic_vector(downto(static_cast<int>(size) - 1, 0), fill);
}

std_logic_vector from_bits(const bits& b) {
  std_logic_vector result = make(b.size(), std_ulogic::zero);
  auto elements = result.elements();
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (b[i] != 0) elements[b.size() - 1 - i] = std_ulogic::one;
  }
  return result;
}

void warn(const char* message, source_position where) {
  write_report(report_kind::assertion, report_origin::library, message, severity::warning, where);
}

}  // namespace

natural to_natural(int value, source_position where) {
  if (value < 0) {
    // Tested before the cast, which would turn a negative value into a large unsigned one.
    check_failed(check::range,
                 std::to_string(value) + " is outside the range 0 to " +
                     std::to_string(natural_high) + " of natural",
                 where);
  }
  return static_cast<natural>(value);
}

std_logic_vector to_unsigned(natural value, std::size_t size) {
  if (size == 0) return null_vector();
  bits b(size);
  natural rest = value;
  // Stops early once nothing is left; the higher bits are already 0. For value 10 and size 3 the
  // bits are 0, 1, 0 with a rest of 1, so the result is "010" and the warning is due.
  for (std::size_t i = 0; i < size && rest != 0; ++i, rest >>= 1) {
    b[i] = static_cast<std::uint8_t>(rest & 1u);
  }
  if (rest != 0) warn("NUMERIC_STD.TO_UNSIGNED: vector truncated", source_position::current());
  return from_bits(b);
}

// Shift and add: for each set bit j of `r`, `l` is added into the result from bit j upwards. "11"
// times "11" first gives 0011, then adds 0110 to reach 1001.
std_logic_vector product(const std_logic_vector& l, const std_logic_vector& r) {
  if (l.empty() || r.empty()) return null_vector();
  const std::size_t size = l.length() + r.length();
  const auto a = read_bits(l);
  const auto b = read_bits(r);
  if (!a || !b) return make(size, std_ulogic::X);
  bits result(size);
  for (std::size_t j = 0; j < b->size(); ++j) {
    if ((*b)[j] == 0) continue;
    unsigned carry = 0;
    // Runs past the end of `l` so that the carry can travel up to the top. The product fits the
    // summed lengths, so no carry is lost there.
    for (std::size_t i = 0; i + j < size; ++i) {
      const unsigned digit = (i < a->size() ? (*a)[i] : 0u) + result[i + j] + carry;
      result[i + j] = static_cast<std::uint8_t>(digit & 1u);
      carry = digit >> 1;
    }
  }
  return from_bits(result);
}

// The shorter operand is extended with zeros, and the carry out of the top bit is dropped: "11"
// plus "01" gives "00".
std_logic_vector sum(const std_logic_vector& l, const std_logic_vector& r) {
  if (l.empty() || r.empty()) return null_vector();
  const std::size_t size = std::max(l.length(), r.length());
  const auto a = read_bits(l);
  const auto b = read_bits(r);
  if (!a || !b) return make(size, std_ulogic::X);
  bits result(size);
  unsigned carry = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned digit = (i < a->size() ? (*a)[i] : 0u) + (i < b->size() ? (*b)[i] : 0u) + carry;
    result[i] = static_cast<std::uint8_t>(digit & 1u);
    carry = digit >> 1;
  }
  return from_bits(result);
}

std_logic_vector sum(const std_logic_vector& l, natural r) {
  if (l.empty()) return null_vector();
  // `r` is first cut to the length of `l`, with the truncation warning if it does not fit.
  return sum(l, to_unsigned(r, l.length()));
}

std_logic_vector modulo(const std_logic_vector& l, natural r) {
  if (l.empty()) return null_vector();
  const auto a = read_bits(l);
  if (!a) return make(l.length(), std_ulogic::X);
  if (r == 0) {
    write_report(report_kind::assertion, report_origin::library,
                 "NUMERIC_STD.\"mod\": division by zero", severity::error,
                 source_position::current());
    // Reached when the report is switched off or its severity is below the stop level.
    return make(l.length(), std_ulogic::X);
  }
  // The remainder never exceeds `l`, so it fits in l's length.
  std::uint64_t remainder = 0;
  // Takes the bits from the top and reduces at each step, so the remainder stays below `r` however
  // long the vector is. "1101" mod 5 goes 1, 3, 1, 3.
  for (std::size_t i = a->size(); i-- > 0;) remainder = (remainder * 2 + (*a)[i]) % r;
  return to_unsigned(static_cast<natural>(remainder), l.length());
}

// An empty vector has no bits to add and gives 0 without a warning.
natural to_integer(const std_logic_vector& arg, source_position where) {
  const auto a = read_bits(arg);
  if (!a) {
    warn("NUMERIC_STD.TO_INTEGER: metavalue detected, returning 0", source_position::current());
    return 0;
  }
  std::uint64_t value = 0;
  for (std::size_t i = a->size(); i-- > 0;) {
    value = value * 2 + (*a)[i];
    // Tested after each bit, so the value cannot overflow 64 bits, while a long vector with
    // leading zeros still converts.
    if (value > natural_high) {
      check_failed(check::range,
                   "the value of a vector of " + std::to_string(arg.length()) +
                       " elements is above " + std::to_string(natural_high),
                   where);
    }
  }
  return static_cast<natural>(value);
}

}  // namespace rt::numeric
