// Where a run's output goes: a sink of bytes, which a simulation and a program run write to.
#pragma once

#include <initializer_list>
#include <string_view>

namespace rt {

// Bytes in the order written; a line is written in as many pieces as it takes. A sink of one's
// own derives from it; the runtime's own write to a file descriptor or to a stream.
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

}  // namespace rt
