/*
 * Fills the select lists that ask for the profile's place or category: prefecture, sex, mobile
 * mail domain, region, marital status, zodiac sign, blood type and job. Each handler reads the
 * option list from the tag's text, checks that the profile's word occurs in it and that the option
 * count fits the handler's range, then records a pick in the table through MatchAndChoose or
 * ChooseByPrefix. ChooseWord and ChooseEitherForm hold that common shape; marriage and job walk
 * their own word tables. FillSelectJob also sets the done flags of the categories it filled, while
 * ReadsAsPrefectureList only tests a list and records nothing.
 */
#include "engine/choice/select_place_handlers.h"

#include "engine/base/sjis_text.h"
#include "engine/choice/choice_words.h"
#include "engine/choice/option_list.h"
#include "engine/text/label_text.h"

namespace kakikomi {
namespace {

// An empty word is never held, so an empty profile entry such as RegionNames slot 0 cannot match
// every list.
bool Holds(const std::string& list, const std::string& word) {
  return !word.empty() && Contains(list, word);
}

// The common shape: the profile's word must occur in the list, the list
// must pass the handler's size test, then the word's option is recorded.
template <typename Fits>
bool ChooseWord(const std::string& tag, const std::string* word, int select,
                PageElementTable& table, Fits fits) {
  const std::string list = ExtractOptionList(tag);
  // A null word ends the handler with false before any size test, so a profile without the value
  // leaves the list untouched.
  if (list.empty() || !word || !Holds(list, *word)) return false;
  // The size test sees the list text and its option count; for the prefecture handler a two-option
  // list holding 東京 fails here because it needs at least 4 options.
  if (!fits(list, OptionCount(list))) return false;
  return MatchAndChoose(select, list, *word, table);
}

// A sign or a blood type written one of two ways: the first way decides
// where it occurs, the second only when the first does not occur.
bool ChooseEitherForm(const std::string& tag, const std::string* first, const std::string* second,
                      int select, PageElementTable& table, int min_options, int max_options) {
  const std::string list = ExtractOptionList(tag);
  if (list.empty() || !first || !second) return false;
  // The first form's prefix is used whenever it is non-empty; the second form is tried only when
  // the first gives nothing.
  std::string prefix = PrefixThrough(list, *first);
  if (prefix.empty()) prefix = PrefixThrough(list, *second);
  if (prefix.empty()) return false;
  const int count = OptionCount(list);
  // Both bounds are inclusive: zodiac lists pass with 12 to 15 options, blood type lists with 3 to
  // 7.
  if (count < min_options || count > max_options) return false;
  return ChooseByPrefix(select, prefix, table);
}

}  // namespace

bool FillSelectToDouHuKen(const std::string&, const std::string& tag, int select,
                          const std::string&, PageElementTable& table, const CData& data) {
  // A list holding the profile's prefecture needs at least 4 options, so a small yes/no style list
  // that happens to name it is left for the other handlers.
  return ChooseWord(tag, EntryAt(data.PrefectureNames, data.ToDouHuKenIndex), select, table,
                    [](const std::string&, int count) { return count >= 4; });
}

bool ReadsAsPrefectureList(const std::string& tag, const CData& data) {
  const std::vector<std::string> options = OptionTexts(ExtractOptionList(tag));
  if (options.empty()) return false;
  // Only the first option is tested for a label word, as in a leading 都道府県を選択 entry; label words
  // in later options do not count.
  if (data.PrefectureLabelWords.FirstContainedIn(options[0]) >= 0) return true;
  constexpr int kFewestPrefectures = 3;
  int prefectures = 0;
  // Counting stops at the third option that contains any prefecture name; options 東京, 大阪, 神奈川
  // return true at 神奈川, while two prefecture options and a heading return false.
  for (const std::string& option : options)
    if (data.PrefectureNames.FirstContainedIn(option) >= 0 && ++prefectures >= kFewestPrefectures)
      return true;
  return false;
}

bool FillSelectSex(const std::string& label, const std::string& tag, int select, const std::string&,
                   PageElementTable& table, const CData& data) {
  // Under a sex label, options that are sentences (男性として占う) still
  // answer it.
  const bool asked = data.SexLabelWords.FirstContainedIn(LastSegment(label)) >= 0;
  return ChooseWord(tag, EntryAt(data.SexNames, data.SexIndex), select, table,
                    [&](const std::string& list, int count) {
                      // A short list passes on size alone: at most 50 bytes of option text and at
                      // most 5 options. A longer list passes only under a sex label and when it
                      // offers both sexes.
                      return (list.size() <= 50 && count <= 5) ||
                             (asked && OffersBothSexes(list, data));
                    });
}

// The profile's own domain text is searched, not the carrier table: the
// stored index only says that the profile has a mobile address.
bool FillSelectMobileDomain(const std::string&, const std::string& tag, int select,
                            const std::string&, PageElementTable& table, const CData& data) {
  // No size test: the profile's domain text occurring anywhere in the list is enough. The address
  // of the member is never null, and an empty domain fails in Holds.
  return ChooseWord(tag, &data.MobileMailDomain, select, table,
                    [](const std::string&, int) { return true; });
}

bool FillSelectRegion(const std::string&, const std::string& tag, int select, const std::string&,
                      PageElementTable& table, const CData& data) {
  const int prefecture = data.ToDouHuKenIndex;
  // The index must lie within both the table's last index and its loaded size before
  // PrefectureRegions is read. Example: index 12 (東京) gives region slot 2, RegionNames[2] 関東, and
  // the list must have at most 13 options.
  if (prefecture < 0 || prefecture > data.PrefectureRegions.last ||
      static_cast<size_t>(prefecture) >= data.PrefectureRegions.size())
    return false;
  // 北海道's region is the empty entry: its region lists stay untouched.
  return ChooseWord(tag, EntryAt(data.RegionNames, data.PrefectureRegions[prefecture]), select,
                    table, [](const std::string&, int count) { return count <= 13; });
}

bool FillSelectMarriage(const std::string&, const std::string& tag, int select, const std::string&,
                        PageElementTable& table, const CData& data) {
  // MarriageIndex 0 chooses the married words, 1 the unmarried words; any other value ends the
  // handler with false.
  const WordTable* words = data.MarriageIndex == 0   ? &data.MarriedWords
                           : data.MarriageIndex == 1 ? &data.UnmarriedWords
                                                     : nullptr;
  if (!words) return false;
  const std::string list = ExtractOptionList(tag);
  if (list.empty()) return false;
  // The first word of the table found in the list decides: if 未婚 occurs but the list has more than
  // 5 options, false is returned without trying 独身.
  for (size_t i = 0; i < words->size() && i <= words->last; ++i) {
    const std::string& word = (*words)[i];
    if (!Holds(list, word)) continue;
    return OptionCount(list) <= 5 && MatchAndChoose(select, list, word, table);
  }
  return false;
}

bool FillSelectSeiza(const std::string&, const std::string& tag, int select, const std::string&,
                     PageElementTable& table, const CData& data) {
  // The kana name is tried before the kanji name at the same SeizaIndex, so a list written in kana
  // and kanji is chosen by the kana form.
  return ChooseEitherForm(tag, EntryAt(data.ZodiacKanaNames, data.SeizaIndex),
                          EntryAt(data.ZodiacKanjiNames, data.SeizaIndex), select, table, 12, 15);
}

bool FillSelectBloodType(const std::string&, const std::string& tag, int select, const std::string&,
                         PageElementTable& table, const CData& data) {
  const int type = data.BloodTypeIndex;
  if (type < 0 || type > 3) return false;
  // Half-width names sit at 0 to 3 and their full-width forms four slots later: type 3 tries AB
  // first, then ＡＢ.
  return ChooseEitherForm(tag, EntryAt(data.BloodTypeNames, type),
                          EntryAt(data.BloodTypeNames, type + 4), select, table, 3, 7);
}

std::string FindCombinedOption(const std::string& list, const JobCategory& first,
                               const JobCategory& second) {
  auto holds = [](const std::string& text, const JobCategory& c) {
    return Holds(text, c.word) || Holds(text, c.alt);
  };
  // Options are scanned in list order and the first holding a main or alternate word of both
  // categories is returned.
  for (const std::string& option : OptionTexts(list))
    if (holds(option, first) && holds(option, second)) return option;
  return {};
}

bool FillSelectJob(const std::string&, const std::string& tag, int select, const std::string&,
                   PageElementTable& table, const CData& data) {
  const std::string list = ExtractOptionList(tag);
  if (list.empty()) return false;
  struct Category {
    JobCategory words;
    uint8_t PageElementTable::*done;
  };
  // Each category pairs the profile's main and alternate word with the done flag that is set when
  // it is filled.
  const Category occupation{{data.JobWord, data.JobWord2}, &PageElementTable::JobDone};
  const Category industry{{data.IndustryWord, data.IndustryWord2}, &PageElementTable::IndustryDone};
  const Category job_type{{data.JobTypeWord, data.JobTypeWord2}, &PageElementTable::JobTypeDone};
  auto present = [&list](const Category& c) {
    return Holds(list, c.words.word) || Holds(list, c.words.alt);
  };

  // One list may ask two categories at once (専門職（医療）).
  const std::pair<const Category*, const Category*> pairs[] = {
      {&occupation, &industry}, {&occupation, &job_type}, {&industry, &job_type}};
  // Pairs are tried occupation and industry first, then occupation and job type, then industry and
  // job type; both categories must occur in the list before a combined option is looked for.
  for (const auto& [a, b] : pairs) {
    if (!present(*a) || !present(*b)) continue;
    const std::string option = FindCombinedOption(list, a->words, b->words);
    if (!option.empty() && MatchAndChoose(select, list, option, table)) {
      // A combined pick answers both categories, so both done flags are set.
      table.*(a->done) = 1;
      table.*(b->done) = 1;
      return true;
    }
  }

  // Single categories follow in the order occupation, industry, job type, the main word before the
  // alternate; the first category whose prefix is chosen wins, and only its flag is set.
  for (const Category* c : {&occupation, &industry, &job_type}) {
    std::string prefix = Holds(list, c->words.word) ? PrefixThrough(list, c->words.word) : "";
    if (prefix.empty() && Holds(list, c->words.alt)) prefix = PrefixThrough(list, c->words.alt);
    if (!prefix.empty() && ChooseByPrefix(select, prefix, table)) {
      table.*(c->done) = 1;
      return true;
    }
  }
  return false;
}

}  // namespace kakikomi
