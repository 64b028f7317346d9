/*
 * Parses a select's separator-joined option list and turns a match into an option index: a prefix
 * of the list is cut so that its separator count minus one is the wanted option, which
 * ChooseByPrefix stores in SelectChoice. The byte-trimming helpers step over whole double-byte
 * characters.
 */
#include "engine/choice/option_list.h"

#include "engine/base/sjis_text.h"

namespace kakikomi {

std::string ExtractOptionList(const std::string& tag) {
  constexpr std::string_view kListMark = "list=";
  const int mark = Find(tag, kListMark);
  // A list mark at byte 5 or earlier, or a first separator at byte 10 or earlier, yields no list.
  if (mark <= 5) return {};
  const int first = Find(tag, kOptionSeparator, mark);
  if (first <= 10) return {};
  const int last = ReverseFind(tag, kOptionSeparator);
  // Everything after the last separator (the closing ">") is dropped.
  std::string list = tag.substr(first, last + static_cast<int>(kOptionSeparator.size()) - first);
  static const std::string full_width_space = Sjis("　");
  list = ReplaceAll(list, full_width_space, "");
  return ReplaceAll(list, " ", "");
}

int OptionCount(std::string_view list) {
  int count = 0;
  for (int at = Find(list, kOptionSeparator); at >= 0; at = Find(list, kOptionSeparator, at + 1))
    ++count;
  // "##%a##%b##%" holds three separators, so two options.
  return count - 1;
}

std::vector<std::string> OptionTexts(std::string_view list) {
  std::vector<std::string> texts;
  const int step = static_cast<int>(kOptionSeparator.size());
  int at = Find(list, kOptionSeparator);
  while (at >= 0) {
    const int next = Find(list, kOptionSeparator, at + step);
    // Text after the final separator has nothing closing it and is dropped.
    if (next < 0) break;
    texts.emplace_back(list.substr(at + step, next - at - step));
    at = next;
  }
  return texts;
}

bool ChooseByPrefix(int select, std::string_view prefix, PageElementTable& table) {
  const int option = OptionCount(prefix);
  if (option < 0 || select < 0 || select >= static_cast<int>(table.SelectChoice.size()))
    return false;
  // The prefix "##%a##%b" holds two separators, so option 1 (b) is stored.
  table.SelectChoice[select] = option;
  return true;
}

std::string PrefixThrough(const std::string& list, const std::string& word) {
  // In "##%a##%b##%" the word "a" is found at 3, and the prefix "##%a##" counts one separator,
  // giving option 0.
  const int at = Find(list, word);
  if (at < 0) return {};
  // Two bytes past the word never complete the separator after it, so the
  // word's own option is the last one the prefix reaches.
  return Left(list, at + static_cast<int>(word.size()) + 2);
}

bool MatchAndChoose(int select, const std::string& list, const std::string& word,
                    PageElementTable& table) {
  return !word.empty() && ChooseByPrefix(select, PrefixThrough(list, word), table);
}

bool ChooseWholeOption(int select, const std::string& list, const std::string& word,
                       PageElementTable& table) {
  if (word.empty()) return false;
  const std::string whole = std::string(kOptionSeparator) + word + std::string(kOptionSeparator);
  // In "##%1##%15##%" the word "15" is found at 4 and the prefix "##%1##%15##" counts two
  // separators, giving option 1; "1" alone gives option 0.
  const int at = Find(list, whole);
  if (at < 0) return false;
  // The prefix stops inside the separator after the word.
  return ChooseByPrefix(select, Left(list, at + static_cast<int>(whole.size()) - 1), table);
}

std::string LastBytes(std::string_view text, int bytes) {
  if (bytes <= 0) return {};
  if (static_cast<size_t>(bytes) >= text.size()) return std::string(text);
  const size_t cut = text.size() - bytes;
  size_t at = 0;
  while (at < cut) at += CharLengthAt(text, at);
  return std::string(text.substr(at));
}

std::string FirstBytes(std::string_view text, int bytes) {
  if (bytes <= 0) return {};
  size_t at = 0;
  while (at < text.size()) {
    const size_t next = at + CharLengthAt(text, at);
    // A character ending past `bytes` is dropped with all after it.
    if (next > static_cast<size_t>(bytes)) break;
    at = next;
  }
  return std::string(text.substr(0, at));
}

const std::string* EntryAt(const WordTable& table, int index) {
  // An index past `last` counts as outside even when storage holds more entries.
  if (index < 0 || index > table.last || static_cast<size_t>(index) >= table.size()) return nullptr;
  if (table[index].empty()) return nullptr;
  return &table[index];
}

}  // namespace kakikomi
