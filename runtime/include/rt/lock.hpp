// The re-entrant lock that each method of a protected object holds for its whole length.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rt/detail/context.hpp"

namespace rt {

// The lock of one protected object. The process that holds it may enter it again; it is free once
// every entry has been left. One thread runs every process and no method of a protected object
// waits, so another process finding it held is an internal error of the runtime.
class reentrant_lock {
 public:
  reentrant_lock() = default;
  reentrant_lock(const reentrant_lock&) = delete;
  reentrant_lock& operator=(const reentrant_lock&) = delete;
  // Destroying a held lock is an internal error too. A destructor cannot throw, so the stop is
  // only recorded, and the run ends once the running process suspends.
  ~reentrant_lock();

  void lock() {
    const std::uintptr_t me = detail::current().process_id;
    if (count_ != 0 && holder_ != me) [[unlikely]]
      held_by_another();
    holder_ = me;
    ++count_;
  }
  void unlock() {
    if (count_ == 0) [[unlikely]]
      left_while_free();
    --count_;
  }

  bool held() const { return count_ != 0; }
  std::size_t count() const { return count_; }

 private:
  [[noreturn]] static void held_by_another();
  [[noreturn]] static void left_while_free();

  std::uintptr_t holder_ = 0;
  std::size_t count_ = 0;
};

}  // namespace rt
