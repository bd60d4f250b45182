#include "stim_file_pkg.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>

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

void skip_blanks(rt::line& l) {
  const std::string_view text = l.view();
  std::size_t n = 0;
  while (n < text.size() && is_blank(text[n])) ++n;
  l.drop_front(n);
}

}  // namespace

const rt::package package{"work.stim_file_pkg", depends_on, nullptr};

file_reader_t::~file_reader_t() {
  if (is_open_) text_file_.close();
  cur_line_.deallocate();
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
    cur_line_.deallocate();
    while (!found && !text_file_.endfile()) {
      text_file_.readline(cur_line_);
      skip_blanks(cur_line_);
      if (!cur_line_.empty() && cur_line_.view().front() != '#') {
        found = true;
      } else {
        cur_line_.deallocate();
      }
    }
  });
}

void file_reader_t::get_field(rt::std_logic_vector& field_value, rt::source_position where) {
  rt::subprogram("work.stim_file_pkg.file_reader_t.get_field", where, [&] {
    std::lock_guard guard(lock_);
    const std::string_view text = cur_line_.view();
    std::size_t start = 0;
    while (start < text.size() && is_blank(text[start])) ++start;
    if (start < text.size() && text[start] == '#') {
      cur_line_.deallocate();
      field_value.fill(rt::std_ulogic::zero);
      return;
    }
    const std::size_t limit = std::min(text.size() - start, max_field_length);
    std::size_t length = 0;
    while (length < limit && !ends_field[static_cast<unsigned char>(text[start + length])])
      ++length;
    // The field's characters stay in place once they have left the line.
    cur_line_.drop_front(start + length);
    const std::string_view field = text.substr(start, length);
    // A read writes every element, with the field's value or all 'U'.
    if (field.empty()) {
      field_value.fill(rt::std_ulogic::zero);
    } else if (field.size() > 2 && field[0] == '0' && (field[1] == 'x' || field[1] == 'X')) {
      rt::hread(field.substr(2), field_value);
    } else {
      rt::read(field, field_value);
    }
  });
}

void file_reader_t::close_file(rt::source_position where) {
  rt::subprogram("work.stim_file_pkg.file_reader_t.close_file", where, [&] {
    std::lock_guard guard(lock_);
    if (!is_open_) return;
    cur_line_.deallocate();
    text_file_.close();
    is_open_ = false;
  });
}

}  // namespace work::stim_file_pkg
