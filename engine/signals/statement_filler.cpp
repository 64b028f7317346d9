/*
 * Fills a text-like box from what its control states, and orders the labels the box is read by.
 * ReadBoxStatements works on the first pass only: it orders the box's labels and records in RowOf
 * and RowEndsAt how far a row of split boxes may reach. FillStatedField turns the stated purpose,
 * plus the form the labels ask for, into a profile value and writes it into the mode's value
 * array. It then records the value's keys in StatedGiven and sets the done flag, LastFieldCode and
 * BoxDecision. Later calls read those records, so each box depends on what earlier boxes gave.
 * ShapeTypedBox sets or clears date and month boxes.
 */
#include "engine/signals/statement_filler.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/signals/label_sources.h"
#include "engine/signals/page_constraints.h"
#include "engine/signals/stated_fields.h"
#include "engine/text/address_fields.h"
#include "engine/text/birth_fields.h"
#include "engine/text/field_codes.h"
#include "engine/text/label_text.h"
#include "engine/text/text_field_classifier.h"

namespace kakikomi {
namespace {

using Item = StatedItem;
using Part = StatedPart;
using DoneFlag = uint8_t PageElementTable::*;

// A postal code split over two boxes: the first takes the three digits.
constexpr int kZipUpperWidth = 3;
// A second postal code box takes the lower part only when its maxlength is absent or at least
// this.
constexpr int kZipLowerWidth = 4;

std::string& ValueSlot(PageElementTable& t, int mode, int index) {
  switch (mode) {
    case kModeTextInput:
      return t.TextValue[index];
    case kModeTextArea:
      return t.TextAreaValue[index];
    case kModeEmail:
      return t.EmailValue[index];
    default:
      return t.TelValue[index];
  }
}

enum class Reading { kKanji, kHiragana, kKatakana, kRomaji };

// What the box's labels say about the value's form.
struct ValueForm {
  Reading reading = Reading::kKanji;
  bool wide_digits = false;
  int hyphens = 0;  // HyphenHint: 0 nothing said, 1 none, 2 with hyphens
};

// The labels are the last segment of the text before the box plus every stated label read as a
// label. Any label with a romaji word makes the reading romaji, which beats katakana, which beats
// hiragana; kanji stays when none matches.
ValueForm FormOf(const PageElementTable& table, const ControlStatements& stated,
                 const CData& data) {
  std::vector<std::string> labels{LastSegment(table.ControlLabels[0])};
  for (StatedLabel& label : StatedLabels(stated)) labels.push_back(std::move(label.text));
  auto any_holds = [&](const WordTable& words) {
    return std::any_of(labels.begin(), labels.end(),
                       [&](const std::string& text) { return words.FirstContainedIn(text) >= 0; });
  };
  ValueForm form;
  if (any_holds(data.RomajiLabelWords))
    form.reading = Reading::kRomaji;
  else if (any_holds(data.KatakanaLabelWords))
    form.reading = Reading::kKatakana;
  else if (any_holds(data.HiraganaLabelWords))
    form.reading = Reading::kHiragana;
  // The page text reads 全角 as a mark; the stated texts still hold it.
  static const std::string kWide = Sjis("全角");
  for (const std::string* text :
       {&stated.label, &stated.aria_label, &stated.labelled_by, &stated.placeholder, &stated.title})
    form.wide_digits = form.wide_digits || Contains(*text, kWide);
  // The text after the box joins only for the hyphen hint, and the first label in this order whose
  // HyphenHint is not 0 decides it.
  labels.push_back(table.ControlLabels[1]);  // the text right after the box
  for (const std::string& text : labels)
    if (form.hyphens == 0) form.hyphens = HyphenHint(text, data);
  return form;
}

// Maps each half-width digit through FullWidthDigits and '-' to the full-width hyphen, leaving
// other bytes as they are. A digit with no table entry stays half-width. Example: 150-0001 becomes
// the same digits in full width with a full-width hyphen.
std::string WideDigits(const std::string& text, const CData& data) {
  static const std::string kWideHyphen = Sjis("－");
  std::string out;
  for (char c : text) {
    const size_t digit = static_cast<size_t>(c - '0');
    if (c >= '0' && c <= '9' && digit <= data.FullWidthDigits.last &&
        digit < data.FullWidthDigits.size())
      out += data.FullWidthDigits[digit];
    else if (c == '-')
      out += kWideHyphen;
    else
      out += c;
  }
  return out;
}

// What one stated box receives: its value, the keys of the fields it gives,
// and the item's done flag and field code.
struct StatedValue {
  std::string value;
  // Keys are item.part strings such as tel.area or zip.upper. MayGive compares them both whole and
  // by the item before the dot.
  std::vector<std::string> keys;
  // A pointer to the table's done flag for the item; null where the item is marked some other way
  // or not at all.
  DoneFlag done = nullptr;
  int code = kFieldNone;
};

// Joins only the non-empty parts, so a missing middle part leaves no doubled separator: 03, empty,
// 1234 with - gives 03-1234.
std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

// Always yields a value, possibly an empty one; FillStatedField treats an empty value as not held.
std::optional<StatedValue> NameValue(Part part, Reading reading, const CData& d) {
  struct Forms {
    const std::string &family, &given, &whole;
    DoneFlag done;
    int code;
  };
  const Forms forms = [&]() -> Forms {
    switch (reading) {
      case Reading::kHiragana:
        return {d.SeiKana, d.MeiKana, d.NameKana, &PageElementTable::NameKanaDone,
                kFieldNameHiragana};
      case Reading::kKatakana:
        return {d.SeiKatakana, d.MeiKatakana, d.NameKatakana, &PageElementTable::NameKatakanaDone,
                kFieldNameKatakana};
      case Reading::kRomaji:
        return {d.SeiRomaji, d.MeiRomaji, d.NameRomaji, &PageElementTable::NameRomajiDone,
                kFieldNameRomaji};
      default:
        return {d.SeiKanji, d.MeiKanji, d.NameKanji, &PageElementTable::NameKanjiDone,
                kFieldNameKanji};
    }
  }();
  // The key carries the reading's enum number, from name0 for kanji to name3 for romaji. So a
  // kanji name and its katakana reading count as different items in MayGive.
  const std::string reading_key = "name" + std::to_string(static_cast<int>(reading));
  switch (part) {
    case Part::kFamily:
      return StatedValue{forms.family, {reading_key + ".family"}, forms.done, forms.code};
    case Part::kGiven:
      return StatedValue{forms.given, {reading_key + ".given"}, forms.done, forms.code};
    default:
      // A whole name gives both keys, so a later family or given box of the same reading is
      // refused.
      return StatedValue{
          forms.whole, {reading_key + ".family", reading_key + ".given"}, forms.done, forms.code};
  }
}

std::optional<StatedValue> ZipValue(const FormControl& control, const ValueForm& form,
                                    const PageElementTable& table, const CData& d) {
  const int width = control.MaxLength();
  // True once any earlier stated box gave zip.upper, either as the first of two boxes or inside a
  // whole code.
  const bool upper_given =
      std::any_of(table.StatedGiven.begin(), table.StatedGiven.end(),
                  [](const auto& given) { return given.first == "zip.upper"; });
  StatedValue value{{}, {}, &PageElementTable::ZipDone, kFieldZip};
  // Example with maxlength 3 then 4: the first box takes ZipUpper and leaves LastFieldCode at
  // kFieldZip. The second finds zip.upper given and the previous box a postal code, so it takes
  // ZipLower. A single box gets the whole code, with a hyphen unless the labels or the profile ask
  // for none.
  if (width > 0 && width <= kZipUpperWidth) {
    value.value = d.ZipUpper;
    value.keys = {"zip.upper"};
  } else if (upper_given && table.LastFieldCode == kFieldZip &&
             (width < 0 || width >= kZipLowerWidth)) {
    value.value = d.ZipLower;  // the second of two postal code boxes
    value.keys = {"zip.lower"};
  } else {
    const bool hyphen = form.hyphens == 2 || (form.hyphens == 0 && !d.ZipNoHyphen);
    value.value = d.ZipUpper + (hyphen ? "-" : "") + d.ZipLower;
    value.keys = {"zip.upper", "zip.lower"};
  }
  // An empty upper part means no postal code is stored, so nothing is given whichever case was
  // chosen.
  if (d.ZipUpper.empty()) return std::nullopt;
  return value;
}

// Concatenates the asked parts in written order with no separator, then adds the building after a
// full-width space; Joined drops the space if either side is empty. Each key is address plus the
// part's bit value: street-address gives address.4, address.8 and address.16.
std::optional<StatedValue> AddressValue(uint8_t parts, const CData& d) {
  static const std::string kSpace = Sjis("　");
  struct PartRow {
    StatedAddressPart part;
    const std::string& text;
  };
  const PartRow rows[] = {{kPartPrefecture, d.ToDouHuKenName},
                          {kPartCity, d.ShiKuGun},
                          {kPartTown, d.ChouSon},
                          {kPartBanchi, d.BanChi}};
  StatedValue value{{}, {}, &PageElementTable::ToDouHuKenDone, kFieldNone};
  for (const PartRow& row : rows) {
    if (!(parts & row.part)) continue;
    value.value += row.text;
    value.keys.push_back("address." + std::to_string(row.part));
  }
  if (parts & kPartBuilding) {
    value.value = Joined({value.value, d.Building}, kSpace);
    value.keys.push_back("address." + std::to_string(kPartBuilding));
  }
  if (parts == kPartPrefecture) {
    value.code = kFieldPrefecture;
  } else {
    value.done = nullptr;  // AddressDone is set apart: it is an array
  }
  if (value.value.empty()) return std::nullopt;
  return value;
}

std::optional<StatedValue> PhoneValue(Part part, StatedContact contact, const ValueForm& form,
                                      const CData& d) {
  struct Number {
    const std::string &area, &exchange, &line;
    DoneFlag done;
    int code;
    const char* key;
  };
  const Number home{d.Tel1, d.Tel2, d.Tel3, &PageElementTable::TelDone, kFieldHomePhone, "tel"};
  const Number mobile{d.Mobile1,         d.Mobile2, d.Mobile3, &PageElementTable::MobileDone,
                      kFieldMobilePhone, "mobile"};
  const Number fax{d.Fax1, d.Fax2, d.Fax3, &PageElementTable::FaxDone, kFieldFax, "fax"};
  const Number* number = nullptr;
  // kAny takes the home number unless its area code is empty, and then takes the mobile.
  switch (contact) {
    case StatedContact::kAny:
      number = home.area.empty() ? &mobile : &home;  // the number the user is reached at
      break;
    case StatedContact::kHome:
      number = &home;
      break;
    case StatedContact::kMobile:
      number = &mobile;
      break;
    case StatedContact::kFax:
      number = &fax;
      break;
    case StatedContact::kOther:
      return std::nullopt;  // a work phone or a pager: not the profile's
  }
  // Every choice, the mobile included, needs an area code; an empty one gives nothing.
  if (number->area.empty()) return std::nullopt;
  const bool hyphens = form.hyphens == 2 || (form.hyphens == 0 && !d.TelNoHyphen);
  const std::string hyphen = hyphens ? "-" : "";
  const std::string key = number->key;
  // Example with 03, 1234, 5678 and hyphens: kLocal gives 1234-5678, and the whole number gives
  // 03-1234-5678 under tel.area, tel.exchange and tel.line.
  switch (part) {
    case Part::kAreaCode:
      return StatedValue{number->area, {key + ".area"}, number->done, number->code};
    case Part::kLocal:
      return StatedValue{number->exchange + hyphen + number->line,
                         {key + ".exchange", key + ".line"},
                         number->done,
                         number->code};
    case Part::kLocalPrefix:
      return StatedValue{number->exchange, {key + ".exchange"}, number->done, number->code};
    case Part::kLocalSuffix:
      return StatedValue{number->line, {key + ".line"}, number->done, number->code};
    default:
      return StatedValue{Joined({number->area, number->exchange, number->line}, hyphen),
                         {key + ".area", key + ".exchange", key + ".line"},
                         number->done,
                         number->code};
  }
}

// Any and home contacts take the PC address. A mobile address is given only when MobileDomainIndex
// is not negative.
std::optional<StatedValue> MailValue(StatedContact contact, const CData& d) {
  const bool mobile = contact == StatedContact::kMobile;
  if (contact == StatedContact::kOther || contact == StatedContact::kFax) return std::nullopt;
  if (mobile && d.MobileDomainIndex < 0) return std::nullopt;
  const std::string& address = mobile ? d.MobileMailAddress : d.MailAddress;
  if (address.size() < 3) return std::nullopt;  // "@" alone: no address stored
  if (mobile)
    return StatedValue{
        address, {"mail.mobile"}, &PageElementTable::MobileMailDone, kFieldMobileMail};
  return StatedValue{address, {"mail.pc"}, &PageElementTable::MailDone, kFieldPcMail};
}

std::optional<StatedValue> BirthValue(Part part, const FormControl& control,
                                      const PageElementTable& table, const CData& d) {
  // Without a year, no part is given, month and day included.
  if (d.Year <= 0) return std::nullopt;
  switch (part) {
    case Part::kYear:
      return StatedValue{
          d.YearHankaku, {"birth.year"}, &PageElementTable::YearDone, kFieldBirthYear};
    case Part::kMonth:
      if (d.Month <= 0) return std::nullopt;
      return StatedValue{
          d.MonthHankaku, {"birth.month"}, &PageElementTable::MonthDone, kFieldBirthMonth};
    case Part::kDay:
      if (d.Day <= 0) return std::nullopt;
      // The day has no field code, so LastFieldCode is cleared after a day box.
      return StatedValue{d.DayHankaku, {"birth.day"}, &PageElementTable::DayDone, kFieldNone};
    default:
      break;
  }
  // A whole date marks only YearDone here; FillStatedField sets the month and day flags as well.
  StatedValue value{
      {}, {"birth.year", "birth.month", "birth.day"}, &PageElementTable::YearDone, kFieldNone};
  // Any type IsTypedBox lists goes to TypedBirthValue, which gives nothing for types other than
  // date and month, or for an incomplete date. A plain box is formatted from the text after it and
  // the last segment of the text before it.
  if (IsTypedBox(control.Type())) {
    std::optional<std::string> typed = TypedBirthValue(control.Type(), d);
    if (!typed) return std::nullopt;
    value.value = *typed;
  } else {
    value.value = FormatBirthDate(table.ControlLabels[1], LastSegment(table.ControlLabels[0]), d);
  }
  return value;
}

std::optional<StatedValue> ValueFor(const StatedPurpose& purpose, const FormControl& control,
                                    const ValueForm& form, const PageElementTable& table,
                                    const CData& d) {
  switch (purpose.item) {
    case Item::kName:
      return NameValue(purpose.part, form.reading, d);
    case Item::kNickName:
      if (d.NickName.empty()) return std::nullopt;
      return StatedValue{d.NickName, {"nickname"}, &PageElementTable::NickNameDone, kFieldNickName};
    case Item::kPostalCode:
      return ZipValue(control, form, table, d);
    case Item::kAddress:
      return AddressValue(purpose.address_parts, d);
    case Item::kPhone:
      return PhoneValue(purpose.part, purpose.contact, form, d);
    case Item::kMail:
      return MailValue(purpose.contact, d);
    case Item::kBirthDate:
      return BirthValue(purpose.part, control, table, d);
    case Item::kSex:
      if (d.SexIndex < 0 || d.SexIndex > d.SexNames.last ||
          static_cast<size_t>(d.SexIndex) >= d.SexNames.size())
        return std::nullopt;
      return StatedValue{d.SexNames[d.SexIndex], {"sex"}, &PageElementTable::SexDone, kFieldSex};
    case Item::kLoginId:
      // Sites that sign in by mail address state "username" on the mail box.
      if (control.Type() == "email") return MailValue(StatedContact::kAny, d);
      if (d.LoginId.empty()) return std::nullopt;
      // A login id has no done flag and no field code, so only its login key stops it from being
      // given twice.
      return StatedValue{d.LoginId, {"login"}, nullptr, kFieldNone};
    default:  // nothing stated, a password, or an item the profile lacks
      return std::nullopt;
  }
}

// The item a key belongs to: the text before its first ".".
std::string ItemOf(const std::string& key) { return key.substr(0, key.find('.')); }

// Whether the box may take `value`: none of its fields was given before,
// and the rules have not given the item themselves; a mail address asked
// again right after it (its confirmation) is given again.
bool MayGive(const StatedValue& value, const StatedPurpose& purpose,
             const PageElementTable& table) {
  // A mail box right after the box that gave the same field code takes the address again, before
  // any key check.
  if (purpose.item == Item::kMail && table.LastFieldCode == value.code) return true;
  bool item_given = false;
  // An exact key given before refuses the box. A key of the same item but another part marks the
  // item as started by stated boxes, which lets the later boxes of a split past the done flag:
  // zip.lower after zip.upper passes although ZipDone is set.
  for (const auto& [key, group] : table.StatedGiven) {
    for (const std::string& wanted : value.keys) {
      if (ItemOf(key) == ItemOf(wanted)) item_given = true;
      if (key == wanted) return false;
    }
  }
  // A done flag that is set while no stated key of its item was given was set elsewhere, so the
  // box is refused.
  if (value.done && table.*value.done && !item_given) return false;
  if (purpose.item == Item::kAddress && table.AddressDone[0] && !item_given) return false;
  return true;
}

// A box's position in page order, -1 outside what was collected.
int PositionOf(const PageElementTable& t, int mode, int index) {
  // Reads the mode's position array and gives -1 for an index outside it; any other mode reads
  // TelPositions.
  auto at = [index](const auto& positions) {
    return index >= 0 && index < static_cast<int>(std::size(positions)) ? positions[index] : -1;
  };
  switch (mode) {
    case kModeTextInput:
      return at(t.TextPositions);
    case kModeTextArea:
      return at(t.TextAreaPositions);
    case kModeEmail:
      return at(t.EmailPositions);
    default:
      return at(t.TelPositions);
  }
}

// How far a row of split boxes (a postal code, a phone number, a name in
// two boxes) can reach after this box.
constexpr int kLongestRow = 2;

// The first box within a row's reach after the box at `position` that is a
// field of its own: read-only, stating another item than `purpose`, or
// labelled by the page for an item that `named` (the items this box's
// labels name) does not hold; -1 when there is none.
int RowEnd(const CData& data, const PageElementTable& t, int position, const StatedPurpose& purpose,
           uint32_t named) {
  // Looks at most kLongestRow positions ahead, and a missing control or one of another element
  // kind ends the search with -1. Otherwise it returns the first box that is read-only, states
  // another item, or has a stated label naming an item outside named. Example: a family-name box
  // followed by a box labelled for the phone gives the next position.
  for (int next = position + 1; next <= position + kLongestRow; ++next) {
    const FormControl* control = t.ControlAt(next);
    if (!control || t.ElementKinds[next] != t.ElementKinds[position]) return -1;
    const ControlStatements stated = control->Statements();
    if (stated.read_only) return next;
    const StatedPurpose stated_purpose = StatedPurposeOf(stated, control->Type());
    if (stated_purpose.item != Item::kNone && stated_purpose.item != purpose.item) return next;
    for (const StatedLabel& label : StatedLabels(stated))
      if (ItemsNamed(label.text, data) & ~named) return next;
  }
  return -1;
}

}  // namespace

const FormControl* BoxControl(const PageElementTable& t, int mode, int index) {
  return t.ControlAt(PositionOf(t, mode, index));
}

BoxStatements ReadBoxStatements(const CData& data, PageElementTable& table, int mode, int index,
                                const std::string& label) {
  // This default holds only the caller's label, with no source. It is returned when there is no
  // control or position, and on every pass but the first.
  BoxStatements box{{{label, std::nullopt}}, false};
  const FormControl* control = BoxControl(table, mode, index);
  const int position = PositionOf(table, mode, index);
  // Cleared before any early return, so a box that reads no statements never inherits the previous
  // box's row.
  table.RowOf = table.RowEndsAt = -1;
  if (!control || position < 0 || table.PassNumber != 0) return box;
  const ControlStatements stated = control->Statements();
  const std::string before = OwnTextBefore(table, position, label);
  uint32_t named = ItemsNamed(before, data);
  const bool before_names = named != 0;
  // When the text before names an item, it leads and the control's own labels follow. Otherwise
  // the own labels lead and the text before comes last. named gathers the items of all of them for
  // RowEnd.
  box.labels.clear();
  if (before_names) box.labels.push_back({before, std::nullopt});
  for (StatedLabel& own : StatedLabels(stated)) {
    named |= ItemsNamed(own.text, data);
    box.labels.push_back({std::move(own.text), own.source});
  }
  if (!before_names) box.labels.push_back({before, std::nullopt});
  const StatedPurpose purpose = StatedPurposeOf(stated, control->Type());
  // The stated field leads only when no label names an item and the control states one,
  // kNotInProfile included.
  box.stated_field_leads = named == 0 && purpose.item != Item::kNone;
  table.RowOf = position;
  table.RowEndsAt = RowEnd(data, table, position, purpose, named);
  return box;
}

bool FillStatedField(const CData& data, PageElementTable& table, int mode, int index) {
  const FormControl* control = BoxControl(table, mode, index);
  // false covers three cases: no control, a read-only box, or nothing stated.
  if (!control) return false;
  const ControlStatements stated = control->Statements();
  const StatedPurpose purpose = StatedPurposeOf(stated, control->Type());
  if (stated.read_only || purpose.item == Item::kNone) return false;
  const ValueForm form = FormOf(table, stated, data);
  std::optional<StatedValue> value = ValueFor(purpose, *control, form, table, data);
  using Decision = PageElementTable::Decision;
  const bool held = value && !value->value.empty();
  if (!held || !MayGive(*value, purpose, table)) {
    // Stated, but not the user's to give here: the box stays empty and
    // continues nothing.
    table.LastFieldCode = kFieldNone;
    // kStatedGivenAlready when a value existed but MayGive refused it; kStatedNotInProfile when
    // there was no value or it was empty.
    table.BoxDecision = held ? Decision::kStatedGivenAlready : Decision::kStatedNotInProfile;
    return true;
  }

  // Only numeric items turn full-width when the labels ask for it; names, addresses and mail keep
  // their own characters.
  const bool number = purpose.item == Item::kPhone || purpose.item == Item::kPostalCode ||
                      purpose.item == Item::kBirthDate;
  ValueSlot(table, mode, index) =
      form.wide_digits && number ? WideDigits(value->value, data) : value->value;
  // Each key is recorded with the purpose's group, and those keys refuse the same keys on later
  // boxes.
  for (const std::string& key : value->keys) table.StatedGiven.emplace_back(key, purpose.group);
  if (value->done) table.*value->done = 1;
  if (purpose.item == Item::kBirthDate && purpose.part == Part::kWhole)
    table.YearDone = table.MonthDone = table.DayDone = 1;
  if (purpose.item == Item::kAddress) table.AddressDone[0] = 1;
  // Lets the next box continue this one, as the second postal box or a mail confirmation does.
  table.LastFieldCode = value->code;
  table.BoxDecision = Decision::kStated;
  return true;
}

// Acts only on text-input boxes of type date or month. A birth-date kind gets TypedBirthValue. Any
// other kind, or an incomplete date, leaves the box empty. A written date sets the three birth
// flags and clears LastFieldCode.
void ShapeTypedBox(int kind, int index, PageElementTable& table, const CData& data) {
  const FormControl* control = BoxControl(table, kModeTextInput, index);
  if (!control) return;
  const std::string type = control->Type();
  if (type != "date" && type != "month") return;
  std::optional<std::string> typed;
  if (kind == kTextBirthDate) typed = TypedBirthValue(type, data);
  table.TextValue[index] = typed.value_or("");
  if (!typed) return;
  table.YearDone = table.MonthDone = table.DayDone = 1;
  table.LastFieldCode = kFieldNone;
}

}  // namespace kakikomi
