// Allocation failures on demand, for tests that run a program in a child: every allocation
// succeeds until a test says otherwise. Linking this replaces the global operator new.
#pragma once

#include <cstdint>

namespace test_support {

enum class allocations : std::uint8_t {
  succeed,
  fail_once,  // the next allocation fails, then all succeed again
  fail,       // every allocation from now on fails
};

void next_allocations(allocations mode) noexcept;

}  // namespace test_support
