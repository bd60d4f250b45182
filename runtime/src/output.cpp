/*
 * Collects bytes for a file descriptor and writes them when the buffer runs out of room or flush
 * is called. Once a write fails, further bytes are dropped and flush reports the failure.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "rt/detail/output.hpp"

namespace rt::detail {

void fd_output::write(std::string_view bytes) noexcept {
  if (bytes.size() > buffer_.size() - used_) {
    flush();
    // What would fill the buffer again at once goes out as it stands.
    if (bytes.size() >= buffer_.size()) {
      write_all(bytes);
      return;
    }
  }
  std::copy(bytes.begin(), bytes.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(used_));
  used_ += bytes.size();
}

bool fd_output::flush() noexcept {
  write_all({buffer_.data(), used_});
  used_ = 0;
  return !failed_;
}

void fd_output::write_all(std::string_view bytes) noexcept {
  while (!bytes.empty() && !failed_) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      // A short write is normal: the loop goes on with the remaining bytes, and repeats a call
      // interrupted by a signal.
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      failed_ = true;
    }
  }
}

}  // namespace rt::detail
