#include "engine/text/contact_fields.h"

#include <string>

#include "engine/base/sjis_text.h"
#include "engine/text/address_fields.h"
#include "engine/text/asked_formats.h"
#include "engine/text/box_row.h"
#include "engine/text/label_text.h"
#include "engine/text/split_boxes.h"

namespace kakikomi {
namespace {

// A number's three parts as the user entered them, and the longest box that
// still takes the digits run together (a mobile number has one digit more).
struct PhoneParts {
  const std::string& area;
  const std::string& exchange;
  const std::string& line;
  int digits_only_up_to;
};

PhoneParts PartsOf(int number, const CData& data) {
  switch (number) {
    case kPhoneFax:
      return {data.Fax1, data.Fax2, data.Fax3, 11};
    case kPhoneMobile:
      return {data.Mobile1, data.Mobile2, data.Mobile3, 12};
    default:
      return {data.Tel1, data.Tel2, data.Tel3, 11};
  }
}

// The texts between split boxes are a lone hyphen, maybe with a space.
constexpr int kShortJoinBytes = 5;

bool Short(const std::string& text) { return static_cast<int>(text.size()) < kShortJoinBytes; }

// The index of the first hyphen character `text` begins with, or -1.
int LeadingHyphen(const std::string& text, const CData& data) {
  for (size_t i = 0; i <= data.HyphenChars.last && i < data.HyphenChars.size(); ++i)
    if (StartsNear(text, data.HyphenChars[i])) return static_cast<int>(i);
  return -1;
}

bool BothBeginWithOneHyphen(const std::string& a, const std::string& b, const CData& data) {
  for (size_t i = 0; i <= data.HyphenChars.last && i < data.HyphenChars.size(); ++i)
    if (StartsNear(a, data.HyphenChars[i]) && StartsNear(b, data.HyphenChars[i])) return true;
  return false;
}

// Whether this box and the two after it hold the three parts of a number:
// joined by the same hyphen, with nothing between them (first pass only), or
// laid out as (area code) exchange - line.
bool SplitOverThreeBoxes(int mode, int index, const PageElementTable& table, const CData& data) {
  if (!BoxRow(table, mode, index, 2)) return false;
  const std::string& before = table.ControlLabels[0];
  const std::string& first = table.ControlLabels[1];
  const std::string& second = table.ControlLabels[2];
  if (Short(first) && Short(second) && BothBeginWithOneHyphen(first, second, data)) return true;
  if (table.PassNumber == 0 && first.empty() && second.empty()) return true;
  const bool opens = EndsNear(before, "(") || EndsNear(before, Sjis("（"));
  const bool closes = StartsNear(first, ")") || StartsNear(first, Sjis("）"));
  return opens && closes && LeadingHyphen(second, data) >= 0;
}

// How the mail address is laid out from this box on.
enum class MailLayout {
  kOneBox,             // account@domain here
  kAccountAndDomain,   // account box, "@", domain box
  kWithConfirmation,   // the address here and again in the box right after
  kAccountBeforeList,  // the account here, the domain in a list after it
};

MailLayout LayoutOf(int split, int index, const PageElementTable& table) {
  if (split == 1) return MailLayout::kAccountBeforeList;
  if (!BoxRow(table, kBoxText, index, 1)) return MailLayout::kOneBox;
  const std::string& between = table.ControlLabels[1];
  if (Short(between) && (StartsNear(between, "@") || StartsNear(between, Sjis("＠"))))
    return MailLayout::kAccountAndDomain;
  if (between.empty()) return MailLayout::kWithConfirmation;
  return MailLayout::kOneBox;
}

}  // namespace

bool FillPhone(int mode, int number, int index, PageElementTable& table, const CData& data) {
  if (BoxPosition(table, mode, index) < 0) return false;
  const PhoneParts parts = PartsOf(number, data);
  const RowSays row = PhoneRow(mode, index, table, data);
  if (row == RowSays::kSplit ||
      (row == RowSays::kNothing && SplitOverThreeBoxes(mode, index, table, data))) {
    RecordRow(table, mode, index, {parts.area, parts.exchange, parts.line});
    return true;
  }
  const std::string digits = parts.area + parts.exchange + parts.line;
  // A number the profile does not hold is left out, not written as "--".
  if (digits.empty()) return true;
  const std::string hyphenated = parts.area + "-" + parts.exchange + "-" + parts.line;
  // A phone input takes the digits alone, unless the page shows its number
  // written with hyphens.
  if (mode == kBoxTel) {
    table.TelValue[index] = HyphenatedExampleShown(table, data) ? hyphenated : digits;
    return true;
  }
  bool hyphens = false;
  if (TextMaxLength(table, index) > parts.digits_only_up_to) {
    int hint = HyphensAsked(table, data);
    if (hint == 0 && data.TelNoHyphen) hint = 1;
    hyphens = hint != 1;
  }
  table.TextValue[index] = hyphens ? hyphenated : digits;
  return true;
}

int FillMail(int split, int variant, int index, PageElementTable& table, const CData& data) {
  if (BoxPosition(table, kBoxText, index) < 0) return 1;
  const bool mobile = variant == kMailMobile;
  const std::string& account = mobile ? data.MobileMailAccount : data.MailAccount;
  const std::string& domain = mobile ? data.MobileMailDomain : data.MailDomain;
  const std::string address = account + "@" + domain;
  switch (LayoutOf(split, index, table)) {
    case MailLayout::kOneBox:
      table.TextValue[index] = address;
      return 1;
    case MailLayout::kAccountAndDomain:
      RecordRow(table, kBoxText, index, {account, domain});
      return 1;
    case MailLayout::kWithConfirmation:
      RecordRow(table, kBoxText, index, {address, address});
      return 2;
    case MailLayout::kAccountBeforeList:
      table.TextValue[index] = account;
      return 1;
  }
  return 1;
}

}  // namespace kakikomi
