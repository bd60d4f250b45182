#include "rt/detail/context.hpp"
#include "rt/detail/output.hpp"

#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace rt::detail {
namespace {

// Unbuffered: nothing is left to flush whenever the program ends.
constinit fd_output standard_output(STDOUT_FILENO);
constinit context fallback(standard_output);

class discard_output final : public output {
 public:
  constexpr discard_output() = default;
  void write(std::string_view) noexcept override {}
};
constinit discard_output discard;

}  // namespace

context* active_context = &fallback;

void call_stack::grow(std::size_t size) {
  size = std::max<std::size_t>(size, 8);
  // The copy first: if the stack cannot grow after it, the copy still has room.
  saved_.resize(size);
  frames_.resize(size);
}

void record_stop(context& ctx, std::exception_ptr error) noexcept {
  if (ctx.stop == nullptr || ctx.stop->error) return;
  ctx.stop->error = std::move(error);
  ctx.stop->process_id = ctx.process_id;
  ctx.calls.save();
  ctx.out = &discard;
}

}  // namespace rt::detail
