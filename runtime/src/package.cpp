/*
 * Defines constant descriptors for three packages, where the logic package refers to textio and
 * the numeric package to both others.
 */
#include "rt/package.hpp"

namespace rt {

const package textio_package{"textio", {}, nullptr};
namespace {
const package* const after_textio[] = {&textio_package};
const package* const after_logic[] = {&textio_package, &std_logic_1164_package};
}  // namespace
const package std_logic_1164_package{"std_logic_1164", after_textio, nullptr};
const package numeric_std_package{"numeric_std", after_logic, nullptr};

}  // namespace rt
