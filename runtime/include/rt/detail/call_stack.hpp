// The stack of the design's running subprograms that the back-trace lines of a stop name.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "rt/source.hpp"

namespace rt::detail {

// One running subprogram: its full name, such as "riscv.core_defs_pkg.to_size", and its call.
struct call_frame {
  std::string_view name;
  source_position where;
};

// Outermost first. Pushing and popping touch no allocation once the stack is as deep as it gets.
class call_stack {
 public:
  std::size_t depth() const noexcept { return depth_; }
  void push(const call_frame& frame) {
    if (depth_ == frames_.size()) grow();
    frames_[depth_++] = frame;
  }
  void unwind_to(std::size_t depth) noexcept { depth_ = depth; }
  std::span<const call_frame> frames() const noexcept { return {frames_.data(), depth_}; }

 private:
  void grow();
  std::vector<call_frame> frames_;
  std::size_t depth_ = 0;
};

}  // namespace rt::detail
