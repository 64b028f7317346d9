/*
 * Finds the dictionary word in a label or name-attribute text that asks for a profile item, by
 * trying a fixed, ordered list of item groups. FindItemWord keeps only the groups whose parts
 * include the first part of the asked item, or every group when no item is asked. FirstWordIn then
 * searches that group's label or attribute word tables in their listed order and returns the first
 * word the text holds. The first group that yields a word decides the result, so group order
 * settles which item wins when several could match.
 */
#include "engine/core/item_words.h"

#include <vector>

#include "engine/base/sjis_text.h"

namespace kakikomi {
namespace {

using Words = WordTable Dictionary::*;

// Which word tables ask for which items. `items` is what a choice found by
// these words stands for; `parts` are the first parts of the items a text
// box's value may be written as. The more particular come first: a label
// word of the address family would also be found in many others.
struct ItemWordTables {
  const char* items;
  std::vector<const char*> parts;
  // When `attribute` is set, the attribute tables are searched, otherwise the label tables. A
  // group whose attribute list is empty never yields a word for an attribute text.
  std::vector<Words> label, attribute;
};

const std::vector<ItemWordTables>& Tables() {
  using D = Dictionary;
  // Built once, on the first call, as a function-local static; every later call returns the same
  // vector.
  static const std::vector<ItemWordTables> tables = {
      {"Sex", {"Sex"}, {&D::SexLabelWords}, {&D::SexAttrWords}},
      {"BirthYear+BirthMonth+BirthDay",
       {"BirthYear", "BirthMonth", "BirthDay"},
       {&D::BirthLabelWords, &D::AgeLabelWords},
       {&D::BirthAttrWords, &D::AgeAttrWords}},
      {"Job", {"Job", "Industry", "JobType"}, {&D::JobLabelWords}, {}},
      {"NickName", {"NickName"}, {&D::NickNameLabelWords}, {&D::NickNameAttrWords}},
      {"LoginId", {"LoginId"}, {&D::LoginWords}, {}},
      {"SeiKana+MeiKana",
       {"SeiKana", "MeiKana"},
       {&D::KatakanaLabelWords, &D::HiraganaLabelWords, &D::NameLabelWords},
       {&D::KanaAttrWords, &D::NameAttrWords}},
      {"SeiRomaji+MeiRomaji",
       {"SeiRomaji", "MeiRomaji"},
       {&D::RomajiLabelWords, &D::NameLabelWords},
       {&D::NameAttrWords}},
      {"SeiKanji+MeiKanji", {"SeiKanji", "MeiKanji"}, {&D::NameLabelWords}, {&D::NameAttrWords}},
      {"MobileMailAccount+MobileMailDomain",
       {"MobileMailAccount", "MobileMailDomain"},
       {&D::MobilePrefixWords, &D::MailAddressLabelWords, &D::MailLabelWords},
       {}},
      {"MailAccount+MailDomain",
       {"MailAccount", "MailDomain"},
       {&D::MailAddressLabelWords, &D::MailLabelWords},
       {}},
      {"ZipUpper+ZipLower", {"ZipUpper", "ZipLower"}, {&D::ZipLabelWords}, {&D::ZipAttrWords}},
      {"Mobile1+Mobile2+Mobile3",
       {"Mobile1", "Mobile2", "Mobile3"},
       {&D::MobileLabelWords, &D::TelLabelWords},
       {}},
      {"Fax1+Fax2+Fax3", {"Fax1", "Fax2", "Fax3"}, {&D::FaxLabelWords}, {}},
      {"Tel1+Tel2+Tel3",
       {"Tel1", "Tel2", "Tel3"},
       {&D::TelLabelWords, &D::DaytimeContactWords},
       {}},
      {"ToDouHuKen",
       {"ToDouHuKen"},
       {&D::PrefectureLabelWords, &D::AddressLabelWords},
       {&D::PrefectureAttrWords, &D::AddressAttrWords}},
      {"ShiKuGun",
       {"ShiKuGun"},
       {&D::CityLabelWords, &D::AddressLabelWords},
       {&D::CityAttrWords, &D::AddressAttrWords}},
      {"ChouSon",
       {"ChouSon"},
       {&D::TownLabelWords, &D::TownAreaWords, &D::AddressLabelWords},
       {&D::TownAttrWords, &D::AddressAttrWords}},
      {"BanChi",
       {"BanChi"},
       {&D::BanchiLabelWords, &D::AddressRestWords, &D::AddressLabelWords},
       {&D::AddressAttrWords}},
      {"Building", {"Building"}, {&D::BuildingLabelWords}, {&D::BuildingAttrWords}},
  };
  return tables;
}

// "SeiKana+MeiKana" gives "SeiKana". An item without '+' comes back whole, because find yields
// npos and substr then runs to the end; an empty item stays empty.
std::string FirstPart(const std::string& item) { return item.substr(0, item.find('+')); }

// The first word of `tables` that `text` holds; empty for none.
std::string FirstWordIn(const std::string& text, const std::vector<Words>& tables,
                        const Dictionary& dictionary) {
  for (Words words : tables) {
    const WordTable& table = dictionary.*words;
    // Only the indices up to `table.last` are read, and the size check keeps a `last` beyond the
    // table in range. Empty entries are skipped.
    for (size_t i = 0; i < table.size() && i <= table.last; ++i)
      if (!table[i].empty() && Contains(text, table[i])) return table[i];
  }
  return {};
}

}  // namespace

ItemWord FindItemWord(const std::string& text, const std::string& item, bool attribute,
                      const Dictionary& dictionary) {
  if (text.empty()) return {};
  const std::string part = FirstPart(item);
  for (const ItemWordTables& entry : Tables()) {
    // With no item asked, every group is tried. Otherwise a group is tried only if one of its
    // parts equals the asked part: "Tel2+Tel3" has part "Tel2", so only the Tel1+Tel2+Tel3 group
    // is searched.
    bool asked = part.empty();
    for (const char* p : entry.parts) asked = asked || part == p;
    if (!asked) continue;
    std::string word = FirstWordIn(text, attribute ? entry.attribute : entry.label, dictionary);
    // An asked item is returned as given, so "SeiKana+MeiKana" stays whole; only an unasked search
    // names the group's `items` string.
    if (!word.empty()) return {item.empty() ? entry.items : item, std::move(word)};
  }
  // No word found: the asked item comes back with an empty word. An empty text returns both fields
  // empty, before any table is searched.
  return {item, {}};
}

}  // namespace kakikomi
