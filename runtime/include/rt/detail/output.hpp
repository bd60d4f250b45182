// Where a run's output goes: the runtime's own small sinks, so that a program never sets up
// iostreams and the locale.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string_view>

namespace rt::detail {

// Bytes in the order written; a line is written in as many pieces as it takes.
class output {
 public:
  virtual void write(std::string_view bytes) = 0;
  void write_parts(std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) write(part);
  }

 protected:
  constexpr output() = default;
  output(const output&) = default;
  output& operator=(const output&) = default;
  // Trivial, as sinks are never deleted through this type: a sink costs nothing to destroy, at
  // exit or in a simulation that holds none on a stream.
  ~output() = default;
};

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
