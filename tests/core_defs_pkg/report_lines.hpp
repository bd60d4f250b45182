#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// "SEVERITY: MESSAGE" for each line if it is an assertion raised inside the numeric facility at
// time 0; the line itself when it has any other form.
inline std::vector<std::string> numeric_assertions(const std::string& text) {
  static const std::regex form(
      R"(^/.*/numeric\.cpp:[0-9]+:[0-9]+:@0ms:\(assertion (\w+)\): (.*)$)");
  std::vector<std::string> result;
  for (const auto& l : lines_of(text)) {
    std::smatch m;
    result.push_back(std::regex_match(l, m, form) ? m[1].str() + ": " + m[2].str() : l);
  }
  return result;
}

}  // namespace test_support
