#include "engine/core/place_mark.h"

namespace kakikomi {
namespace {

// Places count a page's controls; nine digits are more than any page holds.
constexpr size_t kMostDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the mark at `at` (the mark byte and its digits), 0 when none.
size_t MarkLength(std::string_view text, size_t at) {
  if (at >= text.size() || text[at] != kPlaceMark) return 0;
  size_t end = at + 1;
  while (end < text.size() && end - at - 1 < kMostDigits && IsDigit(text[end])) ++end;
  return end > at + 1 ? end - at : 0;
}

}  // namespace

void AppendPlaceMark(std::string& out, int place) {
  if (place < 0) return;
  out += kPlaceMark;
  out += std::to_string(place);
}

int TakePlaceMark(std::string& tag) {
  // "<" and the tag name's letters come first.
  size_t at = 1;
  while (at < tag.size() &&
         ((tag[at] >= 'A' && tag[at] <= 'Z') || (tag[at] >= 'a' && tag[at] <= 'z')))
    ++at;
  const size_t length = MarkLength(tag, at);
  if (tag.empty() || tag[0] != '<' || length == 0) return -1;
  const int place = std::stoi(tag.substr(at + 1, length - 1));
  tag.erase(at, length);
  return place;
}

std::string WithoutPlaceMarks(std::string_view text, bool readable) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t length = MarkLength(text, i);
    if (length == 0) {
      out += text[i++];
      continue;
    }
    if (readable) {
      out += '@';
      out.append(text.substr(i + 1, length - 1));
    }
    i += length;
  }
  return out;
}

}  // namespace kakikomi
