// Nine-valued logic: its values, index ranges and the vectors of logic values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/source.hpp"

namespace rt {

// The nine logic values, in their standard order.
enum class std_ulogic : std::uint8_t { U, X, zero, one, Z, W, L, H, dont_care };

inline constexpr std::size_t std_ulogic_count = 9;

namespace detail {
inline constexpr std::array<char, std_ulogic_count> ulogic_chars{'U', 'X', '0', '1', 'Z',
                                                                 'W', 'L', 'H', '-'};
// What every byte table of the runtime holds for a byte that stands for nothing.
inline constexpr std::uint8_t no_value = 0xFF;
// Byte -> the logic value it is written as.
inline constexpr std::array<std::uint8_t, 256> ulogic_from_byte = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(no_value);
  for (std::size_t v = 0; v < std_ulogic_count; ++v)
    table[static_cast<unsigned char>(ulogic_chars[v])] = static_cast<std::uint8_t>(v);
  return table;
}();
}  // namespace detail

constexpr char to_char(std_ulogic v) {
  return detail::ulogic_chars[static_cast<std::size_t>(v)];
}

// The value written as `c` ('U', 'X', '0', '1', 'Z', 'W', 'L', 'H', '-'), upper case only.
constexpr std::optional<std_ulogic> to_ulogic(char c) {
  const auto code = detail::ulogic_from_byte[static_cast<unsigned char>(c)];
  if (code == detail::no_value) return std::nullopt;
  return static_cast<std_ulogic>(code);
}

std::string image(std_ulogic v);

enum class direction : std::uint8_t { to, downto };

// An index range: its left bound, its direction and how many indices it holds (0 for a null
// range).
struct index_range {
  int left = 0;
  direction dir = direction::to;
  std::size_t length = 0;

  constexpr int right() const {
    const auto span = static_cast<std::int64_t>(length) - 1;
    return static_cast<int>(dir == direction::to ? left + span : left - span);
  }
  constexpr bool contains(int index) const {
    const auto offset =
        dir == direction::to ? std::int64_t{index} - left : std::int64_t{left} - index;
    return offset >= 0 && offset < static_cast<std::int64_t>(length);
  }
  // Position counted from the left of an index that contains() accepts.
  constexpr std::size_t position(int index) const {
    return static_cast<std::size_t>(dir == direction::to ? std::int64_t{index} - left
                                                         : std::int64_t{left} - index);
  }
  friend constexpr bool operator==(const index_range&, const index_range&) = default;
};

// "L to R" or "L downto R"; a null range reads the same way with its bounds.
std::string image(const index_range& r);

constexpr index_range to(int left, int right) {
  return {left, direction::to,
          right >= left ? static_cast<std::size_t>(std::int64_t{right} - left + 1) : 0};
}
constexpr index_range downto(int left, int right) {
  return {left, direction::downto,
          left >= right ? static_cast<std::size_t>(std::int64_t{left} - right + 1) : 0};
}

// A vector of logic values with an index range. Copying copies the range; assign() is the
// assignment by position into an existing range.
class std_logic_vector {
 public:
  std_logic_vector() = default;
  explicit std_logic_vector(index_range range, std_ulogic fill = std_ulogic::U);
  // A literal, leftmost element first, into `range`; the lengths must agree.
  std_logic_vector(index_range range, std::string_view literal,
                   source_position where = source_position::current());
  // A literal with its natural range 0 to length - 1.
  explicit std_logic_vector(std::string_view literal,
                            source_position where = source_position::current());

  const index_range& range() const { return range_; }
  std::size_t length() const { return range_.length; }
  int left() const { return range_.left; }
  int right() const { return range_.right(); }
  direction dir() const { return range_.dir; }
  bool empty() const { return range_.length == 0; }

  // Element by index, checked against the range.
  std_ulogic& operator()(int index, source_position where = source_position::current());
  std_ulogic operator()(int index, source_position where = source_position::current()) const;

  // Elements by position from the left, unchecked.
  std::span<std_ulogic> elements() { return elements_; }
  std::span<const std_ulogic> elements() const { return elements_; }

  // The slice `from` `dir` `to`, which must run the same way as this vector and lie within it
  // unless it is null.
  std_logic_vector slice(int from, direction dir, int to,
                         source_position where = source_position::current()) const;

  // Assignment by position: the lengths must agree; this vector keeps its range.
  void assign(const std_logic_vector& source, source_position where = source_position::current());
  void fill(std_ulogic v);

  friend bool operator==(const std_logic_vector& a, const std_logic_vector& b) {
    return a.elements_ == b.elements_;
  }

 private:
  index_range range_{0, direction::to, 0};
  std::vector<std_ulogic> elements_;
};

// One character per element, leftmost first.
std::string image(const std_logic_vector& v);

}  // namespace rt
