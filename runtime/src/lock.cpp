#include "rt/lock.hpp"

#include <exception>

#include "rt/context.hpp"
#include "rt/report.hpp"

namespace rt {

reentrant_lock::~reentrant_lock() noexcept(false) {
  if (count_ != 0 && std::uncaught_exceptions() == 0)
    fatal("internal error: a protected object destroyed while its lock is held");
}

void reentrant_lock::lock() {
  const std::uintptr_t me = detail::current().process_id;
  if (count_ != 0 && holder_ != me)
    fatal("internal error: a protected object's lock is held by another process");
  holder_ = me;
  ++count_;
}

void reentrant_lock::unlock() {
  if (count_ == 0) fatal("internal error: a protected object's lock was left while free");
  --count_;
}

}  // namespace rt
