#pragma once

#include <string>

#include "rt/report.hpp"

namespace test_support {

// The text of the first error line of the stop that `call` ends in, or "no stop".
template <class Call>
std::string stop_message(Call&& call) {
  try {
    call();
  } catch (const rt::simulation_stop& stop) {
    return stop.message();
  }
  return "no stop";
}

}  // namespace test_support
