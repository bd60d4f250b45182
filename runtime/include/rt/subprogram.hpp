// Marks a call of one of the design's subprograms, so that a fatal stop inside it names it.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include "rt/detail/context.hpp"
#include "rt/source.hpp"

namespace rt {

// Runs `body` as the subprogram `name` (its full name, such as "riscv.core_defs_pkg.to_size")
// called at `where`: a fatal stop while it runs writes a back-trace line for it. Nothing may
// leave a subprogram by an exception, so whatever does, an allocation failure among them, is a
// stop raised here.
template <class Body>
decltype(auto) subprogram(std::string_view name, source_position where, Body&& body) {
  detail::context& ctx = detail::current();
  const detail::call_stack::frame_guard frame(ctx.calls, {name, where});
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    detail::record_stop(ctx, std::current_exception());
    throw;
  }
}

}  // namespace rt
