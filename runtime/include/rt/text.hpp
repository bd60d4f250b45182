// Images of numbers and booleans, and the text line that is built, written and read whole.
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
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

// The pieces one after another, in one allocation.
std::string concat(std::initializer_list<std::string_view> pieces);

// A heap-allocated text line, null until something is written to it. Taking characters off its
// front moves a start position, so a long line is consumed in linear time; the characters stay
// where they are until the line is next written or released.
class line {
 public:
  line() = default;
  explicit line(std::string_view text) { append(text); }
  line(line&& other) noexcept { swap(other); }
  line& operator=(line&& other) noexcept {
    line(std::move(other)).swap(*this);
    return *this;
  }
  line(const line&) = delete;
  line& operator=(const line&) = delete;
  ~line() = default;

  bool is_null() const { return null_; }
  // The characters that remain; empty for a null line.
  std::string_view view() const { return {data_.get() + start_, size_ - start_}; }
  std::size_t size() const { return size_ - start_; }
  bool empty() const { return size_ == start_; }

  // Appends, allocating a null line first.
  void append(std::string_view text) {
    reserve(text.size());
    if (!text.empty()) std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  // Makes room for `n` more characters, allocating a null line first, so that appending them
  // moves nothing.
  void reserve(std::size_t n) {
    null_ = false;
    if (start_ == size_) start_ = size_ = 0;
    if (n > capacity_ - size_) grow(n);
  }
  // Takes `n` characters off the front; they must be there. Taking none does nothing, also on a
  // null line.
  void drop_front(std::size_t n) { start_ += n; }
  // Releases the line: it becomes null. A long line's storage goes, a short one's stays for the
  // next text written to it.
  void deallocate() {
    null_ = true;
    start_ = size_ = 0;
    if (capacity_ > kept_capacity) release();
  }

 private:
  static constexpr std::size_t kept_capacity = std::size_t{1} << 16;

  void grow(std::size_t n);
  void release();
  void swap(line& other) noexcept;

  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  std::size_t start_ = 0;
  bool null_ = true;
};

// Appends `text` to `l`.
void write(line& l, std::string_view text);

// Writes the line and one line feed to standard output; the line is then null.
void writeline(line& l);

// The character read: takes the first character off the front of `l`. A null or empty line is a
// run-time check failure.
char read(line& l, source_position where = source_position::current());

}  // namespace rt
