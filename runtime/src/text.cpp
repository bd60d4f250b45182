#include "rt/text.hpp"

#include <algorithm>
#include <utility>

#include "rt/detail/context.hpp"
#include "rt/report.hpp"

namespace rt {
namespace {

void write_output_line(std::string_view text) {
  detail::current().out->write_parts({text, "\n"});
}

}  // namespace

std::string image(int value) {
  return std::to_string(value);
}
std::string image(long value) {
  return std::to_string(value);
}
std::string image(long long value) {
  return std::to_string(value);
}
std::string image(bool value) {
  return value ? "true" : "false";
}

std::string concat(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string text(size, ' ');
  auto end = text.begin();
  for (const std::string_view piece : pieces) end = std::copy(piece.begin(), piece.end(), end);
  return text;
}

// Takes the larger of the exact need and twice the old capacity, so that many small appends cost
// few copies: with 10 characters held in 16 and 30 more to come, 40 wins over 32.
void line::grow(std::size_t n) {
  const std::size_t needed = size_ + n;
  const std::size_t capacity = std::max(needed, 2 * capacity_);
  auto data = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

void line::release() {
  data_.reset();
  capacity_ = 0;
}

void line::swap(line& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(capacity_, other.capacity_);
  std::swap(size_, other.size_);
  std::swap(start_, other.start_);
  std::swap(null_, other.null_);
}

void write(line& l, std::string_view text) {
  l.append(text);
}

void writeline(line& l) {
  write_output_line(l.view());
  l.deallocate();
}

char read(line& l, source_position where) {
  // Null is tested before empty so that each gets its own kind of check failure.
  if (l.is_null()) check_failed(check::null_access, "a character read from a null line", where);
  if (l.empty()) check_failed(check::index, "a character read from an empty line", where);
  const char c = l.view().front();
  l.drop_front(1);
  return c;
}

}  // namespace rt
