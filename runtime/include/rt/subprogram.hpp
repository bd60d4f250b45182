// Marks a call of one of the design's subprograms, so that a fatal stop inside it names it.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "rt/context.hpp"
#include "rt/source.hpp"

namespace rt {

// Runs `body` as the subprogram `name` (its full name, such as "riscv.core_defs_pkg.to_size")
// called at `where`: a fatal stop while it runs writes a back-trace line for it.
template <class Body>
decltype(auto) subprogram(std::string_view name, source_position where, Body&& body) {
  detail::call_stack& calls = detail::current().calls;
  const std::size_t depth = calls.depth();
  calls.push({name, where});
  // A frame that `body` throws through stays: the stop's lines are written after the unwinding.
  if constexpr (std::is_void_v<decltype(body())>) {
    body();
    calls.unwind_to(depth);
  } else {
    decltype(auto) result = body();
    calls.unwind_to(depth);
    return result;
  }
}

}  // namespace rt
