// The packages of a design: each is set up once, after those it depends on, before any process
// runs.
#pragma once

#include <span>
#include <string_view>

namespace rt {

struct package {
  std::string_view name;
  std::span<const package* const> depends_on;
  void (*set_up)() = nullptr;
};

// The runtime's own packages: line text I/O, nine-valued logic, unsigned arithmetic.
extern const package textio_package;
extern const package std_logic_1164_package;
extern const package numeric_std_package;

}  // namespace rt
