#include "core_defs_pkg.hpp"

namespace riscv::core_defs_pkg {
namespace {
const rt::package* const depends_on[] = {&rt::textio_package, &rt::std_logic_1164_package,
                                         &rt::numeric_std_package};
}  // namespace

const rt::package package{"riscv.core_defs_pkg", depends_on, nullptr};

}  // namespace riscv::core_defs_pkg
