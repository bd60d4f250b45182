#include "stim_file_pkg.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <span>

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

// A word of '0' and '1' becomes its elements at once: each is its character less 0x2E, which
// borrows from no neighbour.
template <class Word>
bool binary_word(const char* text, rt::std_ulogic* out) {
  constexpr Word ones = static_cast<Word>(0x0101010101010101);
  Word w;
  std::memcpy(&w, text, sizeof w);
  if ((w & static_cast<Word>(0xFE * ones)) != static_cast<Word>(0x30 * ones)) return false;
  w -= static_cast<Word>(0x2E * ones);
  std::memcpy(out, &w, sizeof w);
  return true;
}

// How many of the first `count` characters binary_word() converted.
std::size_t binary_run(const char* text, std::size_t count, rt::std_ulogic* out) {
  static_assert(static_cast<int>(rt::std_ulogic::zero) == '0' - 0x2E &&
                static_cast<int>(rt::std_ulogic::one) == '1' - 0x2E);
  std::size_t n = 0;
  while (count - n >= 8 && binary_word<std::uint64_t>(text + n, out + n)) n += 8;
  if (count - n >= 4 && binary_word<std::uint32_t>(text + n, out + n)) n += 4;
  return n;
}

// Converts the field at `field`, which holds at most `limit` characters and begins with neither a
// blank nor "#", and returns its length. A plain field, one that gives the vector its elements
// from its first characters without an underscore or a report, is converted in the pass that
// finds its end; every other one is left to the reads, which report what is wrong with it.
std::size_t convert_field(const char* field, std::size_t limit, rt::std_logic_vector& value) {
  const std::span<rt::std_ulogic> elements = value.elements();
  const std::size_t count = elements.size();
  std::size_t n = 0;
  if (limit <= 2 || field[0] != '0' || (field[1] != 'x' && field[1] != 'X') ||
      ends_field[byte(field[2])]) {
    if (count <= limit) {
      n = binary_run(field, count, elements.data());
      while (n != count) {
        const std::uint8_t code = rt::detail::ulogic_from_byte[byte(field[n])];
        if (code == rt::detail::no_value) break;
        elements[n++] = static_cast<rt::std_ulogic>(code);
      }
    }
    const std::size_t length = field_end(field, n, limit);
    if (n != count) rt::read(std::string_view(field, length), value);
    return length;
  }
  const char* const text = field + 2;
  const std::size_t digits = (count + 3) / 4;
  // Leading bits of the first digit that the vector has no room for.
  const std::size_t dropped = 4 * digits - count;
  if (digits <= limit - 2) {
    while (n != digits) {
      const std::uint8_t d = rt::detail::digit_from_byte[byte(text[n])];
      // A '1' among the dropped bits is for the read to report.
      if (d == rt::detail::no_value || !rt::detail::store_digit(elements, n, d, dropped)) break;
      ++n;
    }
  }
  const std::size_t length = field_end(field, 2 + n, limit);
  if (n != digits) rt::hread(std::string_view(text, length - 2), value);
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
