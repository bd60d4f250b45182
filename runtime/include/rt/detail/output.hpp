// The runtime's own small sinks, so that a program never sets up iostreams and the locale, and
// the decimal pieces of the lines they take.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

#include "rt/output.hpp"

namespace rt::detail {

// A file descriptor, written with write(2). The buffer is flushed when full and by flush(); an
// empty one writes each piece at once. After a failed write the rest is dropped.
class fd_output final : public output {
 public:
  constexpr explicit fd_output(int fd, std::span<char> buffer = {}) noexcept
      : fd_(fd), buffer_(buffer) {}

  void write(std::string_view bytes) noexcept override;
  // Writes what is held; false if any write so far has failed.
  bool flush() noexcept;

 private:
  void write_all(std::string_view bytes) noexcept;

  int fd_;
  std::span<char> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

// A stream, written through at once, so that whoever holds it can read it while a run goes on.
// Defined in a source of its own: a program that never uses it links no stream code.
class stream_output final : public output {
 public:
  explicit stream_output(std::ostream& stream) noexcept : stream_(&stream) {}
  void write(std::string_view bytes) override;

 private:
  std::ostream* stream_;
};

// The decimal digits of a number, for the pieces of a line.
class decimal {
 public:
  explicit decimal(std::uint_least64_t value) noexcept
      : size_(static_cast<std::size_t>(
            std::to_chars(digits_.data(), digits_.data() + digits_.size(), value).ptr -
            digits_.data())) {}
  std::string_view view() const noexcept { return {digits_.data(), size_}; }

 private:
  std::array<char, 20> digits_{};
  std::size_t size_;
};

}  // namespace rt::detail
