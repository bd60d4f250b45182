#include "rt/context.hpp"

#include <unistd.h>

namespace rt::detail {
namespace {

// Unbuffered: nothing is left to flush whenever the program ends.
constinit fd_output standard_output(STDOUT_FILENO);
constinit context fallback(standard_output);

}  // namespace

context* active_context = &fallback;

void call_stack::grow() {
  frames_.resize(frames_.empty() ? 8 : 2 * frames_.size());
}

}  // namespace rt::detail
