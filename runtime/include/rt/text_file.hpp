// Text files opened by name and read a line at a time, standard input among them.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "rt/text.hpp"

namespace rt {

// A text file of the line-oriented facility, opened by name for reading. Bytes are characters as
// they stand; a line ends at a line feed, a carriage return and line feed, or a lone carriage
// return, and the last line needs no line end.
class text_file {
 public:
  text_file();
  text_file(const text_file&) = delete;
  text_file& operator=(const text_file&) = delete;
  ~text_file();

  // Opens `name` for reading; "STD_INPUT" is the program's standard input (none when it is
  // closed), "STD_OUTPUT" cannot be read. False when the file is open already or cannot be opened
  // for reading.
  bool try_open(std::string_view name);
  // As try_open(), but a failure ends the run with "cannot open file" and the name.
  void open(std::string_view name);

  bool is_open() const { return state_ != nullptr; }
  // True when nothing is left to read. Ends the run for a file that is not open.
  bool endfile();
  // Makes `l` the next line, without its line end. Ends the run for a file that is not open and
  // for a read past the end of the file.
  void readline(line& l);
  // endfile() and, unless it is true, readline() in one: false at the end of the file. The line is
  // `text`, valid until this file is next read or closed: it stands in the file's buffer when it
  // lies wholly there, and is made in `l` otherwise. A line of standard input, which another file
  // may read on, is always made in `l`.
  bool next_line(std::string_view& text, line& l) {
    if (lent_ == lent_end_) return next_line_unlent(text, l);
    const auto* const lf = static_cast<const char*>(
        std::memchr(lent_, '\n', static_cast<std::size_t>(lent_end_ - lent_)));
    text = std::string_view(lent_, static_cast<std::size_t>(lf - lent_));
    lent_ = lf + 1;
    return true;
  }
  // Closes the file; nothing when it is not open. Standard input stays open for the process.
  void close();

 private:
  struct state;

  bool next_line_unlent(std::string_view& text, line& l);
  // Gives back the lent lines that next_line() has not handed out yet.
  void unlend();

  std::unique_ptr<state> state_;
  // Lines of the file's own buffer that the file has read past, each ending with a line feed and
  // none holding a carriage return: next_line() hands them out without a call.
  const char* lent_ = nullptr;
  const char* lent_end_ = nullptr;
};

}  // namespace rt
