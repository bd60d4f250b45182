// The stack of the design's running subprograms that the back-trace lines of a stop name.
#pragma once

#include <algorithm>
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

// Outermost first. Pushing, popping and saving touch no allocation once the stack is as deep as
// it gets, so that even a stop for want of memory keeps its back-trace.
class call_stack {
 public:
  // A subprogram's frame for as long as the guard lives: it leaves on every path out.
  class frame_guard {
   public:
    frame_guard(call_stack& calls, const call_frame& frame) : calls_(calls), depth_(calls.depth_) {
      calls.push(frame);
    }
    frame_guard(const frame_guard&) = delete;
    frame_guard& operator=(const frame_guard&) = delete;
    ~frame_guard() { calls_.depth_ = depth_; }

   private:
    call_stack& calls_;
    std::size_t depth_;
  };

  // Room for `depth` frames, made before a run so that its first calls allocate nothing.
  void reserve(std::size_t depth) {
    if (frames_.size() < depth) grow(depth);
  }
  std::size_t depth() const noexcept { return depth_; }
  void push(const call_frame& frame) {
    if (depth_ == frames_.size()) grow(2 * depth_);
    frames_[depth_++] = frame;
  }

  // Keeps a copy of the running frames, those of a stop as it is raised.
  void save() noexcept {
    std::copy_n(frames_.begin(), depth_, saved_.begin());
    saved_depth_ = depth_;
  }
  std::span<const call_frame> saved() const noexcept { return {saved_.data(), saved_depth_}; }

 private:
  void grow(std::size_t size);
  std::vector<call_frame> frames_;
  // Never smaller than frames_, so that save() has room.
  std::vector<call_frame> saved_;
  std::size_t depth_ = 0;
  std::size_t saved_depth_ = 0;
};

}  // namespace rt::detail
