#include "engine/choice/choice_group_filler.h"

#include "engine/base/sjis_text.h"
#include "engine/choice/choice_words.h"
#include "engine/text/form_turn.h"
#include "engine/text/label_text.h"
#include "engine/text/other_person_block.h"
#include "engine/text/repeated_rows.h"

namespace kakikomi {
namespace {

// Bytes of the caption searched for each item's word.
constexpr int kSexWindow = 6;
constexpr int kMarriageWindow = 10;
constexpr int kEraWindow = 10;
constexpr int kRegionWindow = 12;
constexpr int kPrefectureWindow = 10;
constexpr int kZodiacKanaWindow = 14;
constexpr int kZodiacKanjiWindow = 10;
constexpr int kBloodHalfWindow = 10;
constexpr int kBloodFullWindow = 14;

// Sex and marital status questions have a few answers; a longer row of
// buttons sharing the name is some other question.
constexpr int kMaxSmallGroup = 5;

// SexLabelMode values: where the sex captions stand, decided once a page.
constexpr uint8_t kSexModeUnknown = 0;
constexpr uint8_t kSexCaptionAfter = 1;
constexpr uint8_t kSexCaptionBefore = 2;

// Blood types come as four half-width names, then the same four full-width.
constexpr int kBloodTypes = 4;

// Whether the character starting at `at` is a Latin letter, half or full
// width (the caption is lower case, but a page may still hold capitals).
bool LatinLetterAt(const std::string& text, int at) {
  if (at < 0) return false;
  const auto c = static_cast<unsigned char>(text[at]);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (c != 0x82 || static_cast<size_t>(at) + 1 >= text.size()) return false;
  const auto t = static_cast<unsigned char>(text[at + 1]);
  return (t >= 0x60 && t <= 0x79) || (t >= 0x81 && t <= 0x9A);  // Ａ-Ｚ, ａ-ｚ
}

// Whether the first `bytes` bytes of `caption` hold a blood type word that
// is not the end of a longer one: b型 is not read out of ab型.
bool HeadHasBloodType(const std::string& caption, int bytes, const std::string& word) {
  const std::string head = Left(caption, bytes);
  int previous = -1;
  for (int at = 0; at < static_cast<int>(head.size()); at += CharLengthAt(head, at)) {
    if (head.compare(at, word.size(), word) == 0 && !LatinLetterAt(head, previous)) return true;
    previous = at;
  }
  return false;
}

const std::string& ValueOf(const ChoiceGroupState& state, int index, const PageElementTable& t) {
  return state.kind == ChoiceKind::kRadio ? t.RadioValues[index] : t.CheckboxValues[index];
}

class ButtonFiller {
 public:
  ButtonFiller(ChoiceGroupState state, const std::string& label, int index, const std::string& name,
               PageElementTable& table, const CData& data)
      : s_(state),
        label_(label),
        index_(index),
        name_(name),
        table_(table),
        data_(data),
        caption_(CaptionOrValueWord(ButtonCaption(table), ValueOf(state, index, table), data)),
        before_(table.ControlLabels[0]) {}

  bool Run() {
    if (name_ != s_.group_name) {
      s_.group_name.clear();
      s_.group_done = 0;
    }
    if (Sex() || Marriage() || Age() || Job() || Era() || Region() || Prefecture() || Zodiac() ||
        BloodType())
      return true;
    return name_ == s_.group_name;
  }

 private:
  bool Open() const { return !s_.group_done; }
  bool Radio() const { return s_.kind == ChoiceKind::kRadio; }

  // Ticks this button for an item and settles its group.
  bool Tick(uint8_t& done, int code) {
    done = 1;
    table_.LastFieldCode = code;
    MarkTicked();
    return true;
  }
  void MarkTicked() {
    s_.ticks[index_] = 1;
    s_.group_name = name_;
    s_.group_done = 1;
  }

  bool SmallGroup() const { return GroupSize(table_, name_, index_, s_.kind) <= kMaxSmallGroup; }

  bool Sex() {
    if (!table_.SexOffered || !Open() || table_.SexDone) return false;
    if (data_.SexIndex != 0 && data_.SexIndex != 1) return false;
    const std::string* word = TableWord(data_.SexNames, data_.SexIndex);
    if (!word) return false;
    bool found;
    if (Radio()) {
      DecideSexLabelMode();
      found = table_.SexLabelMode == kSexCaptionBefore ? EndsNear(before_, *word)
                                                       : HeadHas(caption_, kSexWindow, *word);
    } else {
      found = HeadHas(caption_, kSexWindow, *word);
    }
    return found && SmallGroup() && Tick(table_.SexDone, choice_code::kSex);
  }

  // The first sex row met tells whether captions stand before the buttons
  // (男○ 女○) or after them (○男性 ○女性).
  void DecideSexLabelMode() {
    if (table_.SexLabelMode != kSexModeUnknown) return;
    bool before = false, after = false;
    for (int i = 0; i < 2; ++i) {
      const std::string* sex = TableWord(data_.SexNames, i);
      if (!sex) continue;
      before = before || EndsNear(before_, *sex);
      after = after || Contains(caption_, *sex);
    }
    if (before)
      table_.SexLabelMode = kSexCaptionBefore;
    else if (after)
      table_.SexLabelMode = kSexCaptionAfter;
  }

  bool Marriage() {
    if (data_.MarriageIndex != 0 && data_.MarriageIndex != 1) return false;
    if (!table_.MarriageOffered || !Open() || table_.MarriageDone) return false;
    const WordTable& words = data_.MarriageIndex == 0 ? data_.MarriedWords : data_.UnmarriedWords;
    for (size_t i = 0; i < words.size() && i <= words.last; ++i)
      if (HeadHas(caption_, kMarriageWindow, words[i]) && SmallGroup())
        return Tick(table_.MarriageDone, choice_code::kMarriage);
    return false;
  }

  // An age label (年齢, 年代, ...) in front of a group arms it; its buttons
  // are then tested until one names the profile's age bracket.
  bool Age() {
    if (data_.Age < 0 || !table_.AgeOffered) return false;
    if (Open() && !table_.AgeDone && !s_.age_armed &&
        data_.AgeLabelWords.FirstContainedIn(label_) >= 0) {
      s_.age_armed = 1;
      s_.age_group = name_;
    }
    if (!s_.age_armed || name_ != s_.age_group || !AgeLabelMatches(table_, data_)) return false;
    s_.age_armed = 0;
    return Tick(table_.AgeDone, choice_code::kAge);
  }

  // Job captions are tested even in a settled group: a later button naming
  // two of the profile's categories at once is the better answer.
  bool Job() {
    if (!table_.JobOffered || s_.job_state >= 2 || !JobLabelMatches(s_.kind, table_, data_))
      return false;
    if (!Radio()) {
      // Of several boxes naming a category only the last one stays ticked.
      if (table_.LastJobCheckbox >= 0) s_.ticks[table_.LastJobCheckbox] = 0;
      table_.LastJobCheckbox = index_;
    }
    MarkTicked();
    return true;
  }

  bool Era() {
    if (!table_.EraOffered || !Open() || table_.EraMode) return false;
    const std::string* era = TableWord(data_.EraNames, data_.Era);
    // The era is recorded so that the next year list is read as era years.
    return era && HeadHas(caption_, kEraWindow, *era) && Tick(table_.EraMode, choice_code::kEra);
  }

  bool Region() {
    if (!table_.RegionOffered || !Open() || table_.RegionDone) return false;
    const int prefecture = data_.ToDouHuKenIndex;
    const ByteTable& regions = data_.PrefectureRegions;
    if (prefecture < 0 || prefecture > regions.last ||
        static_cast<size_t>(prefecture) >= regions.size())
      return false;
    // 北海道's region word is empty: it never names a region.
    const std::string* region = TableWord(data_.RegionNames, regions[prefecture]);
    return region && HeadHas(caption_, kRegionWindow, *region) &&
           Tick(table_.RegionDone, choice_code::kRegion);
  }

  bool Prefecture() {
    if (!table_.ToDouHuKenOffered || !Open() || table_.ToDouHuKenDone) return false;
    const std::string* name = TableWord(data_.PrefectureNames, data_.ToDouHuKenIndex);
    return name && HeadHas(caption_, kPrefectureWindow, *name) &&
           Tick(table_.ToDouHuKenDone, choice_code::kToDouHuKen);
  }

  bool Zodiac() {
    if (!table_.SeizaOffered || !Open() || table_.SeizaDone) return false;
    const std::string* kana = TableWord(data_.ZodiacKanaNames, data_.SeizaIndex);
    const std::string* kanji = TableWord(data_.ZodiacKanjiNames, data_.SeizaIndex);
    const bool found = (kana && HeadHas(caption_, kZodiacKanaWindow, *kana)) ||
                       (kanji && HeadHas(caption_, kZodiacKanjiWindow, *kanji));
    return found && Tick(table_.SeizaDone, choice_code::kSeiza);
  }

  // The caption is lower case, as all label texts: a型, ａｂ型.
  bool BloodType() {
    const int type = data_.BloodTypeIndex;
    if (type < 0 || type >= kBloodTypes) return false;
    if (!table_.BloodTypeOffered || !Open() || table_.BloodTypeDone) return false;
    static const std::string kTypeMark = Sjis("型");
    const std::string* half = TableWord(data_.BloodTypeLowerNames, type);
    const std::string* full = TableWord(data_.BloodTypeLowerNames, type + kBloodTypes);
    const bool found = (half && HeadHasBloodType(caption_, kBloodHalfWindow, *half + kTypeMark)) ||
                       (full && HeadHasBloodType(caption_, kBloodFullWindow, *full + kTypeMark));
    return found && Tick(table_.BloodTypeDone, choice_code::kBloodType);
  }

  ChoiceGroupState s_;
  const std::string& label_;
  const int index_;
  const std::string& name_;
  PageElementTable& table_;
  const CData& data_;
  const std::string caption_;
  const std::string& before_;
};

}  // namespace

ChoiceGroupState ChoiceGroupState::Radios(PageElementTable& t) {
  return {ChoiceKind::kRadio, t.RadioCheck.data(), t.RadioGroupName, t.RadioGroupDone,
          t.RadioAgeArmed,    t.RadioAgeGroup,     t.RadioJobState};
}

ChoiceGroupState ChoiceGroupState::Checkboxes(PageElementTable& t) {
  return {ChoiceKind::kCheckbox, t.CheckboxCheck.data(), t.CheckboxGroupName, t.CheckboxGroupDone,
          t.CheckboxAgeArmed,    t.CheckboxAgeGroup,     t.CheckboxJobState};
}

bool FillChoiceButton(ChoiceGroupState state, const std::string& label, int index,
                      const std::string& name, PageElementTable& table, const CData& data) {
  const int count = state.kind == ChoiceKind::kRadio ? table.RadioCount : table.CheckboxCount;
  if (index < 0 || index >= count) return false;
  const int position = state.kind == ChoiceKind::kRadio ? table.RadioPositions[index]
                                                        : table.CheckboxPositions[index];
  EnterFormOf(position, table);
  // A group asked of someone else stays empty to its last button.
  if (!name.empty() && name == table.SomeoneElsesGroup) {
    table.BoxDecision = PageElementTable::Decision::kOtherPerson;
    return true;
  }
  if (BelongsToSomeoneElse(position, true, table, data)) {
    table.SomeoneElsesGroup = name;
    return true;
  }
  const ItemsReceived before = ItemsBefore(table);
  const uint8_t earlier = state.ticks[index];
  const bool result = ButtonFiller(state, label, index, name, table, data).Run();
  // A button repeating an item in a row of the same series stays unticked.
  SettleRow(before, position, name, state.ticks[index] != earlier, table,
            [&] { state.ticks[index] = earlier; });
  return result;
}

}  // namespace kakikomi
