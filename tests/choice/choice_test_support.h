// Shared by the select tests: tag texts and option lists written in UTF-8
// as the annotated page text carries them in CP932.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/sjis_text.h"

namespace kakikomi::choice_test {

// "<SELECT name=NAME list=##%a##%b##%>" in CP932.
inline std::string SelectTag(const std::vector<std::string>& options,
                             const std::string& name = "s") {
  std::string tag = "<SELECT name=" + name + " list=##%";
  for (const std::string& option : options) tag += Sjis(option) + "##%";
  return tag + ">";
}

// The options "from" to "to" (either direction) with an optional suffix.
inline std::vector<std::string> NumberOptions(int from, int to, const std::string& suffix = "",
                                              bool padded = false) {
  std::vector<std::string> options;
  const int step = from <= to ? 1 : -1;
  for (int n = from; n != to + step; n += step) {
    std::string text = std::to_string(n);
    if (padded && n < 10) text = "0" + text;
    options.push_back(text + suffix);
  }
  return options;
}

inline std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace kakikomi::choice_test
