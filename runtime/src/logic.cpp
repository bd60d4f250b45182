/*
 * Stores logic vectors as a flat array running left to right along a declared index range, and
 * checks each literal, index, slice and assignment against that range. The range turns an index
 * into an array position, so the rest of the code never depends on direction. A mismatch goes to
 * check_failed, which throws and so leaves the target vector unchanged.
 */
#include "rt/logic.hpp"

#include <algorithm>

#include "rt/report.hpp"

namespace rt {
namespace {

// The first character becomes the leftmost element. A bad character throws, so the elements
// gathered so far are simply dropped.
std::vector<std_ulogic> parse_literal(std::string_view literal, source_position where) {
  std::vector<std_ulogic> elements;
  elements.reserve(literal.size());
  for (const char c : literal) {
    const auto v = to_ulogic(c);
    if (!v) {
      check_failed(check::range, std::string("character '") + c + "' is no logic value", where);
    }
    elements.push_back(*v);
  }
  return elements;
}

}  // namespace

std::string image(std_ulogic v) {
  return std::string(1, to_char(v));
}

std::string image(const index_range& r) {
  return std::to_string(r.left) + (r.dir == direction::to ? " to " : " downto ") +
         std::to_string(r.right());
}

std_logic_vector::std_logic_vector(index_range range, std_ulogic fill)
    : range_(range), elements_(range.length, fill) {}

std_logic_vector::std_logic_vector(index_range range, std::string_view literal,
                                   source_position where)
    : range_(range) {
  // Checked before parsing, because elements_ must hold exactly range_.length entries for
  // positions to stay in bounds.
  if (literal.size() != range.length) {
    check_failed(check::length,
                 "a literal of " + std::to_string(literal.size()) + " elements for the range " +
                     image(range),
                 where);
  }
  elements_ = parse_literal(literal, where);
}

// The first character gets index 0, so "1010" runs 0 to 3.
std_logic_vector::std_logic_vector(std::string_view literal, source_position where)
    : range_{0, direction::to, literal.size()}, elements_(parse_literal(literal, where)) {}

std_ulogic& std_logic_vector::operator()(int index, source_position where) {
  if (!range_.contains(index)) {
    check_failed(check::index, "index " + std::to_string(index) + " is outside " + image(range_),
                 where);
  }
  return elements_[range_.position(index)];
}

std_ulogic std_logic_vector::operator()(int index, source_position where) const {
  // Dropping const is sound here: the other overload only looks the element up, and the result is
  // copied out.
  return const_cast<std_logic_vector&>(*this)(index, where);
}

std_logic_vector std_logic_vector::slice(int from, direction dir, int to,
                                         source_position where) const {
  const index_range wanted = dir == direction::to ? rt::to(from, to) : rt::downto(from, to);
  // A null slice must still run the prefix's way.
  if (dir != range_.dir) {
    check_failed(check::direction,
                 "the slice " + image(wanted) + " runs against its prefix " + image(range_), where);
  }
  // A null slice leaves before the bounds test, so its bounds may lie outside the prefix.
  if (wanted.length == 0) return std_logic_vector(wanted);
  if (!range_.contains(wanted.left) || !range_.contains(wanted.right())) {
    check_failed(check::index, "the slice " + image(wanted) + " is outside " + image(range_),
                 where);
  }
  std_logic_vector result(wanted);
  // For a prefix of 7 downto 0, the slice 5 downto 2 starts at position 2 and copies four
  // elements. The result keeps the bounds 5 downto 2 and is not renumbered.
  const auto start = elements_.begin() + static_cast<std::ptrdiff_t>(range_.position(from));
  std::copy_n(start, wanted.length, result.elements_.begin());
  return result;
}

// Elements are matched by position from the left, not by index, and the target keeps its own
// range: a source of 3 downto 0 may fill a target of 0 to 3.
void std_logic_vector::assign(const std_logic_vector& source, source_position where) {
  if (source.length() != length()) {
    check_failed(check::length,
                 "a vector of " + std::to_string(source.length()) +
                     " elements assigned to one of " + std::to_string(length()) + " (" +
                     image(range_) + ")",
                 where);
  }
  std::copy(source.elements_.begin(), source.elements_.end(), elements_.begin());
}

void std_logic_vector::fill(std_ulogic v) {
  std::fill(elements_.begin(), elements_.end(), v);
}

std::string image(const std_logic_vector& v) {
  std::string text(v.length(), ' ');
  std::transform(v.elements().begin(), v.elements().end(), text.begin(), to_char);
  return text;
}

}  // namespace rt
