#include "rt/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "rt/report.hpp"

namespace rt {
namespace {

constexpr std::string_view standard_input_name = "STD_INPUT";
constexpr std::string_view standard_output_name = "STD_OUTPUT";
constexpr std::size_t buffer_size = std::size_t{1} << 18;
constexpr std::size_t unknown = static_cast<std::size_t>(-1);

std::string quoted(std::string_view name) {
  std::string text(1, '"');
  text.append(name);
  text += '"';
  return text;
}

// The bytes read ahead from one descriptor, and where the next line begins among them.
struct stream {
  int fd = -1;
  // A regular file can be read ahead without moving its read position.
  bool seekable = false;
  // A line ended at a carriage return: a line feed that follows belongs to that line end.
  bool after_cr = false;
  std::unique_ptr<char[]> buffer;
  std::unique_ptr<char[]> look_ahead;
  std::size_t pos = 0;
  std::size_t end = 0;
  // Where the next line feed and carriage return stand at or after `pos` (`end` when the buffer
  // holds none), so that a buffer of short lines is searched once for each of the two.
  std::size_t next_lf = unknown;
  std::size_t next_cr = unknown;
  // Which file the bytes came from: a standard input made another file starts afresh.
  dev_t device = 0;
  ino_t inode = 0;

  void start(int descriptor, const struct stat& info) {
    fd = descriptor;
    seekable = S_ISREG(info.st_mode);
    if (!buffer) buffer = std::make_unique_for_overwrite<char[]>(buffer_size);
    if (device != info.st_dev || inode != info.st_ino) {
      device = info.st_dev;
      inode = info.st_ino;
      pos = end = 0;
      after_cr = false;
    }
  }

  std::size_t find(char c, std::size_t& cached) const {
    if (cached == unknown || cached < pos) {
      const void* hit = std::memchr(buffer.get() + pos, c, end - pos);
      cached = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - buffer.get()) : end;
    }
    return cached;
  }

  // How many characters of the current line lie beyond the buffer, read ahead so that a long
  // line is allocated once instead of growing through a chain of ever larger copies.
  std::size_t rest_of_line() {
    if (!seekable) return 0;
    const off_t from = ::lseek(fd, 0, SEEK_CUR);
    if (from < 0) return 0;
    if (!look_ahead) look_ahead = std::make_unique_for_overwrite<char[]>(buffer_size);
    std::size_t length = 0;
    for (;;) {
      const ssize_t n =
          ::pread(fd, look_ahead.get(), buffer_size, from + static_cast<off_t>(length));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return length;
      const auto count = static_cast<std::size_t>(n);
      const char* p = look_ahead.get();
      const auto* lf = static_cast<const char*>(std::memchr(p, '\n', count));
      const auto* cr = static_cast<const char*>(
          std::memchr(p, '\r', lf ? static_cast<std::size_t>(lf - p) : count));
      if (const char* hit = cr ? cr : lf) return length + static_cast<std::size_t>(hit - p);
      length += count;
    }
  }
};

// The whole lines ahead of `pos` in the buffer that need no look at their line ends beyond a line
// feed: up to its last line feed, when no carriage return follows and none is pending. The stream
// then stands past them.
bool lend_lines(stream& s, const char*& from, const char*& to) {
  if (s.after_cr || s.pos == s.end || s.find('\r', s.next_cr) != s.end) return false;
  const char* const start = s.buffer.get() + s.pos;
  const void* const last = ::memrchr(start, '\n', s.end - s.pos);
  if (last == nullptr) return false;
  from = start;
  to = static_cast<const char*>(last) + 1;
  s.pos = static_cast<std::size_t>(to - s.buffer.get());
  return true;
}

// A descriptor of `name` for reading, or -1. Never a standard stream's: with that stream closed,
// the file would be taken for it.
int open_descriptor(const std::string& name) {
  int fd = -1;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd == -1 && errno == EINTR);
  if (fd == -1 || fd > STDERR_FILENO) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(fd);
  return moved;
}

// Standard input belongs to the process: every file open on it reads on where the last left off,
// with what that one had read ahead.
stream& standard_input() {
  static stream in;
  return in;
}

}  // namespace

struct text_file::state {
  std::string name;
  stream own;
  stream* in = &own;
  // Seen by this file: another one open on standard input may still find more there.
  bool at_end = false;

  state() = default;
  state(const state&) = delete;
  state& operator=(const state&) = delete;
  ~state() {
    if (in == &own && own.fd != -1) ::close(own.fd);
  }

  // Refills an exhausted buffer; false at the end of the file.
  bool fill() {
    if (at_end) return false;
    stream& s = *in;
    for (;;) {
      const ssize_t n = ::read(s.fd, s.buffer.get(), buffer_size);
      if (n > 0) {
        s.pos = 0;
        s.end = static_cast<std::size_t>(n);
        s.next_lf = s.next_cr = unknown;
        return true;
      }
      if (n == 0) {
        at_end = true;
        // The end of the file ends a pair that a carriage return began.
        s.after_cr = false;
        return false;
      }
      if (errno != EINTR) fatal("cannot read file " + quoted(name));
    }
  }

  bool more() { return in->pos < in->end || fill(); }

  // Takes the line feed of a carriage return and line feed pair, even across a refill.
  void settle() {
    if (!in->after_cr) return;
    if (more() && in->buffer[in->pos] == '\n') ++in->pos;
    in->after_cr = false;
  }
};

text_file::text_file() = default;
text_file::~text_file() {
  close();
}

bool text_file::try_open(std::string_view name) {
  if (state_) return false;
  if (name.empty() || name == standard_output_name) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  auto s = std::make_unique<state>();
  s->name = std::string(name);
  const bool standard = name == standard_input_name;
  int fd = STDIN_FILENO;
  if (!standard) {
    fd = open_descriptor(s->name);
    if (fd == -1) return false;
    s->own.fd = fd;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) return false;
  if (standard) s->in = &standard_input();
  s->in->start(fd, info);
  state_ = std::move(s);
  return true;
}

void text_file::open(std::string_view name) {
  if (!try_open(name)) fatal("cannot open file " + quoted(name));
}

void text_file::unlend() {
  if (lent_end_ == nullptr) return;
  stream& s = *state_->in;
  s.pos = static_cast<std::size_t>(lent_ - s.buffer.get());
  lent_ = lent_end_ = nullptr;
}

bool text_file::endfile() {
  if (!state_) fatal("end of file test of a file that is not open");
  unlend();
  state_->settle();
  return !state_->more();
}

void text_file::readline(line& l) {
  if (!state_) fatal("line read from a file that is not open");
  unlend();
  state& f = *state_;
  f.settle();
  if (!f.more()) fatal("line read past the end of file " + quoted(f.name));
  stream& s = *f.in;
  // More is there to read, so the line gets at least its first, perhaps empty, piece.
  l.deallocate();
  bool sized = false;
  while (f.more()) {
    const std::size_t lf = s.find('\n', s.next_lf);
    const std::size_t cr = s.find('\r', s.next_cr);
    const std::size_t stop = lf < cr ? lf : cr;
    l.append(std::string_view(s.buffer.get() + s.pos, stop - s.pos));
    if (stop == s.end) {
      s.pos = s.end;
      // Lines that merely cross the buffer's end are not worth a look ahead.
      if (!sized && l.size() >= buffer_size) {
        sized = true;
        l.reserve(s.rest_of_line());
      }
      continue;
    }
    s.after_cr = stop == cr;
    s.pos = stop + 1;
    return;
  }
}

bool text_file::next_line_unlent(std::string_view& text, line& l) {
  if (!state_) fatal("end of file test of a file that is not open");
  unlend();
  state& f = *state_;
  f.settle();
  if (!f.more()) return false;
  stream& s = *f.in;
  const bool own = f.in == &f.own;
  const std::size_t lf = own ? s.find('\n', s.next_lf) : s.end;
  const std::size_t cr = own ? s.find('\r', s.next_cr) : s.end;
  const std::size_t stop = lf < cr ? lf : cr;
  if (stop != s.end) {
    text = std::string_view(s.buffer.get() + s.pos, stop - s.pos);
    s.after_cr = stop == cr;
    s.pos = stop + 1;
  } else {
    readline(l);
    text = l.view();
  }
  if (own) lend_lines(s, lent_, lent_end_);
  return true;
}

void text_file::close() {
  lent_ = lent_end_ = nullptr;
  state_.reset();
}

}  // namespace rt
