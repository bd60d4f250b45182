// Images of numbers and booleans, and the text line that is built, written and read whole.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "rt/source.hpp"

namespace rt {

// The decimal image: "-" before a negative number, no filler.
std::string image(int value);
std::string image(long value);
std::string image(long long value);
// "true" or "false".
std::string image(bool value);

// A heap-allocated text line, null until something is written to it. Taking characters off its
// front moves a start position, so a long line is consumed in linear time.
class line {
 public:
  line() = default;
  explicit line(std::string_view text);

  bool is_null() const { return !data_; }
  // The characters that remain; empty for a null line.
  std::string_view view() const;
  std::size_t size() const { return view().size(); }
  bool empty() const { return view().empty(); }

  // Appends, allocating a null line first.
  void append(std::string_view text);
  // Makes room for `n` more characters, allocating a null line first, so that appending them
  // moves nothing.
  void reserve(std::size_t n);
  // Takes `n` characters off the front; they must be there. Taking none does nothing, also on a
  // null line.
  void drop_front(std::size_t n);
  // Releases the line: it becomes null.
  void deallocate() { data_.reset(); }

 private:
  struct storage {
    std::string text;
    std::size_t start = 0;
  };
  std::unique_ptr<storage> data_;
};

// Appends `text` to `l`.
void write(line& l, std::string_view text);

// Writes the line and one line feed to standard output; the line is then null.
void writeline(line& l);

// The character read: takes the first character off the front of `l`. A null or empty line is a
// run-time check failure.
char read(line& l, source_position where = source_position::current());

}  // namespace rt
