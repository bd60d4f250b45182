#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "rt/logic.hpp"
#include "rt/simulation.hpp"
#include "stim_file_pkg.hpp"

namespace {

constexpr std::size_t short_lines_bytes = 100'000'000;
constexpr std::size_t long_line_bytes = 10'000'000;

// A stimulus record: 16 logic characters, a 32-bit hexadecimal field, 16 logic characters.
class record_maker {
 public:
  void append(std::string& out, char separator) {
    logic(out);
    out += ' ';
    out += "0x";
    for (int i = 0; i < 8; ++i) out += "0123456789ABCDEF"[next() % 16];
    out += ' ';
    logic(out);
    out += separator;
  }

 private:
  void logic(std::string& out) {
    const std::size_t start = out.size();
    for (int i = 0; i < 16; ++i) out += "01UXZWLH-0101010"[next() % 16];
    // "0X" in front would make it a hexadecimal field.
    if (out[start] == '0' && out[start + 1] == 'X') out[start + 1] = '1';
  }
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  std::uint32_t state_ = 2463534242u;
};

// The two generated files, made at the first benchmark and removed at exit.
struct stimulus_files {
  std::filesystem::path dir;
  std::string short_lines;
  std::string long_line;
  std::uintmax_t short_size = 0;
  std::uintmax_t long_size = 0;
  std::size_t long_fields = 0;

  stimulus_files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stim_bench_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    record_maker maker;
    std::string text;
    text.reserve(short_lines_bytes + 64);
    text = "# 16 logic characters, a 32-bit word, 16 logic characters\n";
    while (text.size() < short_lines_bytes) maker.append(text, '\n');
    short_lines = write("short_lines.txt", text);
    short_size = text.size();
    text.clear();
    while (text.size() < long_line_bytes) {
      maker.append(text, ' ');
      long_fields += 3;
    }
    text.back() = '\n';
    long_line = write("long_line.txt", text);
    long_size = text.size();
  }
  ~stimulus_files() {
    std::error_code ignored;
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

void BM_ShortLines(benchmark::State& state) {
  const auto& f = files();
  std::ostringstream out;
  rt::simulation sim(out);
  rt::std_logic_vector a(rt::downto(15, 0)), word(rt::downto(31, 0)), b(rt::downto(15, 0));
  std::size_t lines = 0;
  for (auto _ : state) {
    work::stim_file_pkg::file_reader_t reader;
    reader.open_file(f.short_lines);
    bool found = false;
    for (reader.next_line(found); found; reader.next_line(found)) {
      reader.get_field(a);
      reader.get_field(word);
      reader.get_field(b);
      benchmark::DoNotOptimize(word.elements().data());
      ++lines;
    }
    reader.close_file();
  }
  if (!out.str().empty()) state.SkipWithError("the reads reported an error");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.short_size));
  state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShortLines)->Unit(benchmark::kMillisecond);

void BM_OneLongLine(benchmark::State& state) {
  const auto& f = files();
  std::ostringstream out;
  rt::simulation sim(out);
  rt::std_logic_vector a(rt::downto(15, 0)), word(rt::downto(31, 0)), b(rt::downto(15, 0));
  for (auto _ : state) {
    work::stim_file_pkg::file_reader_t reader;
    reader.open_file(f.long_line);
    bool found = false;
    reader.next_line(found);
    for (std::size_t i = 0; i < f.long_fields; i += 3) {
      reader.get_field(a);
      reader.get_field(word);
      reader.get_field(b);
      benchmark::DoNotOptimize(word.elements().data());
    }
    reader.close_file();
  }
  if (!out.str().empty()) state.SkipWithError("the reads reported an error");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.long_size));
}
BENCHMARK(BM_OneLongLine)->Unit(benchmark::kMillisecond);

}  // namespace
