/*
 * Holds the form rules the profile dialog relies on: per-box byte limits and digit rules, fitting
 * an edit within its limit, and the entries of every choice box. It also converts between UserForm
 * and UserProfile, finds missing required items, and builds the address picker's choices. Texts in
 * UserForm and UserProfile are CP932, while the fitting code takes UTF-8 and counts bytes through
 * Utf8ToSjis. The stored text order indexes every per-text table here and in the dialog.
 */
#include "app/main/user_profile_form.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/sjis_text.h"

namespace kakikomi::app {
namespace {

// Positions in the stored text order.
enum TextIndex {
  // Names only the positions this file needs. The others are reached by ranges or offsets, such as
  // kShiKuGun + 1 and + 2 for the town and block boxes.
  kSeiKanji = 0,
  kNickName = 6,
  kMobileMailAccount = 9,
  kZipUpper = 10,
  kZipLower = 11,
  kShiKuGun = 12,
  kBuilding = 15,
  kTel1 = 16,
  kFax1 = 19,
  kMobile1 = 22,
  kLoginId = 25,
  kLoginPassword = 26,
  kMobileMailDomain = 27,
};

// Byte limit of each text box, in the stored text order.
constexpr std::array<int, kProfileTextCount> kByteLimits = {
    30, 30, 30, 30, 30, 30, 30,        // names and nickname
    40, 40, 40,                        // mail account and domain, mobile mail account
    3,  4,                             // postal code
    40, 40, 40, 60,                    // city, town, block number, building
    5,  5,  5,  5,  5,  5,  5,  5, 5,  // home, fax and mobile phone parts
    40, 40, 40,                        // login id and password, mobile mail domain
};

// Returned in place of a label when the daytime contact is mobile but the mobile number is empty.
constexpr const char* kDaytimeMobileLabel =
    "日中の連絡先が携帯電話に設定されています。\n\r\n\r携帯電話の番号";

// The label of a text that must not be empty, or nullptr for an optional one.
const char* RequiredLabel(int text) {
  // Relies on the order of the tests: each range test only sees texts the earlier ones let
  // through. For example, 7 and 8 reach the mail test only after 6 has matched as the nickname.
  if (text <= 1) return "お名前(漢字)";
  if (text <= 3) return "お名前(ふりがな)";
  if (text <= 5) return "お名前(ローマ字) ";
  if (text == kNickName) return "ニックネーム";
  if (text <= 8) return "(PC用)メールアドレス";
  if (text == kZipUpper || text == kZipLower) return "(住所)郵便番号";
  if (text == kShiKuGun) return "(住所)市区郡";
  if (text == kShiKuGun + 1) return "(住所)町村";
  if (text == kShiKuGun + 2) return "(住所)番地";
  // Only the home phone boxes are required. Mobile mail, fax and mobile phone are checked
  // separately in MissingInputLabel.
  if (text >= kTel1 && text < kFax1) return "電話番号(自宅)";
  return nullptr;
}

// UTF-8 text cut into its characters.
std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The length comes from the lead byte. A stray continuation byte becomes a one-byte character
    // of its own.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut short at the end keeps its remaining bytes.
    length = std::min(length, utf8.size() - i);
    out.push_back(utf8.substr(i, length));
    i += length;
  }
  return out;
}

// The CP932 byte count, which is the unit of every limit here.
int SjisBytes(const std::string& utf8) { return static_cast<int>(Utf8ToSjis(utf8).size()); }

// A half-width digit for a digit of either width; empty for anything else.
std::string AsDigit(const std::string& character) {
  if (character.size() == 1 && character[0] >= '0' && character[0] <= '9') return character;
  // "０" ... "９" are U+FF10 ... U+FF19.
  if (character.size() == 3 && character.compare(0, 2, "\xEF\xBC") == 0) {
    const auto last = static_cast<unsigned char>(character[2]);
    // For example, a last byte of 0x93 gives '3'.
    if (last >= 0x90 && last <= 0x99) return std::string(1, static_cast<char>('0' + last - 0x90));
  }
  return {};
}

// For example, 5 gives "05" and 12 gives "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

int TextByteLimit(int text) {
  // Positions outside the text order get 0, so nothing fits.
  return text >= 0 && text < kProfileTextCount ? kByteLimits[text] : 0;
}

bool TakesDigitsOnly(int text) {
  // Covers both postal boxes and every phone part, from home through mobile.
  return text == kZipUpper || text == kZipLower || (text >= kTel1 && text < kLoginId);
}

FittedText FitEdit(const std::string& before, const std::string& after, int limit, bool digits) {
  const std::vector<std::string> old_chars = Characters(before), new_chars = Characters(after);
  size_t prefix = 0;
  // Finds the unchanged characters at both ends. Only the middle, the insertion, is fitted, so
  // text already there is never cut.
  while (prefix < old_chars.size() && prefix < new_chars.size() &&
         old_chars[prefix] == new_chars[prefix])
    ++prefix;
  size_t suffix = 0;
  // Both bounds subtract the prefix, so the suffix never overlaps it. For example, before "aa" and
  // after "aaa" give prefix 2, suffix 0 and one new "a".
  while (suffix < old_chars.size() - prefix && suffix < new_chars.size() - prefix &&
         old_chars[old_chars.size() - 1 - suffix] == new_chars[new_chars.size() - 1 - suffix])
    ++suffix;

  std::string head, tail;
  for (size_t i = 0; i < prefix; ++i) head += new_chars[i];
  for (size_t i = new_chars.size() - suffix; i < new_chars.size(); ++i) tail += new_chars[i];
  // Head and tail count against the limit first. The budget may be negative when the old text was
  // already over the limit, and then nothing is inserted.
  int budget = limit - SjisBytes(head) - SjisBytes(tail);
  std::string kept;
  for (size_t i = prefix; i < new_chars.size() - suffix; ++i) {
    const std::string character = digits ? AsDigit(new_chars[i]) : new_chars[i];
    // In a digits box, non-digits are dropped and the rest is still fitted.
    if (character.empty()) continue;
    const int bytes = SjisBytes(character);
    // Stops at the first character that does not fit, so an insertion is cut at its end and never
    // left with gaps.
    if (bytes > budget) break;
    budget -= bytes;
    kept += character;
  }
  // The cursor is the byte offset just after the kept insertion. For example, with limit 5, before
  // "abc" and after "abXYZc", the head is "ab", the tail "c" and the budget 2, so the result is
  // "abXYc" with cursor 4.
  return {head + kept + tail, head.size() + kept.size()};
}

std::vector<std::string> ChoiceEntries(int choice, const CData& dictionary) {
  std::vector<std::string> entries;
  auto add_all = [&entries](std::initializer_list<const char*> texts) {
    for (const char* text : texts) entries.push_back(text);
  };
  switch (choice) {
    case kChoiceSex:
      // The first entry of each list is its unset value. MissingInputLabel treats position 0 as
      // unchosen for sex, birth date and prefecture.
      entries.push_back("----");
      for (int i = 0; i <= dictionary.SexNames.last; ++i)
        entries.push_back(SjisToUtf8(dictionary.SexNames[i]) + "性");
      break;
    // Positions: 0 is empty, 1 to 70 are 1900 to 1969, 71 is the separator, and 1970 onwards
    // follow.
    case kChoiceBirthYear:
      entries.push_back("");
      for (int year = 1900; year <= 1969; ++year) entries.push_back(std::to_string(year));
      entries.push_back("----");
      // The stored positions go on past 2025, one a year; see BirthYearAt.
      for (int year = 1970; year <= std::max(2025, CurrentClock().Today().year); ++year)
        entries.push_back(std::to_string(year));
      break;
    case kChoiceBirthMonth:
    case kChoiceBirthDay:
      entries.push_back("--");
      for (int n = 1; n <= (choice == kChoiceBirthMonth ? 12 : 31); ++n)
        entries.push_back(TwoDigits(n));
      break;
    case kChoiceMarriage:
      add_all({"----", "既婚", "未婚"});
      break;
    case kChoiceBloodType: {
      // The table lists the half-width names, then the full-width ones.
      entries.push_back("------");
      // Only the second half is listed; for example, eight names give entries 4 to 7.
      const size_t count = dictionary.BloodTypeNames.last + 1u;
      for (size_t i = count / 2; i < count; ++i)
        entries.push_back(SjisToUtf8(dictionary.BloodTypeNames[i]) + "型");
      break;
    }
    case kChoiceJob:
      add_all({"-------------------", "会社役員・会社経営", "会社員", "自営業", "公務員",
               "団体職員", "専門職", "パート", "アルバイト・フリーター", "専業主婦", "学生", "無職",
               "その他"});
      break;
    case kChoiceIndustry:
      add_all({"-------------------",
               "製造",
               "商社",
               "流通・小売",
               "金融・証券",
               "保険・損保",
               "運輸・倉庫",
               "不動産",
               "コンサルタント",
               "医療・医薬品",
               "コンピュータ・ソフトウェア",
               "マスコミ・テレビ関係",
               "建設・設備",
               "通信",
               "電力・ガス・熱供給・水道",
               "公共・官庁",
               "サービス業",
               "教育・学校関係",
               "農林水産業",
               "その他"});
      break;
    case kChoiceJobType:
      add_all({"-------------------", "営業", "販売", "製造", "技術", "開発", "企画", "経理・人事",
               "宣伝・広報", "マーケティング", "システム・プログラマ", "事務", "その他"});
      break;
    case kChoiceToDouHuKen: {
      static const char* const kSuffixes[] = {"", "県", "都", "府"};
      entries.push_back("--------");
      for (int i = 0; i <= dictionary.PrefectureNames.last; ++i) {
        // A prefecture without a suffix kind gets no suffix, and kinds outside 0 to 3 add nothing.
        const int kind = static_cast<size_t>(i) < dictionary.PrefectureSuffixKinds.size()
                             ? dictionary.PrefectureSuffixKinds[i]
                             : 0;
        entries.push_back(SjisToUtf8(dictionary.PrefectureNames[i]) +
                          (kind >= 0 && kind <= 3 ? kSuffixes[kind] : ""));
      }
      break;
    }
    case kChoiceDaytimeContact:
      // Two entries with no unset value; position 0 means home.
      add_all({"自宅にする", "携帯にする"});
      break;
    default:
      break;
  }
  return entries;
}

UserForm EmptyForm() {
  UserForm form;
  // The year starts on the separator entry, which MissingInputLabel rejects, so a new profile must
  // pick a year.
  form.choices[kChoiceBirthYear] = kBirthYearSeparator;
  return form;
}

UserForm FormFromProfile(const UserProfile& user) {
  UserForm form;
  for (int i = 0; i < kProfileTextCount; ++i) form.texts[i] = user.*kProfileTexts[i].member;
  // Entry k + 1 of kProfileNumbers holds choice k, because its first entry is not a choice.
  // StoreForm uses the same offset.
  for (int k = 0; k < kChoiceCount; ++k) form.choices[k] = user.*kProfileNumbers[k + 1].member;
  return form;
}

std::string WithoutSpaces(const std::string& sjis) {
  // Removes full-width spaces (as CP932) and half-width ones.
  return ReplaceAll(ReplaceAll(sjis, Sjis("　"), ""), " ", "");
}

void RemoveSpaces(UserForm* form) {
  // The password is kept as typed, spaces included.
  for (int i = 0; i < kProfileTextCount; ++i)
    if (i != kLoginPassword) form->texts[i] = WithoutSpaces(form->texts[i]);
}

std::optional<std::string> MissingInputLabel(const UserForm& form) {
  const auto& t = form.texts;
  auto any_filled = [&t](int first, int count) {
    for (int i = first; i < first + count; ++i)
      if (!t[i].empty()) return true;
    return false;
  };
  // Texts are checked in stored order and the first gap wins. The choices are checked only after
  // every text passes.
  for (int i = 0; i < kProfileTextCount; ++i) {
    if (!t[i].empty()) continue;
    if (const char* label = RequiredLabel(i)) return label;
    // Mobile mail, fax and mobile phone are optional, but not by halves.
    if (i == kMobileMailAccount && !t[kMobileMailDomain].empty()) return "(携帯用)メールアドレス";
    if (i == kMobileMailDomain && !t[kMobileMailAccount].empty()) return "(携帯用)メールアドレス";
    // An empty fax part counts only when another fax part is filled.
    if (i >= kFax1 && i < kMobile1 && any_filled(kFax1, 3)) return "FAX番号";
    if (i >= kMobile1 && i < kLoginId) {
      if (any_filled(kMobile1, 3)) return "携帯番号";
      // With no mobile number entered, a daytime contact set to mobile makes the number required.
      if (form.choices[kChoiceDaytimeContact] == kDaytimeContactMobile) return kDaytimeMobileLabel;
    }
  }
  const auto& c = form.choices;
  if (c[kChoiceSex] == 0) return "性別";
  if (c[kChoiceBirthYear] == 0 || c[kChoiceBirthMonth] == 0 || c[kChoiceBirthDay] == 0)
    return "生年月日";
  if (c[kChoiceToDouHuKen] == 0) return "住所(都道府県)";
  // Tested after the zero checks, so an unset month, day or prefecture is reported before the
  // separator year.
  if (c[kChoiceBirthYear] == kBirthYearSeparator) return "生年月日";
  return std::nullopt;
}

std::string MissingInputMessage(const std::string& label) {
  return "”" + label + "” を入力してください";
}

void StoreForm(UserForm form, UserProfile* user) {
  // Spaces are removed again here, so a form stored without accept's own step still loses them.
  RemoveSpaces(&form);
  for (int i = 0; i < kProfileTextCount; ++i) user->*kProfileTexts[i].member = form.texts[i];
  for (int k = 0; k < kChoiceCount; ++k) user->*kProfileNumbers[k + 1].member = form.choices[k];
  // Only a has-mobile-mail flag: the domain select reads the profile's own
  // domain text, never a carrier table position.
  user->MobileDomain = user->MobileMailAccount.empty() ? -1 : 1;
}

std::vector<AddressChoice> AddressChoices(const CMainData& main) {
  std::vector<AddressChoice> choices;
  // Holds pointers into main.Private. Addresses are compared as strings, so profiles sharing an
  // address give one entry, the first slot's. The postal code is not compared.
  std::vector<const std::string*> seen;
  for (int slot = 0; slot <= main.UserNumber && slot < kUserSlots; ++slot) {
    const PrivateData& p = main.Private[slot];
    if (std::any_of(seen.begin(), seen.end(),
                    [&p](const std::string* a) { return *a == p.Address; }))
      continue;
    seen.push_back(&p.Address);
    // The label is "〒", the hyphenated postal code, a full-width space, and then the address.
    choices.push_back({slot, SjisToUtf8(Sjis("〒") + p.ZipHyphen + Sjis("　") + p.Address)});
  }
  return choices;
}

void TakeAddress(const UserProfile& from, UserForm* form) {
  // Copies texts 10 through 15 (both postal parts, city, town, block and building) together with
  // the prefecture choice. The rest of the form is left as it was.
  for (int i = kZipUpper; i <= kBuilding; ++i) form->texts[i] = from.*kProfileTexts[i].member;
  form->choices[kChoiceToDouHuKen] = from.ToDouHuKen;
}

}  // namespace kakikomi::app
