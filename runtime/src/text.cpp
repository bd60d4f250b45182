#include "rt/text.hpp"

#include <ostream>

#include "rt/context.hpp"
#include "rt/report.hpp"

namespace rt {
namespace {

void write_output_line(std::string_view text) {
  std::ostream& out = *detail::current().out;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.put('\n');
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

line::line(std::string_view text) : data_(std::make_unique<storage>(storage{std::string(text)})) {}

std::string_view line::view() const {
  if (!data_) return {};
  return std::string_view(data_->text).substr(data_->start);
}

void line::append(std::string_view text) {
  if (!data_) data_ = std::make_unique<storage>();
  data_->text.append(text);
}

void line::reserve(std::size_t n) {
  if (!data_) data_ = std::make_unique<storage>();
  data_->text.reserve(data_->text.size() + n);
}

void line::drop_front(std::size_t n) {
  if (n == 0) return;
  data_->start += n;
  // Keep the buffer from holding a long consumed prefix once most of it is gone.
  if (data_->start == data_->text.size()) {
    data_->text.clear();
    data_->start = 0;
  }
}

void write(line& l, std::string_view text) {
  l.append(text);
}

void writeline(line& l) {
  write_output_line(l.view());
  l.deallocate();
}

char read(line& l, source_position where) {
  if (l.is_null()) check_failed(check::null_access, "a character read from a null line", where);
  if (l.empty()) check_failed(check::index, "a character read from an empty line", where);
  const char c = l.view().front();
  l.drop_front(1);
  return c;
}

}  // namespace rt
