#include "rt/lock.hpp"

#include <exception>

#include "rt/detail/context.hpp"
#include "rt/report.hpp"

namespace rt {

reentrant_lock::~reentrant_lock() {
  // A lock that a stop leaves held as it unwinds is no error of its own: that stop is reported.
  if (count_ == 0 || std::uncaught_exceptions() != 0) return;
  detail::context& ctx = detail::current();
  try {
    detail::record_stop(
        ctx, std::make_exception_ptr(simulation_stop(
                 "internal error: a protected object destroyed while its lock is held")));
  } catch (...) {
    // Even the message could not be made: what went wrong then is the stop.
    detail::record_stop(ctx, std::current_exception());
  }
}

void reentrant_lock::held_by_another() {
  fatal("internal error: a protected object's lock is held by another process");
}

void reentrant_lock::left_while_free() {
  fatal("internal error: a protected object's lock was left while free");
}

}  // namespace rt
