// Feeds arbitrary bytes to file_reader_t as a stimulus file and checks every field it gives
// against a plain model of the file format and of the two reads.
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "rt/logic.hpp"
#include "rt/simulation.hpp"
#include "stim_file_pkg.hpp"

namespace {

// Includes the null vector, both sides of one hex digit (3, 4, 5) and both sides of 64 bits (63,
// 64, 65).
constexpr std::array<std::size_t, 12> widths{0, 1, 3, 4, 5, 8, 16, 32, 63, 64, 65, 248};

// Aborting makes the fuzzer record the current input as a crash.
[[noreturn]] void mismatch() {
  std::abort();
}

bool blank(char c) {
  return c == ' ' || c == '\t';
}

// The fields of every data line, as the format describes them.
std::vector<std::vector<std::string>> model_fields(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string cur;
  bool pending = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    pending = true;
    if (c == '\n' || c == '\r') {
      // CR LF ends one line, not two, and a lone CR or LF ends a line as well.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.push_back(cur);
      cur.clear();
      pending = false;
    } else {
      cur += c;
    }
  }
  if (pending) lines.push_back(cur);

  std::vector<std::vector<std::string>> data;
  for (const auto& l : lines) {
    std::size_t i = 0;
    while (i < l.size() && blank(l[i])) ++i;
    if (i == l.size() || l[i] == '#') continue;
    std::vector<std::string> fields;
    for (;;) {
      while (i < l.size() && blank(l[i])) ++i;
      if (i == l.size() || l[i] == '#') break;
      // A field stops at 64 characters and the rest starts the next one, so 70 characters without
      // a blank give fields of 64 and 6. A '#' ends a field without a blank before it: "01#x"
      // gives "01".
      std::string f;
      while (i < l.size() && f.size() < 64 && !blank(l[i]) && l[i] != '#') f += l[i++];
      fields.push_back(f);
    }
    data.push_back(fields);
  }
  return data;
}

struct converted {
  std::string image;
  std::string message;  // the report line's text after the position, empty for none
};

// A failed read leaves all n elements 'U'. The message is only the tail of the report line, since
// read_all() compares it with ends_with().
converted failed(std::size_t n, std::string_view kind, const std::string& message) {
  return {std::string(n, 'U'), ":@0ms:(" + std::string(kind) + " error): " + message + "\n"};
}

// Also skips the byte 0xA0, which blank() does not treat as a separator, so a field can begin with
// it.
std::size_t skip_leading(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\xA0')) ++i;
  return i;
}

// Stops once n literals are found and ignores what follows: "1_0011" at n = 4 gives "1001". With n
// = 0 nothing is read, so no text can fail.
converted model_read(std::string_view t, std::size_t n) {
  const std::string p = "STD_LOGIC_1164.READ(STD_ULOGIC_VECTOR) ";
  std::size_t i = skip_leading(t);
  std::string out;
  char prev = 0;
  while (n != 0 && out.size() < n) {
    if (i == t.size()) return failed(n, "report", p + "End of string encountered");
    const char c = t[i++];
    if (std::string_view("UX01ZWLH-").find(c) != std::string_view::npos) {
      out += c;
    } else if (c == '_' && out.empty()) {
      return failed(n, "report", p + "String begins with an \"_\"");
    } else if (c == '_' && prev == '_') {
      return failed(n, "report", p + "Two underscores detected in input string \"__\"");
    } else if (c != '_') {
      return failed(n, "report",
                    p + "Error: Character '" + c + "' read, expected STD_ULOGIC literal.");
    }
    prev = c;
  }
  return {out, ""};
}

// Reads n / 4 digits, rounded up, and drops the surplus bits on the left. At n = 5, "1F" becomes
// 00011111, loses "000" and gives "11111"; "3F" would lose "001" and is reported as truncated.
converted model_hread(std::string_view t, std::size_t n) {
  const std::string p = "STD_LOGIC_1164.HREAD ";
  std::size_t i = skip_leading(t);
  const std::size_t d = (n + 3) / 4;
  std::string bits;
  char prev = 0;
  while (n != 0 && bits.size() < 4 * d) {
    if (i == t.size()) return failed(n, "report", p + "End of string encountered");
    const char c = t[i++];
    const std::string_view hex = "0123456789ABCDEF";
    const std::string_view lower = "0123456789abcdef";
    std::size_t v = hex.find(c);
    if (v == std::string_view::npos) v = lower.find(c);
    if (v != std::string_view::npos) {
      for (int b = 3; b >= 0; --b) bits += ((v >> b) & 1) ? '1' : '0';
    } else if (c == 'X' || c == 'Z') {
      bits.append(4, c);
    } else if (c == '_' && bits.empty()) {
      return failed(n, "report", p + "String begins with an \"_\"");
    } else if (c == '_' && prev == '_') {
      return failed(n, "report", p + "Two underscores detected in input string \"__\"");
    } else if (c != '_') {
      // The one failure labelled an assertion error; the others are report errors.
      return failed(n, "assertion",
                    p + "Error: Read a '" + c + "', expected a Hex character (0-F).");
    }
    prev = c;
  }
  const std::size_t drop = bits.size() - n;
  // Only a '1' among the dropped bits counts as truncation: at n = 5, "X1" loses three 'X' and
  // gives "X0001".
  if (bits.substr(0, drop).find('1') != std::string::npos)
    return failed(n, "report", p + "Vector truncated");
  return {bits.substr(drop), ""};
}

// The prefix counts only with something after it. A bare "0x" goes to model_read(), which gives
// "0" at n = 1 and fails on the 'x' for wider vectors.
converted model_convert(const std::string& f, std::size_t n) {
  if (f.size() > 2 && f[0] == '0' && (f[1] == 'x' || f[1] == 'X'))
    return model_hread(std::string_view(f).substr(2), n);
  return model_read(f, n);
}

// The input lives in memory; the reader opens it by name like any file.
struct memory_file {
  // Must be declared before path, whose initialiser uses it. A failed creation leaves -1 here,
  // which write() turns into an abort.
  int fd = ::memfd_create("stim_file_fuzz", 0);
  std::string path = "/proc/self/fd/" + std::to_string(fd);

  void write(const std::uint8_t* data, std::size_t size) const {
    // Emptying the file first keeps the tail of a longer earlier input from following a shorter
    // one.
    if (fd == -1 || ::ftruncate(fd, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
      // pwrite may take fewer bytes than asked, so the loop continues from the offset reached.
      const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
  }
};

// Reads every data line with vectors of rotating widths, one call more than the line has fields.
void read_all(work::stim_file_pkg::file_reader_t& reader, std::ostringstream& out,
              const std::vector<std::vector<std::string>>& expected, std::size_t turn) {
  for (const auto& fields : expected) {
    bool found = false;
    reader.next_line(found);
    if (!found) mismatch();
    for (std::size_t k = 0; k <= fields.size(); ++k) {
      const std::size_t n = widths[(turn++) % widths.size()];
      // Filled with 'W', which neither a failed read ('U') nor a missing field ('0') yields, so a
      // vector left untouched shows in those cases. Width 0 makes the range -1 downto 0, which is
      // null.
      rt::std_logic_vector v(rt::downto(static_cast<int>(n) - 1, 0), rt::std_ulogic::W);
      // Cleared before the call so that the text compared below comes from this field alone.
      out.str("");
      reader.get_field(v);
      const converted want =
          k < fields.size() ? model_convert(fields[k], n) : converted{std::string(n, '0'), ""};
      if (rt::image(v) != want.image || v.length() != n) mismatch();
      const std::string got = out.str();
      if (want.message.empty() ? !got.empty() : !got.ends_with(want.message)) mismatch();
    }
  }
  // Starts as true, the opposite of the expected answer, so a call that leaves it unset is caught.
  bool found = true;
  reader.next_line(found);
  if (found) mismatch();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const memory_file file;
  file.write(data, size);
  const auto expected = model_fields(bytes);
  // The first byte is both file content and the choice of starting width; an empty input has no
  // byte to read.
  const std::size_t turn = size == 0 ? 0 : data[0];

  std::ostringstream out;
  // Created before the reader so that its reports go to `out`, where read_all() looks for them.
  rt::simulation sim(out);
  work::stim_file_pkg::file_reader_t reader;
  reader.open_file(file.path);
  read_all(reader, out, expected, turn);
  // An odd first byte adds a second pass, one width further on: '1' is 49, so the passes start at
  // widths 1 and 3.
  if (turn % 2 == 1) {
    // A re-opened reader starts again from the first line.
    reader.close_file();
    reader.open_file(file.path);
    read_all(reader, out, expected, turn + 1);
  }
  return 0;
}
