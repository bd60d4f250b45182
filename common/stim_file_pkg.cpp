#include "stim_file_pkg.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string_view>

#include "rt/logic_read.hpp"
#include "rt/subprogram.hpp"

namespace work::stim_file_pkg {
namespace {
const rt::package* const depends_on[] = {&rt::textio_package, &rt::std_logic_1164_package};

constexpr std::size_t max_field_length = 64;

constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The characters that end a field: the blanks and "#".
constexpr std::array<bool, 256> ends_field = [] {
  std::array<bool, 256> table{};
  table[' '] = table['\t'] = table['#'] = true;
  return table;
}();

constexpr std::size_t byte(char c) {
  return static_cast<unsigned char>(c);
}

// Where the field goes on to, from `from` (the characters before it belong to it) up to `limit`.
std::size_t field_end(const char* field, std::size_t from, std::size_t limit) {
  while (from < limit && !ends_field[byte(field[from])]) ++from;
  return from;
}

// Converts the field at `field`, which holds at most `limit` characters and begins with neither a
// blank nor "#", and returns its length. A plain field, one that gives the vector its elements
// from its first characters without an underscore or a report, is converted by the quick read,
// and the search for its end goes on from there; every other one is left to the reads, which
// report what is wrong with it. The quick read stops at a blank or "#", which are neither element
// characters nor digits, so it takes nothing beyond the field.
std::size_t convert_field(const char* field, std::size_t limit, rt::std_logic_vector& value) {
  if (limit <= 2 || field[0] != '0' || (field[1] != 'x' && field[1] != 'X') ||
      ends_field[byte(field[2])]) {
    const std::optional<std::size_t> taken = rt::try_read(std::string_view(field, limit), value);
    const std::size_t length = field_end(field, taken.value_or(0), limit);
    if (!taken) rt::read(std::string_view(field, length), value);
    return length;
  }
  const char* const text = field + 2;
  const std::optional<std::size_t> taken = rt::try_hread(std::string_view(text, limit - 2), value);
  const std::size_t length = field_end(field, 2 + taken.value_or(0), limit);
  if (!taken) rt::hread(std::string_view(text, length - 2), value);
  return length;
}

}  // namespace

const rt::package package{"work.stim_file_pkg", depends_on, nullptr};

file_reader_t::~file_reader_t() {
  if (is_open_) text_file_.close();
  line_.deallocate();
}

void file_reader_t::open_file(std::string_view file_name, rt::source_position where) {
  rt::subprogram("work.stim_file_pkg.file_reader_t.open_file", where, [&] {
    std::lock_guard guard(lock_);
    if (is_open_) return;
    text_file_.open(file_name);
    is_open_ = true;
  });
}

void file_reader_t::next_line(bool& found, rt::source_position where) {
  rt::subprogram("work.stim_file_pkg.file_reader_t.next_line", where, [&] {
    std::lock_guard guard(lock_);
    found = false;
    if (!is_open_) return;
    cur_line_ = {};
    line_.deallocate();
    std::string_view text;
    while (text_file_.next_line(text, line_)) {
      std::size_t start = 0;
      while (start < text.size() && is_blank(text[start])) ++start;
      if (start < text.size() && text[start] != '#') {
        cur_line_ = text.substr(start);
        found = true;
        return;
      }
      line_.deallocate();
    }
  });
}

void file_reader_t::get_field(rt::std_logic_vector& field_value, rt::source_position where) {
  rt::subprogram("work.stim_file_pkg.file_reader_t.get_field", where, [&] {
    std::lock_guard guard(lock_);
    const std::string_view text = cur_line_;
    std::size_t start = 0;
    while (start < text.size() && is_blank(text[start])) ++start;
    if (start == text.size() || text[start] == '#') {
      // A trailing comment drops the line; blanks alone leave it empty.
      cur_line_ = {};
      if (start != text.size()) line_.deallocate();
      field_value.fill(rt::std_ulogic::zero);
      return;
    }
    const std::size_t limit = std::min(text.size() - start, max_field_length);
    cur_line_ = text.substr(start + convert_field(text.data() + start, limit, field_value));
  });
}

void file_reader_t::close_file(rt::source_position where) {
  rt::subprogram("work.stim_file_pkg.file_reader_t.close_file", where, [&] {
    std::lock_guard guard(lock_);
    if (!is_open_) return;
    cur_line_ = {};
    line_.deallocate();
    text_file_.close();
    is_open_ = false;
  });
}

}  // namespace work::stim_file_pkg
