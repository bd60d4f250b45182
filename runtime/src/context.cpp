#include "rt/context.hpp"

#include <iostream>

namespace rt::detail {
namespace {

constinit context fallback(std::cout);

}  // namespace

context* active_context = &fallback;

void call_stack::grow() {
  frames_.resize(frames_.empty() ? 8 : 2 * frames_.size());
}

}  // namespace rt::detail
