// Everything that writes to a std::ostream, kept apart so that programs link none of it.
#include <ostream>

#include "rt/detail/output.hpp"
#include "rt/program.hpp"
#include "rt/simulation.hpp"

namespace rt {

void detail::stream_output::write(std::string_view bytes) {
  stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

simulation::simulation(std::ostream& out, options opts)
    : stream_(std::in_place, out),
      ctx_(*stream_, opts),
      out_(&*stream_),
      previous_(detail::active_context) {
  enter();
}

int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
        const design& d) {
  detail::stream_output out_sink(out);
  detail::stream_output err_sink(err);
  return run(args, out_sink, err_sink, d);
}

}  // namespace rt
