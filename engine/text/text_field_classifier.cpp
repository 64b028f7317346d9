#include "engine/text/text_field_classifier.h"

#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/core/label_extraction.h"
#include "engine/signals/label_sources.h"
#include "engine/signals/statement_filler.h"
#include "engine/text/address_fields.h"
#include "engine/text/address_parts.h"
#include "engine/text/asked_formats.h"
#include "engine/text/birth_fields.h"
#include "engine/text/box_row.h"
#include "engine/text/contact_fields.h"
#include "engine/text/field_codes.h"
#include "engine/text/form_turn.h"
#include "engine/text/label_text.h"
#include "engine/text/other_person_block.h"
#include "engine/text/repeated_rows.h"
#include "engine/text/text_completions.h"

namespace kakikomi {
namespace {

// The rules' own marks and phrases, beside the dictionary's word tables.
struct RuleWords {
  std::string other = Sjis("その他");
  // A company named in a building label is turned so the skip word 会社
  // does not cut the label short.
  std::string company = Sjis("会社"), company_turned = Sjis("社会");
  std::string company_attr = "comp";
  std::vector<std::string> brackets = {"(", ")", Sjis("（"), Sjis("）")};
  std::string of = Sjis("の"), name = Sjis("名");
  std::vector<std::string> owner_suffixes = {Sjis("の"), Sjis("名カナ"), Sjis("名ふり"),
                                             Sjis("名フリ"), Sjis("名")};
  // 携帯電話 is turned while the phone words are sought, so 電話 inside it
  // is not taken for the home phone.
  std::string mobile_phone = Sjis("携帯電話"), mobile_phone_turned = Sjis("話電帯携");
  std::string mobile_allowed = Sjis("携帯可");
  std::vector<std::string> age_marks = {Sjis("歳"), Sjis("才")};
  std::vector<std::string> at_marks = {"@", Sjis("＠")};
  std::string example = Sjis("例");
  std::string sei = Sjis("せい"), mei = Sjis("めい");
  std::string sei_katakana = Sjis("セイ"), mei_katakana = Sjis("メイ");
  std::string family = Sjis("姓");
  std::string name_hiragana = Sjis("なまえ"), name_katakana = Sjis("ナマエ");
  std::string address_attr = "addr";  // address1_kana: a name that reads an address
};

const RuleWords& Words() {
  static const RuleWords words;
  return words;
}

constexpr int kShortSkipRest = 20;   // what a skip word leaves below this breaks the chain
constexpr int kAgeMarkWindow = 3;    // bytes after the box that may hold 歳 or 才
constexpr int kShortHyphenText = 5;  // a hyphen text between two postal code boxes
constexpr int kShortEntryLabel = 9;  // an unlabelled address continuation box's label is shorter
constexpr int kZipWidth = 8;         // 123-4567: the widest postal code box
constexpr int kConfirmBelowWindow = 50;  // bytes after the box that may ask to confirm

// Whether `mode` has a value slot at `index`.
bool IndexFits(const PageElementTable& table, int mode, int index) {
  if (index < 0) return false;
  switch (mode) {
    case kModeTextInput:
      return index < table.Slots(kCursorText);
    case kModeTextArea:
      return index < table.Slots(kCursorTextArea);
    case kModeEmail:
      return index < table.Slots(kCursorEmail);
    case kModeTel:
      return index < table.Slots(kCursorTel);
  }
  return false;
}

template <typename F>
void EachWord(const WordTable& words, F&& f) {
  for (size_t i = 0; i < words.size() && i <= words.last; ++i) f(words[i]);
}

bool Holds(const std::string& text, const WordTable& words) {
  return words.FirstContainedIn(text) >= 0;
}

// "For each word, while found": `hit` sees the label before each cut, so it
// can still ask what follows the word.
template <typename Hit>
void CutEach(std::string& label, const WordTable& words, Hit&& hit) {
  EachWord(words, [&](const std::string& word) {
    if (word.empty()) return;
    while (Contains(label, word)) {
      hit(word);
      label = CutThrough(label, word);
    }
  });
}
void CutEach(std::string& label, const WordTable& words) {
  CutEach(label, words, [](const std::string&) {});
}

int ElementKindAt(const PageElementTable& table, int position) {
  return position >= 0 && position < table.PositionSlots() ? table.ElementKinds[position]
                                                           : static_cast<int>(kKindEnd);
}

// One control's run through the rules.
struct RuleRun {
  const CData& data;
  PageElementTable& table;
  int mode;
  int index;
  std::string& label;  // WorkLabel
  int kind = kTextUnclassified;
  bool decided = false;            // no later step runs
  AddressReadingAsk reading = {};  // what a kTextAddressReading box asks for

  bool Pass0() const { return table.PassNumber == 0; }
  bool Pass1() const { return table.PassNumber == 1; }
  int Code() const { return table.LastFieldCode; }
  bool CodeIs(int a, int b) const { return Code() == a || Code() == b; }
  const std::string& Tag() const { return table.ControlTags[0]; }
  // The text between this control and the next.
  const std::string& Following() const { return table.ControlLabels[1]; }
  bool Sentence(const std::string& word) const { return FollowedByParticle(label, word, data); }
  bool HasMobileMail() const { return data.MobileDomainIndex >= 0; }

  // Element kinds at this text input's position and the one after it.
  int ThisKind() const { return ElementKindAt(table, table.TextPositions[index]); }
  int NextKind() const { return ElementKindAt(table, table.TextPositions[index] + 1); }

  // A dedicated box for an item that went into a textarea takes it back.
  void TakeBackFromArea(int item) {
    const int slot = table.TextAreaSlot[item];
    if (slot >= 0 && slot < table.Slots(kCursorTextArea)) table.TextAreaValue[slot].clear();
  }
  void End(int final_kind) {
    kind = final_kind;
    decided = true;
  }
};

// A word that asks for `item` unless it is part of a sentence.
auto Asks(RuleRun& r, int item) {
  return [&r, item](const std::string& word) {
    if (!r.Sentence(word)) {
      r.TakeBackFromArea(item);
      r.kind = item;
    }
  };
}
auto Sets(RuleRun& r, int item) {
  return [&r, item](const std::string&) { r.kind = item; };
}

// --- Normalising the label ---

void NotAfterOther(RuleRun& r) {
  // A box after "その他" is a free answer whatever its name says.
  if (r.Pass1() && EndsNear(r.table.ControlLabels[0], Words().other)) r.End(kTextUnclassified);
}

void TurnCompanyInBuilding(RuleRun& r) {
  if (IsAddressPartCode(r.Code()) && Contains(r.label, Words().company) &&
      IsBuildingText(r.label, r.data, r.table.PassNumber))
    r.label = ReplaceAll(r.label, Words().company, Words().company_turned);
}

void NoCompanyAttr(RuleRun& r) {
  if (r.Pass1() && Contains(r.label, Words().company_attr)) r.End(kTextUnclassified);
}

void DropBrackets(RuleRun& r) {
  if (!r.Pass0()) return;
  for (const std::string& bracket : Words().brackets) r.label = ReplaceAll(r.label, bracket, "");
}

void DropOwnerPhrases(RuleRun& r) {
  r.label = DropOwnerNamePhrase(r.label, Words().of, r.data, r.table);
  for (const std::string& suffix : Words().owner_suffixes)
    r.label = DropOwnerPrefix(r.label, suffix, r.data, r.table);
}

void CutSkipWords(RuleRun& r) {
  // Only what follows a question, request or quiz heading is left to classify.
  EachWord(r.data.SkipLabelWords, [&](const std::string& word) {
    while (!word.empty() && Contains(r.label, word)) {
      r.label = CutThrough(r.label, word);
      if (static_cast<int>(r.label.size()) < kShortSkipRest) r.table.LastFieldCode = kFieldNone;
    }
  });
}

// --- The classification rules ---

void RomajiName(RuleRun& r) {
  if ((r.table.NameRomajiDone && r.table.TextAreaSlot[kTextNameRomaji] < 0) || !NotQuizTag(r.Tag()))
    return;
  CutEach(r.label, r.data.RomajiLabelWords, Asks(r, kTextNameRomaji));
}

bool ReadingDone(const RuleRun& r) { return r.table.NameKanaDone || r.table.NameKatakanaDone; }

// A name attribute that holds a reading word and an address word
// (address1_kana) reads the address, in a script it does not say: that box
// stays empty.
bool NameReadsAddress(const RuleRun& r) {
  const CData& d = r.data;
  return Contains(r.label, Words().address_attr) || Holds(r.label, d.AddressAttrWords) ||
         Holds(r.label, d.PrefectureAttrWords) || Holds(r.label, d.CityAttrWords) ||
         Holds(r.label, d.TownAttrWords) || Holds(r.label, d.BuildingAttrWords);
}

void LeaveAddressReading(RuleRun& r) {
  r.table.LastFieldCode = kFieldNone;
  r.End(kTextAddressReading);
}

// Asks(r, item) for a reading of the name, unless the word reads an address
// (都道府県カナ, 市区町村フリガナ): that box takes the address's reading in the
// same script, and is not offered again by a name such as address1_kana.
auto AsksReading(RuleRun& r, int item) {
  return [&r, item](const std::string& word) {
    if (r.decided) return;
    if (const std::optional<AddressPart> part = AddressPartRead(r.label, word, r.data)) {
      r.reading = {*part,
                   item == kTextNameHiragana ? ReadingScript::kHiragana : ReadingScript::kKatakana};
      LeaveAddressReading(r);
      return;
    }
    Asks(r, item)(word);
  };
}

// Once the name's reading is done its rules stand aside, but a label that
// reads an address (住所フリガナ under the name's フリガナ) still asks for the
// address's reading: it is never the address or its continuation.
void AsksAddressReadingOnly(RuleRun& r, const WordTable& words, ReadingScript script) {
  EachWord(words, [&](const std::string& word) {
    if (r.decided || word.empty() || !Contains(r.label, word)) return;
    if (const std::optional<AddressPart> part = AddressPartRead(r.label, word, r.data)) {
      r.reading = {*part, script};
      LeaveAddressReading(r);
    }
  });
}

void HiraganaName(RuleRun& r) {
  if (!NotQuizTag(r.Tag())) return;
  if (r.Pass1() && Holds(r.label, r.data.KanaAttrWords)) {
    if (NameReadsAddress(r)) return LeaveAddressReading(r);
    if (!ReadingDone(r)) r.kind = kTextNameHiragana;
  }
  if (ReadingDone(r) && r.table.TextAreaSlot[kTextNameHiragana] < 0) {
    AsksAddressReadingOnly(r, r.data.HiraganaLabelWords, ReadingScript::kHiragana);
    return;
  }
  CutEach(r.label, r.data.KanaFalseWords);
  CutEach(r.label, r.data.HiraganaLabelWords, AsksReading(r, kTextNameHiragana));
}

void KatakanaName(RuleRun& r) {
  if (!NotQuizTag(r.Tag())) return;
  if (ReadingDone(r) && r.table.TextAreaSlot[kTextNameKatakana] < 0) {
    AsksAddressReadingOnly(r, r.data.KatakanaLabelWords, ReadingScript::kKatakana);
    return;
  }
  CutEach(r.label, r.data.KatakanaLabelWords, AsksReading(r, kTextNameKatakana));
}

void KanjiName(RuleRun& r) {
  if (!NotQuizTag(r.Tag())) return;
  if (r.Pass1() && !r.table.NameKanjiDone) {
    r.label = DropOwnerPrefix(r.label, Words().name, r.data, r.table);
    if (Holds(r.label, r.data.NameAttrWords)) r.kind = kTextNameKanji;
  }
  if (r.table.NameKanjiDone && r.table.TextAreaSlot[kTextNameKanji] < 0) return;
  if (r.Pass0()) r.label = DropOwnerPrefix(r.label, Words().name, r.data, r.table);
  CutEach(r.label, r.data.NameLabelWords, Asks(r, kTextNameKanji));
}

void Zip(RuleRun& r) {
  if (r.table.ZipDone) return;
  if (r.Pass1() && Holds(r.label, r.data.ZipAttrWords)) r.kind = kTextZip;
  CutEach(r.label, r.data.ZipLabelWords, Sets(r, kTextZip));
}

void HomePhone(RuleRun& r) {
  if (r.table.TelDone) return;
  const RuleWords& w = Words();
  r.label = ReplaceAll(r.label, w.mobile_phone, w.mobile_phone_turned);
  EachWord(r.data.TelLabelWords, [&](const std::string& word) {
    while (!word.empty() && Contains(r.label, word)) {
      r.label = ReplaceAll(CutThrough(r.label, word), w.mobile_allowed, "");
      r.kind = kTextHomePhone;
    }
  });
  r.label = ReplaceAll(r.label, w.mobile_phone_turned, w.mobile_phone);
}

void MobileMail(RuleRun& r) {
  if (!r.HasMobileMail()) return;
  EachWord(r.data.MobilePrefixWords, [&](const std::string& mobile) {
    EachWord(r.data.MailAddressLabelWords, [&](const std::string& address) {
      const std::string word = mobile + address;
      while (Contains(r.label, word)) {
        const std::string before = r.label;
        if (!r.Sentence(word)) r.kind = kTextMobileMail;
        r.label = CutThrough(r.label, word);
        // A refusal after the words keeps it in the label for the test below.
        if (Holds(r.label, r.data.RefusalWords)) r.label = ReplaceAll(before, word, "");
      }
    });
  });
  if (r.kind != kTextMobileMail) return;

  // Mobile mail refused: the PC address is asked for.
  EachWord(r.data.RefusalWords, [&](const std::string& refusal) {
    while (Contains(r.label, refusal)) {
      if (!r.Sentence(refusal)) r.TakeBackFromArea(kTextPcMail);
      if (FollowedByMagazine(r.label, refusal, r.data)) break;
      r.label = CutThrough(r.label, refusal);
      r.kind = kTextPcMail;
    }
  });
  if (r.kind != kTextMobileMail && r.kind != kTextPcMail) return;
  if (r.Pass1() && Holds(r.label, r.data.CountAttrWords)) {
    r.kind = kTextCountField;
  } else if (Holds(r.label, r.data.CountLabelWords)) {
    r.table.LastFieldCode = kFieldNone;
    r.kind = kTextCountField;
  }
}

void PcMail(RuleRun& r) {
  CutEach(r.label, r.data.MailLabelWords, [&](const std::string& word) {
    if (!r.Sentence(word)) {
      r.TakeBackFromArea(kTextPcMail);
      r.kind = kTextPcMail;
    }
    if (!FollowedByMagazine(r.label, word, r.data)) r.kind = kTextPcMail;
  });
  if (r.kind == kTextPcMail) {
    // A box for a number of mails.
    if (r.Pass1() && Holds(r.label, r.data.CountAttrWords)) {
      r.kind = kTextRejected;
    } else if (Holds(r.label, r.data.CountLabelWords)) {
      r.table.LastFieldCode = kFieldNone;
      r.kind = kTextRejected;
    }
  }
  if (r.kind < kTextCountField) r.End(r.kind);
}

void MailConfirmation(RuleRun& r) {
  if (!r.CodeIs(kFieldPcMail, kFieldMobileMail)) return;
  CutEach(r.label, r.data.ConfirmWords, [&](const std::string&) {
    if (r.Code() == kFieldPcMail) r.kind = kTextPcMail;
    if (r.Code() == kFieldMobileMail && r.HasMobileMail()) r.kind = kTextMobileMail;
  });
}

void MobilePhone(RuleRun& r) {
  if (r.kind == kTextMobileMail || r.kind == kTextPcMail || r.table.MobileDone ||
      Holds(r.label, r.data.MobileSiteWords))
    return;
  bool mobile = false;
  CutEach(r.label, r.data.MobileLabelWords, [&](const std::string&) {
    mobile = true;
    r.kind = kTextMobilePhone;
  });
  // A mobile word followed by a refusal asks for the home phone.
  if (mobile) CutEach(r.label, r.data.RefusalWords, Sets(r, kTextHomePhone));
}

void Fax(RuleRun& r) {
  if (r.table.FaxDone) return;
  CutEach(r.label, r.data.FaxLabelWords, Sets(r, kTextFax));
}

void DaytimeContact(RuleRun& r) {
  CutEach(r.label, r.data.DaytimeContactWords, [&](const std::string&) {
    if (r.data.DaytimeContactIndex == 0) r.kind = kTextHomePhone;
    if (r.data.DaytimeContactIndex == 1) r.kind = kTextMobilePhone;
  });
}

void Sex(RuleRun& r) {
  if (r.table.SexDone) return;
  if (r.Pass1() && Holds(r.label, r.data.SexAttrWords)) r.kind = kTextSex;
  CutEach(r.label, r.data.SexLabelWords, Sets(r, kTextSex));
}

void Job(RuleRun& r) {
  if (r.data.JobIndex < 0 || r.table.JobDone) return;
  CutEach(r.label, r.data.JobLabelWords, Sets(r, kTextJob));
}

// The user's era name, or empty when Era lies outside the table.
const std::string& UserEra(const CData& data) {
  static const std::string none;
  const int era = data.Era;
  if (era < 0 || era > data.EraNames.last || static_cast<size_t>(era) >= data.EraNames.size())
    return none;
  return data.EraNames[era];
}

void BirthDate(RuleRun& r) {
  if (r.mode == kModeTextInput) {
    // An unlabelled box after the era list, or a box whose label ends in the
    // user's era name, is the year box.
    const std::string& entry = r.table.EntryLabel;
    const std::string& era = UserEra(r.data);
    if ((r.Code() == kFieldEra && entry.empty()) ||
        (r.Code() != kFieldEra && !era.empty() && EndsNear(entry, era))) {
      r.label.clear();
      r.kind = kTextBirthDate;
    }
  }
  if (r.table.YearDone && (r.table.YearClosed || r.table.EraMode)) return;
  if (r.Pass1()) CutEach(r.label, r.data.BirthAttrWords, Sets(r, kTextBirthDate));
  CutEach(r.label, r.data.BirthLabelWords, Sets(r, kTextBirthDate));
}

void Age(RuleRun& r) {
  if (!r.Pass0() || r.data.Age < 0 || r.table.AgeDone) return;
  // An age word inside a sentence (年齢が追加されます) labels no age box.
  CutEach(r.label, r.data.AgeLabelWords, [&](const std::string& word) {
    if (!r.Sentence(word)) r.kind = kTextAge;
  });
  if (r.kind == kTextAge) return;
  // A box followed by 歳 asks for the age.
  const std::string head = Left(r.Following(), kAgeMarkWindow);
  for (const std::string& mark : Words().age_marks) {
    if (StartsNear(head, mark)) {
      r.label.clear();
      r.kind = kTextAge;
      return;
    }
  }
}

void Comment(RuleRun& r) {
  CutEach(r.label, r.data.CommentWords, [&](const std::string&) {
    r.table.LastFieldCode = kFieldNone;
    r.kind = kTextComment;
  });
}

void Opinion(RuleRun& r) {
  CutEach(r.label, r.data.OpinionWords, [&](const std::string&) {
    r.table.LastFieldCode = kFieldNone;
    r.kind = kTextOpinion;
  });
}

void Prefecture(RuleRun& r) {
  if (r.table.ToDouHuKenDone) return;
  const int kind_before = r.kind;
  const std::string label_before = r.label;
  if (r.Pass1() && Holds(r.label, r.data.PrefectureAttrWords)) r.kind = kTextPrefecture;
  CutEach(r.label, r.data.PrefectureLabelWords, Sets(r, kTextPrefecture));
  // A label that asks for more than the prefecture is an address label.
  const CData& d = r.data;
  if (r.kind == kTextPrefecture && r.Pass0() &&
      (Holds(r.label, d.CityLabelWords) || Holds(r.label, d.TownLabelWords) ||
       Holds(r.label, d.BanchiLabelWords) || Holds(r.label, d.BuildingLabelWords) ||
       Holds(r.label, d.AddressRestWords))) {
    r.kind = kind_before;
    r.label = label_before;
  }
}

bool AfterPrefectureOrZip(const RuleRun& r) { return r.CodeIs(kFieldPrefecture, kFieldZip); }

// A box named for the postal code (zip01) is no continuation of the address,
// however short its name.
bool NamedForZip(const RuleRun& r) { return r.Pass1() && Holds(r.label, r.data.ZipAttrWords); }

void Address(RuleRun& r) {
  if (!r.table.AddressDone[0]) {
    const int kind_before = r.kind;
    if (r.Pass1() && Holds(r.label, r.data.AddressAttrWords)) r.kind = kTextAddress;
    CutEach(r.label, r.data.AddressLabelWords, Sets(r, kTextAddress));
    // A box no wider than a postal code, under a label that names the postal
    // code before 住所 (as in a heading), takes the code: an address would be
    // cut off by the page.
    const int width = r.mode == kModeTextInput ? r.table.TextMaxLength[r.index] : 0;
    if (kind_before == kTextZip && r.kind == kTextAddress && width > 0 && width <= kZipWidth)
      r.kind = kTextZip;
    // 住所 over a postal code split in two boxes joined by a hyphen.
    const std::string& between = r.Following();
    if (r.kind == kTextAddress && r.mode == kModeTextInput &&
        static_cast<int>(between.size()) <= kShortHyphenText && r.ThisKind() == kKindText &&
        r.NextKind() == kKindText) {
      EachWord(r.data.HyphenChars, [&](const std::string& hyphen) {
        if (StartsNear(between, hyphen)) r.kind = kTextZip;
      });
    }
  }
  if (AfterPrefectureOrZip(r) || r.kind == kTextPrefecture) {
    if (r.Pass1() && Holds(r.label, r.data.CityAttrWords)) r.kind = kTextAddressFromCity;
    CutEach(r.label, r.data.CityLabelWords, Sets(r, kTextAddressFromCity));
  }
  // The city the address box before left to a box labelled for it.
  if (r.kind < 0 && r.table.CityAskedLater && Holds(r.label, r.data.CityPartWords))
    r.kind = kTextAddressFromCity;
  if (r.kind < 0 && AfterPrefectureOrZip(r) && !NamedForZip(r) &&
      static_cast<int>(r.table.EntryLabel.size()) < kShortEntryLabel)
    r.kind = kTextAddressRest;
}

void MobileMailAccount(RuleRun& r) {
  if (r.mode != kModeTextInput) return;
  // The account box in front of a carrier list that offers the user's domain.
  if (r.HasMobileMail() && r.NextKind() == kKindSelect && !r.data.MobileMailDomain.empty() &&
      Contains(r.table.ControlTags[1], r.data.MobileMailDomain)) {
    r.kind = kTextMobileAccount;
    return;
  }
  if (r.kind >= 0 && r.kind != kTextMobilePhone) return;
  for (const std::string& at : Words().at_marks) {
    if (!StartsNear(r.Following(), at)) continue;
    if (r.kind != kTextMobilePhone)
      r.kind = kTextPcMail;
    else if (r.HasMobileMail())
      r.kind = kTextMobileMail;
    return;
  }
}

void RangeCheck(RuleRun& r) {
  if (r.kind < kTextCountField || r.kind > kTextHandledAbove) r.End(r.kind);
}

void ConfirmationBelow(RuleRun& r) {
  if (r.kind >= 0 || !r.CodeIs(kFieldPcMail, kFieldMobileMail)) return;
  const std::string head = Left(r.Following(), kConfirmBelowWindow);
  EachWord(r.data.ConfirmWords, [&](const std::string& word) {
    if (!Contains(head, word)) return;
    if (r.Code() == kFieldPcMail) r.kind = kTextPcMail;
    if (r.Code() == kFieldMobileMail && r.HasMobileMail()) r.kind = kTextMobileMail;
  });
}

void CarrierDomain(RuleRun& r) {
  if ((r.kind >= 0 && r.kind != kTextPcMail) || r.Code() != kFieldMobileMail) return;
  EachWord(r.data.MobileMailDomains, [&](const std::string& domain) {
    if (!domain.empty() && Find(r.label, domain) > 0) r.kind = kTextMobileMail;
  });
}

// Whether a label piece is `word` alone, but for the marks a label ends in
// (名: or 姓※) and the mark the label's normalising leaves for a line break
// before 姓 or 名.
bool LoneWord(std::string segment, const std::string& word) {
  while (segment.compare(0, kLabelFiller.size(), kLabelFiller) == 0)
    segment.erase(0, kLabelFiller.size());
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const char* mark : {":", "：", "*", "＊", "※", " ", "　"}) {
      const std::string end = Sjis(mark);
      if (segment.size() > end.size() &&
          segment.compare(segment.size() - end.size(), end.size(), end) == 0) {
        segment.resize(segment.size() - end.size());
        trimmed = true;
      }
    }
  }
  return segment == word;
}

// The first piece of a text that holds anything.
std::string FirstWords(const std::string& text) {
  for (const std::string& segment : LabelSegments(text))
    if (!segment.empty()) return segment;
  return {};
}

void NamePair(RuleRun& r) {
  if (r.mode != kModeTextInput || !r.Pass0() || r.NextKind() != kKindText) return;
  const RuleWords& w = Words();
  auto pair = [&](const std::string& here, const std::string& after) {
    return Contains(r.label, here) && Contains(r.Following(), after);
  };
  if (!r.table.NameKanaDone) {
    if (pair(w.sei, w.mei))
      r.kind = kTextNameHiragana;
    else if (pair(w.mei, w.sei))
      r.kind = kTextHiraganaGivenFirst;
  }
  if (!r.table.NameKatakanaDone) {
    if (pair(w.sei_katakana, w.mei_katakana))
      r.kind = kTextNameKatakana;
    else if (pair(w.mei_katakana, w.sei_katakana))
      r.kind = kTextKatakanaGivenFirst;
  }
  if (!r.table.NameKanjiDone && r.kind != kTextNameHiragana && r.kind != kTextNameKatakana &&
      pair(w.family, w.name))
    r.kind = kTextNameKanji;
  // Forms translated from a western original ask for the given name first:
  // a box labelled 名 alone, and 姓 alone before the next.
  if (!r.table.NameKanjiDone && r.kind < 0 && LoneWord(LastSegment(r.label), w.name) &&
      LoneWord(FirstWords(r.Following()), w.family))
    r.kind = kTextKanjiGivenFirst;
}

void AddressContinuation(RuleRun& r) {
  if (r.kind >= 0 && r.kind != kTextPrefecture) return;
  if (IsAddressPartCode(r.Code()) && !r.table.EntryLabel.empty()) {
    const std::string separator(kLabelSeparator);
    while (Contains(r.label, separator)) r.label = CutThrough(r.label, separator);
    // The address filler reads this box's own piece of label, unless it is an example.
    if (!Contains(r.label, Words().example)) r.table.EntryLabel = r.label;
    r.kind = kTextAddress;
  }
  if (r.Code() == kFieldPrefecture) r.kind = kTextAddress;
}

void NickName(RuleRun& r) {
  if (r.kind == kTextNameHiragana || r.kind == kTextNameKatakana || r.kind == kTextNameKanji)
    return;
  if (r.Pass1() && r.mode == kModeTextInput && Holds(r.label, r.data.NickNameAttrWords))
    r.kind = kTextNickName;
  CutEach(r.label, r.data.NickNameLabelWords, [&](const std::string& word) {
    if (!r.Sentence(word)) r.kind = kTextNickName;
  });
}

// --- After the rules ---

void ConfirmationInTextArea(RuleRun& r) {
  // The same address asked again in a textarea that does not follow another
  // textarea is no confirmation box.
  if (r.mode != kModeTextArea) return;
  if (!(r.kind == kTextMobileMail && r.Code() == kFieldMobileMail) &&
      !(r.kind == kTextPcMail && r.Code() == kFieldPcMail))
    return;
  const int position = r.table.TextAreaPositions[r.index];
  if (position > 0 && ElementKindAt(r.table, position - 1) != ElementKindAt(r.table, position))
    r.kind = kTextUnclassified;
}

void BirthContinuation(RuleRun& r) {
  if (r.kind >= 0) return;
  int part;
  switch (r.Code()) {
    case kFieldBirthYear:
    case kFieldEraYear:
      part = kBirthMonth;
      break;
    case kFieldBirthMonth:
      part = kBirthDay;
      break;
    case kFieldEra:
      part = kBirthWholeDate;
      break;
    default:
      return;
  }
  const int recorded = FillBirth(r.mode, part, r.label, r.index, r.table, r.data);
  r.table.LastHandlerResult = static_cast<uint8_t>(recorded);
  if (recorded < 0) return;
  PageElementTable& t = r.table;
  switch (r.Code()) {
    case kFieldBirthYear:
    case kFieldEraYear:
      t.MonthDone = 1;
      t.LastFieldCode = kFieldBirthMonth;
      break;
    case kFieldBirthMonth:
      t.DayDone = 1;
      t.LastFieldCode = kFieldNone;
      break;
    default:
      t.YearClosed = 1;
      t.LastFieldCode = kFieldEraYear;
      break;
  }
  r.End(kTextBirthContinued);
}

void LoginId(RuleRun& r) {
  // Only a page with a password box asks for a login ID; this overrides
  // whatever the label seemed to say.
  if (r.kind == kTextMobileMail || r.kind == kTextPcMail || r.table.PasswordCount <= 0) return;
  CutEach(r.label, r.data.LoginWords, [&](const std::string&) {
    r.kind = kTextLoginId;
    r.table.LastFieldCode = kFieldNone;
  });
}

void LastChances(RuleRun& r) {
  const RuleWords& w = Words();
  if (r.kind < 0 && r.table.NameKanjiDone) {
    if (Contains(r.label, w.name_hiragana))
      r.kind = kTextNameHiragana;
    else if (Contains(r.label, w.name_katakana))
      r.kind = kTextNameKatakana;
  }
  if (r.kind < 0 && r.Pass1() && r.table.AddressDone[0] && AfterPrefectureOrZip(r) &&
      !NamedForZip(r))
    r.kind = kTextAddressRest;
  if (r.kind < 0) r.End(r.kind);
}

// Every step in its order; each sees the kind so far and may overwrite it,
// so the last rule that fires wins.
constexpr void (*kSteps[])(RuleRun&) = {
    // Normalising the label.
    NotAfterOther, TurnCompanyInBuilding, NoCompanyAttr, DropBrackets, DropOwnerPhrases,
    CutSkipWords,
    // The rules.
    RomajiName, HiraganaName, KatakanaName, KanjiName, Zip, HomePhone, MobileMail, PcMail,
    MailConfirmation, MobilePhone, Fax, DaytimeContact, Sex, Job, BirthDate, Age, Comment, Opinion,
    Prefecture, Address, MobileMailAccount, RangeCheck, ConfirmationBelow, CarrierDomain, NamePair,
    AddressContinuation, NickName,
    // After the rules.
    ConfirmationInTextArea, BirthContinuation, LoginId, LastChances};

// The rules' last word on a box: a mail or phone box is offered once, a
// text box or area after its name too, unless it has no name to offer.
bool IsLastOffer(int mode, const std::string& name, const PageElementTable& table) {
  return mode == kModeEmail || mode == kModeTel || table.PassNumber == 1 || name.empty();
}

// The completion of the control's mode.
bool CompleteText(int mode, int kind, int index, PageElementTable& table, const CData& data) {
  switch (mode) {
    case kModeTextInput:
      if (!FillTextInput(kind, index, table, data)) return false;
      ShapeTypedBox(kind, index, table, data);
      return true;
    case kModeTextArea:
      return FillTextArea(kind, table.EntryLabel, index, table, data);
    case kModeEmail:
      return FillEmail(kind, index, table, data);
    default:
      return FillTel(kind, table.EntryLabel, index, table, data);
  }
}

}  // namespace

int ClassifyText(const CData& data, PageElementTable& table, int mode, const std::string& label,
                 int index, AddressReadingAsk* reading) {
  if (!IndexFits(table, mode, index)) return kTextUnclassified;
  table.LastHandlerResult = 0;
  table.WorkLabel = label;
  table.EntryLabel = label;
  RuleRun run{data, table, mode, index, table.WorkLabel};
  for (auto step : kSteps) {
    step(run);
    if (run.decided) break;
  }
  if (reading) *reading = run.reading;
  return run.kind;
}

bool FillText(const CData& data, PageElementTable& table, int mode, const std::string& label,
              const std::string& /*tag*/, int index, const std::string& name) {
  if (!IndexFits(table, mode, index)) return false;
  if (mode == kModeTextInput && !table.TextValue[index].empty()) return true;
  const int position = FieldPosition(table, mode, index);
  EnterFormOf(position, table);
  // Someone else's box is dealt with by leaving it empty.
  if (BelongsToSomeoneElse(position, false, table, data)) {
    table.LastFieldCode = kFieldNone;
    return true;
  }

  // What the page states about the box besides the text before it
  // (engine/signals): its own labels, and the field it says it asks for.
  const BoxStatements box = ReadBoxStatements(data, table, mode, index, label);
  if (table.PassNumber == 0) table.RulesClassified = 0;
  if (box.stated_field_leads && FillStatedField(data, table, mode, index)) return true;
  // The text before the box, and the box's own labels where that text names
  // nothing the rules know, in turn until one of them names something.
  AddressReadingAsk reading;
  int kind = kTextUnclassified;
  for (const LabelInTurn& read : box.labels) {
    kind = ClassifyText(data, table, mode, read.text, index, &reading);
    if (kind == kTextUnclassified) continue;
    // Noted for the fill's explanation: the page's own label that named it.
    if (read.source) table.BoxLabelSource = static_cast<int8_t>(*read.source);
    break;
  }
  // Where the rules found nothing, a box labelled for the city (市区町村) or
  // named for the address (addr01) begins the address.
  if (kind == kTextUnclassified && mode == kModeTextInput)
    kind = AddressKindOfUnclassified(table.WorkLabel, table, data);
  if (kind != kTextUnclassified) table.RulesClassified = 1;
  // Where the rules classified none of its labels, what the page states the
  // box asks for.
  if (kind == kTextUnclassified && !table.RulesClassified && IsLastOffer(mode, name, table))
    return FillStatedField(data, table, mode, index);
  // The page's words may ask for the mobile number in a phone box, or the
  // nickname in a name box.
  kind = NameKindAsked(PhoneKindAsked(kind, table, data), table, data);
  if (kind < 0) return false;
  if (kind == kTextAddressReading) {
    FillAddressReading(mode, reading, index, table, data);
    return true;
  }
  if (kind == kTextMobileAccount) {
    // The account alone; the carrier list that follows takes the domain.
    FillMail(1, kMailMobile, index, table, data);
    table.LastHandlerResult = 1;
    table.LastFieldCode = kFieldMobileMail;
    return true;
  }
  if (kind > kTextHandledAbove) return true;

  const ItemsReceived before = ItemsBefore(table);
  std::string& value = FieldValue(table, mode, index);
  const std::string earlier = value;
  const bool done = CompleteText(mode, kind, index, table, data);
  // A row that repeats an item the form received under a name of the same
  // series (career1_job, career2_job) stays empty; mail confirmations and
  // address continuations ask again on purpose.
  if (done && kind != kTextPcMail && kind != kTextMobileMail && kind < kTextAddress) {
    SettleRow(before, position, FieldName(table, mode, index), value != earlier && !value.empty(),
              table, [&] {
                value.clear();
                for (int k = 1; k <= table.SkipCount; ++k)
                  FieldValue(table, mode, index + k).clear();
              });
  }
  return done;
}

}  // namespace kakikomi
