#include "stim_file_pkg.hpp"

namespace work::stim_file_pkg {
namespace {
const rt::package* const depends_on[] = {&rt::textio_package, &rt::std_logic_1164_package};
}  // namespace

const rt::package package{"work.stim_file_pkg", depends_on, nullptr};

}  // namespace work::stim_file_pkg
