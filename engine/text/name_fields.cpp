#include "engine/text/name_fields.h"

#include <utility>

#include "engine/base/sjis_text.h"
#include "engine/text/box_row.h"
#include "engine/text/label_text.h"

namespace kakikomi {
namespace {

// The values one name form works with: the first box of a pair, the second,
// and the whole name for a single box.
struct NameParts {
  std::string first, second, whole;
};

NameParts PartsOf(int variant, const CData& data) {
  switch (variant) {
    case kNameRomaji:
      return {data.SeiRomaji, data.MeiRomaji, data.NameRomaji};
    case kNameHiragana:
      return {data.SeiKana, data.MeiKana, data.NameKana};
    case kNameKatakana:
      return {data.SeiKatakana, data.MeiKatakana, data.NameKatakana};
    case kNameKanji:
      return {data.SeiKanji, data.MeiKanji, data.NameKanji};
    case kNameHiraganaGivenFirst:
      return {data.MeiKana, data.SeiKana, {}};
    case kNameKatakanaGivenFirst:
      return {data.MeiKatakana, data.SeiKatakana, {}};
    case kNameKanjiGivenFirst:
      return {data.MeiKanji, data.SeiKanji, {}};
    default:
      return {};
  }
}

// A following box labelled 氏名 in a few characters is the full-name box,
// not the second half of a pair.
constexpr int kFullNameLabelBytes = 8;

bool AnyWordIn(const WordTable& table, const std::string& text) {
  return table.FirstContainedIn(text) >= 0;
}

// Whether the label before this box and the text before the next one name
// the two halves of a name. Sets `given_first` when the given-name word
// comes first (a romaji pair written given name, family name).
bool LabelsNamePair(int variant, const std::string& label, const std::string& next,
                    const CData& data, bool& given_first) {
  const WordTable& pairs = data.SeiMeiPairs;
  for (size_t i = 0; i <= pairs.last && 2 * i + 1 < pairs.size(); ++i) {
    const std::string& family = pairs[2 * i];
    const std::string& given = pairs[2 * i + 1];
    bool hit = Contains(label, family) && Contains(next, given);
    if (!hit && (variant == kNameRomaji || variant > kNameKanji) && Contains(label, given) &&
        Contains(next, family)) {
      hit = true;
      given_first = variant == kNameRomaji;
    }
    if (hit)
      return !(Contains(next, Sjis("氏名")) &&
               static_cast<int>(next.size()) <= kFullNameLabelBytes);
  }
  return false;
}

bool TagsNamePair(const PageElementTable& table, const CData& data) {
  const WordTable& pairs = data.SeiMeiPairs;
  for (size_t i = 0; i <= pairs.last && 2 * i + 1 < pairs.size(); ++i)
    if (Contains(table.ControlTags[0], pairs[2 * i]) &&
        Contains(table.ControlTags[1], pairs[2 * i + 1]))
      return true;
  return false;
}

// The next box asks for something else: a nickname, the reading or romaji of
// a kanji name, or another party's name (会社名, ...).
bool NextAsksOtherwise(int variant, const std::string& next, const PageElementTable& table,
                       const CData& data) {
  if (AnyWordIn(data.NickNameLabelWords, table.ControlLabels[1])) return true;
  if (variant == kNameKanji &&
      (AnyWordIn(data.HiraganaLabelWords, next) || AnyWordIn(data.KatakanaLabelWords, next) ||
       AnyWordIn(data.RomajiLabelWords, next)))
    return true;
  for (const char* suffix : {"の", "名", "名カナ"})
    if (MentionsOwner(next, Sjis(suffix), data)) return true;
  return false;
}

}  // namespace

bool FillName(int variant, const std::string& entry_label, int index, PageElementTable& table,
              const CData& data) {
  if (index < 0 || index >= table.Slots(kCursorText)) return true;
  NameParts parts = PartsOf(variant, data);
  bool pair = false;
  if (BoxRow(table, kBoxText, index, 1)) {
    const bool pass_zero = table.PassNumber == 0;
    const std::string next =
        pass_zero ? LastSegment(table.ControlLabels[1]) : AttributeText(table.ControlTags[1]);
    bool given_first = false;
    pair = LabelsNamePair(variant, entry_label, next, data, given_first);
    if (given_first) std::swap(parts.first, parts.second);
    if (pass_zero && (table.ControlLabels[1].empty() || TagsNamePair(table, data))) pair = true;
    if (pair && NextAsksOtherwise(variant, next, table, data)) pair = false;

    if (variant == kNameRomaji && ContainsVowel(table.ControlLabels[1], table.ControlLabels[0])) {
      parts.first = RomajiCapitalize(parts.first);
      parts.second = RomajiCapitalize(parts.second);
      // The whole name keeps the family name first, however a pair would
      // have been ordered.
      parts.whole = RomajiCapitalize(data.SeiRomaji) + " " + RomajiCapitalize(data.MeiRomaji);
    }
  }

  if (pair)
    RecordRow(table, kBoxText, index, {parts.first, parts.second});
  else
    table.TextValue[index] = parts.whole;
  return true;
}

bool ContainsVowel(const std::string& a, const std::string& b) {
  for (const char* vowel : {"a", "i", "u", "e", "o"})
    if (Contains(a, vowel) || Contains(b, vowel)) return true;
  return false;
}

std::string RomajiCapitalize(const std::string& text) {
  if (text.empty()) return text;
  const int first = CharLengthAt(text, 0);
  std::string result = text.substr(0, first);
  // Only marks are dropped: small letters stay (a name typed as "Taro"), and
  // a name in full-width letters keeps them, made small.
  for (size_t at = first; at < text.size();) {
    const int length = CharLengthAt(text, at);
    const char c = text[at];
    if (length == 2)
      result += ToLower(text.substr(at, 2));
    else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      result += ToLower(std::string(1, c));
    at += length;
  }
  return result;
}

}  // namespace kakikomi
