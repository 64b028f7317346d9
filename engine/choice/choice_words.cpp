/*
 * Reads buttons and option lists by their words: a button falls back from its caption to a word
 * value, mapping sex values onto the two sex names, and a list passes only when one option per sex
 * leads with its name.
 */
#include "engine/choice/choice_words.h"

#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/choice/option_list.h"

namespace kakikomi {
namespace {

constexpr int kMostSexOptions = 5;

bool HasNonAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

bool BeginsWith(const std::string& text, const std::string& word) {
  return !word.empty() && text.compare(0, word.size(), word) == 0;
}

}  // namespace

std::string CaptionOrValueWord(const std::string& caption, const std::string& value,
                               const CData& data) {
  if (!caption.empty()) return caption;
  const std::string lower = ToLower(value);
  // SexValueWords alternate a man's word and a woman's.
  const WordTable& sexes = data.SexValueWords;
  // Entries count only up to the table's last index; an even index maps to SexNames[0] and an odd
  // one to SexNames[1], so a value equal to entry 3 yields SexNames[1].
  for (size_t i = 0; i < sexes.size() && i <= sexes.last; ++i)
    if (lower == sexes[i] && i % 2 < data.SexNames.size()) return data.SexNames[i % 2];
  // A value written in Japanese is a word; a Latin or digit value is a code.
  return HasNonAscii(value) ? lower : std::string();
}

bool OffersBothSexes(const std::string& list, const CData& data) {
  if (data.SexNames.size() < 2) return false;
  const std::vector<std::string> options = OptionTexts(list);
  if (options.empty() || static_cast<int>(options.size()) > kMostSexOptions) return false;
  int men = 0, women = 0;
  for (const std::string& option : options) {
    const bool man = Contains(option, data.SexNames[0]);
    const bool woman = Contains(option, data.SexNames[1]);
    if (man && woman) return false;
    // Leading with a sex name adds 1 and merely containing it adds 2, so each total is 1 only when
    // exactly one option starts with that name and no other mentions it.
    if (man) men += BeginsWith(option, data.SexNames[0]) ? 1 : 2;
    if (woman) women += BeginsWith(option, data.SexNames[1]) ? 1 : 2;
  }
  return men == 1 && women == 1;
}

}  // namespace kakikomi
