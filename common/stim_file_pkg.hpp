// The stimulus file reader: data lines past comments and blanks, fields read into logic vectors.
#pragma once

#include <string_view>

#include "rt/lock.hpp"
#include "rt/logic.hpp"
#include "rt/package.hpp"
#include "rt/source.hpp"
#include "rt/text.hpp"
#include "rt/text_file.hpp"

namespace work::stim_file_pkg {

extern const rt::package package;

// A reader of stimulus text files: it finds the data lines of a file, past blank and comment
// lines, and converts their blank-separated fields into logic vectors. Each method holds the
// reader's own lock for its whole length, and a fatal stop inside one names it and its call.
class file_reader_t {
 public:
  file_reader_t() = default;
  file_reader_t(const file_reader_t&) = delete;
  file_reader_t& operator=(const file_reader_t&) = delete;
  ~file_reader_t();

  // Opens `file_name` for reading ("STD_INPUT" is standard input); a file that cannot be opened
  // ends the run. Does nothing while the reader is open.
  void open_file(std::string_view file_name,
                 rt::source_position where = rt::source_position::current());
  // Makes the next data line the current line; `found` is false at the end of the file and on a
  // closed reader.
  void next_line(bool& found, rt::source_position where = rt::source_position::current());
  // Converts the next field of the current line into `field_value`, in place: logic characters,
  // or hexadecimal digits after "0x" or "0X". All '0' when the line has no further field.
  void get_field(rt::std_logic_vector& field_value,
                 rt::source_position where = rt::source_position::current());
  // Closes the file and drops the current line; does nothing on a closed reader.
  void close_file(rt::source_position where = rt::source_position::current());

 private:
  rt::text_file text_file_;
  bool is_open_ = false;
  // What is left of the current line; empty also when there is none. It stands in the file's
  // buffer or in `line_`, which holds the lines that the file cannot lend.
  std::string_view cur_line_;
  rt::line line_;
  rt::reentrant_lock lock_;
};

}  // namespace work::stim_file_pkg
