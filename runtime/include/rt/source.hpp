// Source positions as the compiler records them, for report lines and run-time checks.
#pragma once

#include <cstdint>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace rt {

// Where a statement stands in its source, as the compiler records it at build time. Defaulted
// parameters of this type capture the caller's position.
struct source_position {
  const char* file = "";
  std::uint_least32_t line = 0;
  std::uint_least32_t column = 0;

#if defined(__cpp_lib_source_location)
  static constexpr source_position current(
      std::source_location here = std::source_location::current()) noexcept {
    return {here.file_name(), here.line(), here.column()};
  }
#else
  // clang with an older standard library has the builtins but not <source_location>.
  static constexpr source_position current(
      const char* file = __builtin_FILE(), std::uint_least32_t line = __builtin_LINE(),
      std::uint_least32_t column = __builtin_COLUMN()) noexcept {
    return {file, line, column};
  }
#endif
};

}  // namespace rt
