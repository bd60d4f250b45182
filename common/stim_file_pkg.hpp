#pragma once

#include "rt/kernel.hpp"

namespace work::stim_file_pkg {

extern const rt::package package;

}  // namespace work::stim_file_pkg
