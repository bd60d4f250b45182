#include "rt/lock.hpp"

#include <exception>

#include "rt/kernel.hpp"
#include "rt/report.hpp"

namespace rt {

reentrant_lock::~reentrant_lock() noexcept(false) {
  if (count_ != 0 && std::uncaught_exceptions() == 0)
    fatal("internal error: a protected object was destroyed while its lock was held");
}

void reentrant_lock::lock() {
  const std::uintptr_t me = current_simulation().current_process_id();
  if (count_ != 0 && holder_ != me)
    fatal("internal error: the lock of a protected object is held by another process");
  holder_ = me;
  ++count_;
}

void reentrant_lock::unlock() {
  if (count_ == 0 || holder_ != current_simulation().current_process_id())
    fatal("internal error: the lock of a protected object was left by a process not holding it");
  --count_;
}

}  // namespace rt
