#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "core_defs_pkg.hpp"
#include "rt/enumeration.hpp"
#include "rt/logic.hpp"
#include "rt/task.hpp"
#include "tb_frame.hpp"

// The table tests of the programs that check an encoder, and its decoder.
namespace work::testbench {

template <rt::enumerated E>
using encoder = std::function<rt::std_logic_vector(E)>;
template <rt::enumerated E>
using decoder = std::function<E(const rt::std_logic_vector&)>;

// A constant array indexed by the enumeration, one code per literal in declaration order.
template <rt::enumerated E>
class code_table {
 public:
  template <class... Codes>
  code_table(rt::index_range range, const Codes&... codes) {
    static_assert(sizeof...(Codes) == rt::literal_count<E>, "one code for every literal");
    std::size_t p = 0;
    ((entries_[p++] = rt::std_logic_vector(range, codes)), ...);
  }

  const rt::std_logic_vector& operator[](E literal) const { return entries_[rt::pos(literal)]; }

 private:
  std::array<rt::std_logic_vector, rt::literal_count<E>> entries_;
};

// The tasks below refer to the process's variables and functions, which outlive them.

// Each literal, first to last: its code from `to_slv` into `result_slv`, checked against the
// table, one line, then 10 ns.
template <rt::enumerated E>
rt::task encoder_test(frame& f, rt::std_logic_vector& result_slv, const code_table<E>& expected_slv,
                      const encoder<E>& to_slv) {
  return table_test(f, rt::literal_count<E>, [&](std::size_t position) {
    const auto literal = static_cast<E>(position);
    result_slv.assign(to_slv(literal));
    f.record(result_slv == expected_slv[literal]);
    riscv::core_defs_pkg::print(
        f.encoder_line(rt::name(literal), expected_slv[literal], result_slv));
  });
}

// The opening of the second test: one more empty line after the closing one, the title, and
// case numbers from 0.
inline void open_decoder_test(frame& f, std::string_view title) {
  f.empty_line();
  f.title(title);
  f.case_count = 0;
}

// Each literal, first to last: its table entry decoded into `result_grp`, which must be the
// literal, one line, then 10 ns.
template <rt::enumerated E>
rt::task decoder_test(frame& f, E& result_grp, const code_table<E>& expected_slv,
                      const decoder<E>& decode) {
  return table_test(f, rt::literal_count<E>, [&](std::size_t position) {
    const auto literal = static_cast<E>(position);
    result_grp = decode(expected_slv[literal]);
    f.record(result_grp == literal);
    riscv::core_defs_pkg::print(
        f.decoder_line(rt::image(expected_slv[literal]), rt::name(literal), rt::name(result_grp)));
  });
}

// "1111", the code of no literal, must decode to unknown; the case number stays and no wait
// follows.
template <rt::enumerated E>
void unmatched_code_case(frame& f, E& result_grp, const decoder<E>& decode) {
  result_grp = decode(rt::std_logic_vector(rt::downto(3, 0), "1111"));
  f.record(result_grp == E::unknown);
  riscv::core_defs_pkg::print(f.decoder_line("1111", "unknown", rt::name(result_grp)));
}

}  // namespace work::testbench
