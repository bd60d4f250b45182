#include "rt/logic_read.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "rt/report.hpp"

namespace rt {
namespace {

constexpr bool is_leading_blank(unsigned char c) {
  return c == ' ' || c == '\t' || c == 0xA0;
}

std::size_t skip_leading_blanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_leading_blank(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// How one of the two reads words its reports.
struct read_form {
  std::string_view prefix;
  // The report of a character that is neither an item nor an underscore, around the character.
  std::string_view bad_before;
  std::string_view bad_after;
  report_kind bad_kind;
};

constexpr read_form logic_form{"STD_LOGIC_1164.READ(STD_ULOGIC_VECTOR) ", "Error: Character '",
                               "' read, expected STD_ULOGIC literal.", report_kind::report};
constexpr read_form hex_form{"STD_LOGIC_1164.HREAD ", "Error: Read a '",
                             "', expected a Hex character (0-F).", report_kind::assertion};

void fail(std::span<std_ulogic> elements, report_kind kind, std::string_view prefix,
          std::string_view what) {
  std::fill(elements.begin(), elements.end(), std_ulogic::U);
  std::string message(prefix);
  message.append(what);
  write_report(kind, report_origin::library, message, severity::error, source_position::current());
}

// The report of the first byte at which a text stops being well-formed, after `items` items.
[[gnu::cold]] void fail_at(std::span<std_ulogic> elements, const read_form& form, char c,
                           std::size_t items, bool after_underscore) {
  if (c != '_') {
    std::string what(form.bad_before);
    what += c;
    what.append(form.bad_after);
    fail(elements, form.bad_kind, form.prefix, what);
  } else if (items == 0) {
    fail(elements, report_kind::report, form.prefix, "String begins with an \"_\"");
  } else if (after_underscore) {
    fail(elements, report_kind::report, form.prefix,
         "Two underscores detected in input string \"__\"");
  }
}

struct scanned {
  std::size_t taken;
  bool complete;
};

// The scanning both reads share: after the leading blanks, `count` items, each a byte to which
// `codes` gives a value, single underscores allowed between them; `store(n, code)` takes the
// n-th. A malformed text is reported and leaves `elements` all 'U'.
template <class Store>
scanned scan_items(std::string_view text, std::size_t count,
                   const std::array<std::uint8_t, 256>& codes, const read_form& form,
                   std::span<std_ulogic> elements, Store store) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin + skip_leading_blanks(text);
  const auto taken = [&] { return static_cast<std::size_t>(p - begin); };
  // Up to the first byte that is no item, the items need no look for underscores or the end.
  const std::size_t plain = std::min(count, static_cast<std::size_t>(end - p));
  std::size_t n = 0;
  while (n != plain) {
    const std::uint8_t code = codes[static_cast<unsigned char>(p[n])];
    if (code == detail::no_value) break;
    store(n++, code);
  }
  p += n;
  bool after_underscore = false;
  while (n != count) {
    if (p == end) {
      fail(elements, report_kind::report, form.prefix, "End of string encountered");
      return {taken(), false};
    }
    const char c = *p++;
    const std::uint8_t code = codes[static_cast<unsigned char>(c)];
    if (code != detail::no_value) [[likely]] {
      store(n++, code);
      after_underscore = false;
    } else if (c != '_' || n == 0 || after_underscore) {
      fail_at(elements, form, c, n, after_underscore);
      return {taken(), false};
    } else {
      after_underscore = true;
    }
  }
  return {taken(), true};
}

}  // namespace

std::size_t read(std::string_view text, std_logic_vector& value) {
  const std::span<std_ulogic> elements = value.elements();
  return scan_items(
             text, elements.size(), detail::ulogic_from_byte, logic_form, elements,
             [&](std::size_t n, std::uint8_t code) { elements[n] = static_cast<std_ulogic>(code); })
      .taken;
}

std::size_t hread(std::string_view text, std_logic_vector& value) {
  const std::span<std_ulogic> elements = value.elements();
  const std::size_t digits = (elements.size() + 3) / 4;
  // Leading bits of the first digit that the vector has no room for.
  const std::size_t dropped = 4 * digits - elements.size();
  bool truncated = false;
  const scanned s = scan_items(text, digits, detail::digit_from_byte, hex_form, elements,
                               [&](std::size_t n, std::uint8_t d) {
                                 if (!detail::store_digit(elements, n, d, dropped))
                                   truncated = true;
                               });
  if (s.complete && truncated)
    fail(elements, report_kind::report, hex_form.prefix, "Vector truncated");
  return s.taken;
}

void read(line& l, std_logic_vector& value) {
  l.drop_front(read(l.view(), value));
}

void hread(line& l, std_logic_vector& value) {
  l.drop_front(hread(l.view(), value));
}

}  // namespace rt
