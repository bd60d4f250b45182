#include "rt/simulation.hpp"

#include <limits>
#include <utility>

#include "rt/report.hpp"

namespace rt {

void detail::process_promise::unhandled_exception() noexcept {
  detail::record_stop(owner->ctx_, std::current_exception());
}

simulation::simulation(output& out, options opts)
    : ctx_(out, opts), out_(&out), previous_(detail::active_context) {
  enter();
}

void simulation::enter() {
  // Room for the handful of packages that a design names: set-up never grows it.
  set_up_.reserve(8);
  // As deep as the design's calls go, mostly: a stop for want of memory still has its frames.
  ctx_.calls.reserve(8);
  ctx_.stop = &stop_;
  detail::active_context = &ctx_;
}

simulation::~simulation() {
  // Frames go before the records that own them are gone; nothing may resume them later.
  earliest_ = {};
  while (!queue_.empty()) queue_.pop();
  processes_.clear();
  detail::active_context = previous_;
}

namespace {

// A plain loop: the library's find is unrolled fourfold, code that each run loads for a handful
// of names.
bool contains(const std::vector<std::string_view>& names, std::string_view name) {
  for (const std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

}  // namespace

void simulation::set_up(std::span<const package* const> packages) {
  for (const package* p : packages) {
    if (contains(set_up_, p->name)) continue;
    set_up(p->depends_on);
    if (p->set_up) p->set_up();
    set_up_.push_back(p->name);
  }
}

void simulation::spawn(std::string path, process p) {
  const auto h = p.handle();
  h.promise().owner = this;
  if (processes_.size() + 1 >= (std::size_t{1} << process_bits))
    fatal("internal error: too many processes");
  processes_.push_back(record{std::move(path), std::move(p)});
  insert(entry{ctx_.now.fs(), order_key(processes_.size() - 1), h});
}

void simulation::insert_behind(entry e) {
  if (earliest_.handle && e < earliest_) std::swap(e, earliest_);
  queue_.push(e);
}

void simulation::run() {
  const std::int64_t stop_fs =
      ctx_.opts.stop_time ? ctx_.opts.stop_time->fs() : std::numeric_limits<std::int64_t>::max();
  stopped_by_stop_time_ = false;
  if (stop_.error) std::rethrow_exception(stop_.error);
  for (;;) {
    if (!earliest_.handle) {
      if (queue_.empty()) break;
      earliest_ = queue_.top();
      queue_.pop();
    }
    // Field by field: the entry was just stored by the wait, and one wide load of it would stall.
    const std::int64_t time = earliest_.time;
    if (time > stop_fs) {
      stopped_by_stop_time_ = true;
      break;
    }
    const std::coroutine_handle<> handle = earliest_.handle;
    ctx_.process_id = earliest_.process_index() + 1;
    earliest_.handle = nullptr;
    ctx_.now = sim_time::from_fs(time);
    handle.resume();
    // Rethrown with the process still named as running, before anything else can run.
    if (stop_.error) [[unlikely]]
      std::rethrow_exception(stop_.error);
  }
  ctx_.process_id = 0;
}

const std::string& simulation::current_process() const {
  return process_path(ctx_.process_id);
}

const std::string& simulation::process_path(std::uintptr_t process_id) const {
  static const std::string none;
  return process_id == 0 ? none : processes_[process_id - 1].path;
}

}  // namespace rt
