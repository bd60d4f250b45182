/*
 * Measures how fast stimulus text becomes logic vectors, in bytes per second: through
 * file_reader_t on many short lines and on one long line, and through a small parser over text
 * already in memory. files() generates both inputs once and the benchmarks share them. Every
 * record is the same text, so the last value of the second field shows whether the reads worked;
 * for the reader, output from the simulation also marks the run as failed.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "rt/logic.hpp"
#include "rt/simulation.hpp"
#include "stim_file_pkg.hpp"

namespace {

// The fields fit a, b and c of record_vectors in turn: 4, 8 and 8 elements. The checks against
// "00011111" expect the 0x1F, so change them together.
constexpr std::string_view record = "0101 0x1F 11001100";
constexpr std::size_t lines_bytes = 100'000'000;
constexpr std::size_t long_line_bytes = 10'000'000;

// The generated files, made at the first benchmark and removed at exit.
struct stimulus_files {
  std::filesystem::path dir;
  std::string lines;
  std::string long_line;
  std::uintmax_t lines_size = 0;
  std::uintmax_t long_size = 0;
  std::size_t long_records = 0;

  stimulus_files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stim_bench_XXXXXX").string();
    // mkdtemp() replaces the X characters in place, so it needs a writable buffer, which then
    // holds the directory's real name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    std::string text;
    // The loop may pass the target by up to one record, and the extra room avoids a reallocation.
    // At 19 bytes a line it stops after 5,263,158 lines, at 100,000,002 bytes.
    text.reserve(lines_bytes + record.size() + 1);
    while (text.size() < lines_bytes) text.append(record).append(1, '\n');
    lines = write("lines.txt", text);
    lines_size = text.size();
    text.clear();
    for (; text.size() < long_line_bytes; ++long_records) text.append(record).append(1, ' ');
    // The last separator becomes the line's end, so the size stays 19 bytes a record: 526,316
    // records in 10,000,004 bytes.
    text.back() = '\n';
    long_line = write("long_line.txt", text);
    long_size = text.size();
  }
  stimulus_files(const stimulus_files&) = delete;
  stimulus_files& operator=(const stimulus_files&) = delete;
  ~stimulus_files() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the program.
    std::filesystem::remove_all(dir, ignored);
  }

  std::string write(const char* name, const std::string& text) const {
    const auto path = dir / name;
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path.string();
  }
};

const stimulus_files& files() {
  static const stimulus_files made;
  return made;
}

std::string load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct record_vectors {
  rt::std_logic_vector a{rt::downto(3, 0)};
  rt::std_logic_vector b{rt::downto(7, 0)};
  rt::std_logic_vector c{rt::downto(7, 0)};
};

// Three get_field a line through file_reader_t, streaming the file.
void BM_ReadLines(benchmark::State& state) {
  const auto& f = files();
  std::ostringstream out;
  rt::simulation sim(out);
  record_vectors v;
  std::size_t lines = 0;
  for (auto _ : state) {
    work::stim_file_pkg::file_reader_t reader;
    reader.open_file(f.lines);
    bool found = false;
    for (reader.next_line(found); found; reader.next_line(found)) {
      reader.get_field(v.a);
      reader.get_field(v.b);
      reader.get_field(v.c);
      benchmark::DoNotOptimize(v.c.elements().data());
      ++lines;
    }
    reader.close_file();
  }
  if (!out.str().empty() || rt::image(v.b) != "00011111")
    state.SkipWithError("the reads went wrong");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.lines_size));
  state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

// Expects a valid hexadecimal digit. Setting bit 0x20 turns a capital into its small letter, so
// 'F' and 'f' both give 15.
unsigned hex_value(char c) {
  return c <= '9' ? static_cast<unsigned>(c - '0') : static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

// A field into elements, leftmost first: logic characters, or hexadecimal digits after "0x".
void to_elements(std::string_view field, std::span<rt::std_ulogic> elements) {
  if (field.size() > 2 && field[0] == '0' && (field[1] == 'x' || field[1] == 'X')) {
    // The last N bits of the first (N + 3) / 4 digits.
    const std::size_t digits = (elements.size() + 3) / 4;
    // Leading bits of the first digit that have no element: 8 elements take 2 digits and skip 0
    // bits, 6 elements take 2 digits and skip 2. For "0x1F" and 8 elements, bits 0 to 3 come from
    // '1' and bits 4 to 7 from 'F', giving 00011111.
    const std::size_t skip = 4 * digits - elements.size();
    for (std::size_t bit = skip; bit < 4 * digits; ++bit) {
      const unsigned value = hex_value(field[2 + bit / 4]);
      elements[bit - skip] =
          ((value >> (3 - bit % 4)) & 1) != 0 ? rt::std_ulogic::one : rt::std_ulogic::zero;
    }
  } else {
    // The field must have at least as many characters as there are elements; further ones are
    // ignored.
    for (std::size_t i = 0; i < elements.size(); ++i)
      elements[i] = rt::to_ulogic(field[i]).value_or(rt::std_ulogic::U);
  }
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The bare floor: the same file held in memory, split into lines and fields in one pass, each
// field turned into nine-valued elements; no checks, no reports.
void BM_ReadLines_Reference(benchmark::State& state) {
  const auto& f = files();
  // Loaded before the timed loop, so reading the file is not part of the result.
  const std::string text = load(f.lines);
  record_vectors v;
  // The spans point into the vectors of v, so the check after the loop sees what was written
  // through them.
  const std::array<std::span<rt::std_ulogic>, 3> targets{v.a.elements(), v.b.elements(),
                                                         v.c.elements()};
  std::size_t lines = 0;
  for (auto _ : state) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
      const char* eol = p;
      while (eol != end && *eol != '\n' && *eol != '\r') ++eol;
      const char* q = p;
      // Step to the next line before parsing this one, so that the `continue` below cannot repeat
      // it.
      p = eol == end ? end : eol + 1;
      // A carriage return followed by a line feed is one line end.
      if (eol != end && *eol == '\r' && p != end && *p == '\n') ++p;
      while (q != eol && is_blank(*q)) ++q;
      if (q == eol || *q == '#') continue;
      for (const auto elements : targets) {
        while (q != eol && is_blank(*q)) ++q;
        const char* const field = q;
        while (q != eol && !is_blank(*q) && *q != '#') ++q;
        to_elements(std::string_view(field, static_cast<std::size_t>(q - field)), elements);
      }
      benchmark::DoNotOptimize(v.c.elements().data());
      ++lines;
    }
  }
  if (rt::image(v.b) != "00011111") state.SkipWithError("the reads went wrong");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.lines_size));
  state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadLines_Reference)->Unit(benchmark::kMillisecond);

// One line of 10 MB: its fields must cost what they cost on short lines.
void BM_OneLongLine(benchmark::State& state) {
  const auto& f = files();
  std::ostringstream out;
  rt::simulation sim(out);
  record_vectors v;
  for (auto _ : state) {
    work::stim_file_pkg::file_reader_t reader;
    reader.open_file(f.long_line);
    bool found = false;
    reader.next_line(found);
    // get_field() does not tell when the line runs out, it only gives zeros, so the loop relies on
    // the count made when the file was generated. A count too high would leave v.b all '0' and
    // fail the check below.
    for (std::size_t i = 0; i < f.long_records; ++i) {
      reader.get_field(v.a);
      reader.get_field(v.b);
      reader.get_field(v.c);
      benchmark::DoNotOptimize(v.c.elements().data());
    }
    reader.close_file();
  }
  if (!out.str().empty() || rt::image(v.b) != "00011111")
    state.SkipWithError("the reads went wrong");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.long_size));
}
BENCHMARK(BM_OneLongLine)->Unit(benchmark::kMillisecond);

}  // namespace
