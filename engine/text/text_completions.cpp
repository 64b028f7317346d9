/*
 * Turns a classified control's TextKind into a recorded value, picking one completion by the
 * control's mode: text inputs, textareas, email inputs or tel inputs. Dedicated boxes go through
 * the family fillers or take a profile value as it stands. Textareas and email inputs get one
 * combined text from CombinedValue. After a fill, MarkDone sets the item's done flag and
 * LastFieldCode through kItems, which is indexed by TextKind. The next control's classification
 * reads that shared state, along with LastHandlerResult and TextAreaSlot.
 */
#include "engine/text/text_completions.h"

#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/text/address_fields.h"
#include "engine/text/birth_fields.h"
#include "engine/text/contact_fields.h"
#include "engine/text/field_codes.h"
#include "engine/text/label_text.h"
#include "engine/text/name_fields.h"
#include "engine/text/text_field_classifier.h"

namespace kakikomi {
namespace {

using DoneFlag = uint8_t PageElementTable::*;

// FillBirth's part for a box classified as a birth-date box.
constexpr int kPartAsLabelAsks = 0;

// The done flag and field code of each item 0 to 15, by TextKind.
struct Item {
  // A pointer to a member of PageElementTable; MarkDone writes through it with table.*done.
  DoneFlag done;
  int code;
};
// Entries must stay in TextKind order from 0 to 15, because MarkDone, AreaItemOpen and
// FillTextArea's kItemCount bound all index this array by kind.
constexpr Item kItems[] = {
    {&PageElementTable::NickNameDone, kFieldNickName},
    {&PageElementTable::NameRomajiDone, kFieldNameRomaji},
    {&PageElementTable::NameKanaDone, kFieldNameHiragana},
    {&PageElementTable::NameKatakanaDone, kFieldNameKatakana},
    {&PageElementTable::NameKanjiDone, kFieldNameKanji},
    {&PageElementTable::ZipDone, kFieldZip},
    {&PageElementTable::MobileDone, kFieldMobilePhone},
    {&PageElementTable::TelDone, kFieldHomePhone},
    {&PageElementTable::FaxDone, kFieldFax},
    {&PageElementTable::MobileMailDone, kFieldMobileMail},
    {&PageElementTable::MailDone, kFieldPcMail},
    {&PageElementTable::AgeDone, kFieldAge},
    {&PageElementTable::SexDone, kFieldSex},
    {&PageElementTable::JobDone, kFieldJob},
    {&PageElementTable::YearDone, kFieldBirthYear},
    {&PageElementTable::ToDouHuKenDone, kFieldPrefecture},
};
constexpr int kItemCount = static_cast<int>(std::size(kItems));

// Always answers true so callers can write Fill(...) && MarkDone(...): the flag and code change
// only when the filler succeeded.
bool MarkDone(PageElementTable& table, int kind) {
  table.*kItems[kind].done = 1;
  table.LastFieldCode = kItems[kind].code;
  return true;
}

// The name filler's form for each name kind.
int NameVariantOf(int kind) {
  switch (kind) {
    case kTextNameRomaji:
      return kNameRomaji;
    case kTextNameHiragana:
      return kNameHiragana;
    case kTextNameKatakana:
      return kNameKatakana;
    case kTextKatakanaGivenFirst:
      return kNameKatakanaGivenFirst;
    case kTextHiraganaGivenFirst:
      return kNameHiraganaGivenFirst;
    case kTextKanjiGivenFirst:
      return kNameKanjiGivenFirst;
    default:
      return kNameKanji;
  }
}

// The item whose done flag a name kind sets: a given-name-first pair counts
// as the reading it is written in.
int NameItemOf(int kind) {
  if (kind == kTextKatakanaGivenFirst) return kTextNameKatakana;
  if (kind == kTextHiraganaGivenFirst) return kTextNameHiragana;
  if (kind == kTextKanjiGivenFirst) return kTextNameKanji;
  return kind;
}

// A word from an indexed table, or nothing when the profile's index lies
// outside it (not chosen, or a stored number no list holds).
std::optional<std::string> Entry(const WordTable& words, int index) {
  // Both the table's last index and its size bound the index; a negative index means the profile
  // chose nothing.
  if (index < 0 || index > words.last || static_cast<size_t>(index) >= words.size())
    return std::nullopt;
  return words[index];
}

std::optional<std::string> SexWord(const CData& data) {
  return Entry(data.SexNames, data.SexIndex);
}

// The dictionary stores two occupations turned, as the label text holds
// them; a box receives them as written.
std::optional<std::string> JobWord(const CData& data) {
  // A written form replaces the dictionary word only when Entry found one, so an index outside
  // JobNames still answers nothing even for 1 or 2.
  static const std::vector<std::pair<int, std::string>> written = {{1, Sjis("会社員")},
                                                                   {2, Sjis("自営業")}};
  std::optional<std::string> word = Entry(data.JobNames, data.JobIndex);
  if (!word) return word;
  for (const auto& [index, text] : written)
    if (data.JobIndex == index) return text;
  return word;
}

bool MentionsSomeoneElse(const std::string& entry_label, const CData& data) {
  static const std::string of = Sjis("の");
  return MentionsOwner(entry_label, of, data);
}

// Records the part of the birth date the box asks for and the date's
// progress that follows from it.
bool RecordBirth(int mode, const std::string& entry_label, int index, PageElementTable& table,
                 const CData& data) {
  if (MentionsSomeoneElse(entry_label, data)) return false;
  // kPartAsLabelAsks leaves the choice of part to FillBirth; its answer is stored in
  // LastHandlerResult before the switch, even when the switch then answers false.
  const int piece = FillBirth(mode, kPartAsLabelAsks, entry_label, index, table, data);
  table.LastHandlerResult = static_cast<uint8_t>(piece);
  switch (piece) {
    case kBirthWholeDate:
      // A whole date closes year, month and day, and kFieldNone keeps BirthContinuation from
      // treating the next box as a month or day.
      table.YearDone = table.MonthDone = table.DayDone = 1;
      table.LastFieldCode = kFieldNone;
      return true;
    case kBirthWesternYear:
    case kBirthTwoDigitYear:
      table.YearDone = 1;
      table.LastFieldCode = kFieldBirthYear;
      return true;
    case kBirthEraYear:
      // An era year sets YearClosed but not YearDone; kFieldEraYear makes BirthContinuation give
      // the next unclassified box the month.
      table.YearClosed = 1;
      table.LastFieldCode = kFieldEraYear;
      return true;
    case kBirthMonth:
      // Setting YearDone and YearClosed as well makes BirthDate's rule stand aside for every later
      // box; kFieldBirthMonth lets BirthContinuation give the next box the day.
      table.YearDone = table.YearClosed = table.MonthDone = 1;
      table.LastFieldCode = kFieldBirthMonth;
      return true;
    case kBirthDay:
      table.DayDone = 1;
      table.LastFieldCode = kFieldNone;
      return true;
    default:
      return false;
  }
}

bool RecordMail(int variant, int kind, int index, PageElementTable& table, const CData& data) {
  // The first argument is 0 here and 1 for FillText's account-only fill. Only answers 1 and 2
  // count as filled; any other answer records no flag or code.
  const int result = FillMail(0, variant, index, table, data);
  if (result != 1 && result != 2) return false;
  table.LastHandlerResult = static_cast<uint8_t>(result);
  // After answer 1 LastFieldCode stays the mail code, so MailConfirmation and ConfirmationBelow
  // can take the next box as the confirmation.
  MarkDone(table, kind);
  // A box and its confirmation filled together end the mail sequence.
  if (result == 2) table.LastFieldCode = kFieldNone;
  return true;
}

bool RecordAddress(int textarea, int part, const std::string& entry_label, int index,
                   PageElementTable& table, const CData& data) {
  if (!FillAddress(textarea, part, entry_label, index, table, data)) return false;
  // Only the first address flag is set here; LastFieldCode is not touched.
  table.AddressDone[0] = 1;
  return true;
}

// Relies on the address kinds being consecutive from kTextAddress; FillTextArea passes only kinds
// from kTextAddress to kTextAddressRest.
int AddressPartOf(int kind) { return kind - kTextAddress; }

std::string Joined(const std::string& a, const std::string& separator, const std::string& b) {
  return a + separator + b;
}
std::string Joined(const std::string& a, const std::string& separator, const std::string& b,
                   const std::string& c) {
  return a + separator + b + separator + c;
}

// The value of each item 0 to 15 as one text (a textarea's, and the email
// boxes' address), by TextKind; nothing when the profile has none to offer.
std::optional<std::string> CombinedValue(int kind, const CData& d) {
  static const std::string space = Sjis("　");
  switch (kind) {
    case kTextNickName:
      return d.NickName;
    case kTextNameRomaji:
      return Joined(d.SeiRomaji, space, d.MeiRomaji);
    case kTextNameHiragana:
      return Joined(d.SeiKana, space, d.MeiKana);
    case kTextNameKatakana:
      return Joined(d.SeiKatakana, space, d.MeiKatakana);
    case kTextNameKanji:
      return Joined(d.SeiKanji, space, d.MeiKanji);
    case kTextZip:
      return Joined(d.ZipUpper, "-", d.ZipLower);
    case kTextMobilePhone:
      return Joined(d.Mobile1, "-", d.Mobile2, d.Mobile3);
    case kTextHomePhone:
      return Joined(d.Tel1, "-", d.Tel2, d.Tel3);
    case kTextFax:
      return Joined(d.Fax1, "-", d.Fax2, d.Fax3);
    case kTextMobileMail:
      return Joined(d.MobileMailAccount, "@", d.MobileMailDomain);
    case kTextPcMail:
      return Joined(d.MailAccount, "@", d.MailDomain);
    case kTextAge:
      return d.AgeHankaku;
    case kTextSex:
      return SexWord(d);
    case kTextJob:
      return JobWord(d);
    case kTextBirthDate:
      // Half-width parts joined by slashes, such as 1990/4/1; empty parts still leave their
      // slashes.
      return d.YearHankaku + "/" + d.MonthHankaku + "/" + d.DayHankaku;
    // Only reached for kind 15, since FillTextArea rejects kinds at or beyond kItemCount.
    default:  // kTextPrefecture
      return d.ToDouHuKenName;
  }
}

// Whether a textarea may still take the item: its flag, and for the age and
// the birth date the flags of the items that answer the same question.
bool AreaItemOpen(int kind, const PageElementTable& t) {
  // A filled birth year also answers the age, and any filled part of the date keeps a textarea
  // from taking the whole date again.
  switch (kind) {
    case kTextAge:
      return !t.AgeDone && !t.YearDone;
    case kTextBirthDate:
      return !t.YearDone && !t.MonthDone && !t.DayDone;
    default:
      return !(t.*kItems[kind].done);
  }
}

}  // namespace

bool FillTextInput(int kind, int index, PageElementTable& table, const CData& data) {
  // The slot is safe to take by reference because FillText checked the index with IndexFits first.
  std::string& value = table.TextValue[index];
  const std::string& entry = table.EntryLabel;
  switch (kind) {
    case kTextNickName:
      // A second box right after the nickname box stays empty.
      if (table.LastFieldCode == kFieldNickName) return true;
      value = data.NickName;
      return MarkDone(table, kind);
    case kTextNameRomaji:
    case kTextNameHiragana:
    case kTextNameKatakana:
    case kTextNameKanji:
    case kTextKatakanaGivenFirst:
    case kTextHiraganaGivenFirst:
    case kTextKanjiGivenFirst:
      if (!FillName(NameVariantOf(kind), entry, index, table, data)) return false;
      // A given-name-first pair marks the item of the reading it is written in, so its done flag
      // and LastFieldCode are those of that reading.
      return MarkDone(table, NameItemOf(kind));
    case kTextZip:
      return FillZip(kModeTextInput, index, table, data) && MarkDone(table, kind);
    case kTextMobilePhone:
      return FillPhone(kModeTextInput, kPhoneMobile, index, table, data) && MarkDone(table, kind);
    case kTextHomePhone:
      return FillPhone(kModeTextInput, kPhoneHome, index, table, data) && MarkDone(table, kind);
    case kTextFax:
      return FillPhone(kModeTextInput, kPhoneFax, index, table, data) && MarkDone(table, kind);
    case kTextMobileMail:
      return RecordMail(kMailMobile, kind, index, table, data);
    case kTextPcMail:
      return RecordMail(kMailPc, kind, index, table, data);
    case kTextAge:
      // Nothing is recorded or marked, so the age stays open for a later box.
      if (MentionsSomeoneElse(entry, data)) return false;  // someone else's age
      value = data.AgeHankaku;
      return MarkDone(table, kind);
    case kTextSex:
    case kTextJob: {
      const std::optional<std::string> word = kind == kTextSex ? SexWord(data) : JobWord(data);
      if (!word) return false;
      value = *word;
      return MarkDone(table, kind);
    }
    case kTextBirthDate:
      return RecordBirth(kModeTextInput, entry, index, table, data);
    case kTextPrefecture:
      value = data.ToDouHuKenName;
      return MarkDone(table, kind);
    case kTextAddress:
    case kTextAddressRest:
      return RecordAddress(0, 0, entry, index, table, data);
    case kTextAddressFromCity:
      return RecordAddress(0, 1, entry, index, table, data);
    case kTextLoginId:
      // Answered "not yet": the next pass finds the value recorded and stops.
      value = data.LoginId;
      return false;
    default:  // comment and opinion boxes stay empty
      return false;
  }
}

bool FillTextArea(int kind, const std::string& entry_label, int index, PageElementTable& table,
                  const CData& data) {
  // Address kinds are handled before the range check; every other kind must index kItems.
  if (kind >= kTextAddress && kind <= kTextAddressRest)
    return RecordAddress(1, AddressPartOf(kind), entry_label, index, table, data);
  if (kind < 0 || kind >= kItemCount) return false;
  // True stops the caller from trying the box again, but nothing is written and no flag changes.
  if (!AreaItemOpen(kind, table)) return true;  // already given elsewhere
  const std::optional<std::string> value = CombinedValue(kind, data);
  if (!value) return false;
  table.TextAreaValue[index] = *value;
  // MarkDone sets YearDone through kTextBirthDate's entry; month and day are closed here because
  // the combined text holds them too.
  if (kind == kTextBirthDate) table.MonthDone = table.DayDone = 1;
  MarkDone(table, kind);
  // Remembers which textarea took the item, so RuleRun::TakeBackFromArea can clear it when a
  // dedicated box for the item turns up later.
  table.TextAreaSlot[kind] = static_cast<int8_t>(index);
  return true;
}

bool FillEmail(int kind, int index, PageElementTable& table, const CData& data) {
  if (kind != kTextMobileMail && kind != kTextPcMail) return false;
  // Joined always gives a text, so the address is recorded and marked done even from empty parts:
  // an empty account and domain give "@".
  table.EmailValue[index] = CombinedValue(kind, data).value_or("");
  return MarkDone(table, kind);
}

bool FillTel(int kind, const std::string& entry_label, int index, PageElementTable& table,
             const CData& data) {
  // Only the kinds typed as digits are filled here; every other kind answers false and records
  // nothing.
  switch (kind) {
    case kTextZip:
      return FillZip(kModeTel, index, table, data) && MarkDone(table, kind);
    case kTextMobilePhone:
      return FillPhone(kModeTel, kPhoneMobile, index, table, data) && MarkDone(table, kind);
    case kTextHomePhone:
      return FillPhone(kModeTel, kPhoneHome, index, table, data) && MarkDone(table, kind);
    case kTextFax:
      return FillPhone(kModeTel, kPhoneFax, index, table, data) && MarkDone(table, kind);
    case kTextAge:
      if (MentionsSomeoneElse(entry_label, data)) return false;
      table.TelValue[index] = data.AgeHankaku;
      return MarkDone(table, kind);
    case kTextBirthDate:
      return RecordBirth(kModeTel, entry_label, index, table, data);
    default:
      return false;
  }
}

}  // namespace kakikomi
