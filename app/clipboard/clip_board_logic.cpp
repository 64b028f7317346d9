/*
 * Turns the main data into button descriptions. A fixed table maps each page-0 button to a member
 * of the selected profile, and a group page reads one row of the standard-text array. ToolTipText
 * and PageNames convert to UTF-8 for the widgets, while CutCaption works on CP932 bytes with a
 * measure supplied by the caller.
 */
#include "app/clipboard/clip_board_logic.h"

#include <array>

#include "engine/base/sjis_text.h"

namespace kakikomi::app {
namespace {

// A page-0 button: its row, tooltip label, value, the value whose absence
// hides it (a profile without fax shows no fax buttons), and its share of
// the row: whole values take twice the width of their parts.
struct ProfileButton {
  int row;
  const char* label;
  // A pointer to member that picks the button's value out of a PrivateData.
  std::string PrivateData::*value;
  // nullptr keeps the button visible at all times. In the mobile mail, fax and mobile rows it
  // names the row's first part, so all the buttons of the row hide together.
  std::string PrivateData::*hidden_when_empty;
  int share = 1;
};

using P = PrivateData;
// The rows must ascend, because the palette starts a new layout at each change. The array holds
// kProfileButtonCount entries, so more initializers than that do not compile.
constexpr std::array<ProfileButton, kProfileButtonCount> kProfileButtons{{
    {1, "【メールアドレス(アカウント)】", &P::MailAccount, nullptr},
    {1, "【メールアドレス】", &P::MailAddress, nullptr, 2},
    {1, "【メールアドレス(ドメイン)】", &P::MailDomain, nullptr},
    {2, "【携帯メールアドレス(アカウント)】", &P::MobileMailAccount, &P::MobileMailAccount},
    {2, "【携帯メールアドレス】", &P::MobileMailAddress, &P::MobileMailAccount, 2},
    {2, "【携帯メールアドレス(ドメイン)】", &P::MobileMailDomain, &P::MobileMailAccount},
    {3, "【名前(姓)】", &P::SeiKanji, nullptr},
    {3, "【名前】", &P::NameKanji, nullptr, 2},
    {3, "【名前(名)】", &P::MeiKanji, nullptr},
    {4, "【ふりがな(姓)】", &P::SeiKana, nullptr},
    {4, "【ふりがな】", &P::NameKana, nullptr, 2},
    {4, "【ふりがな(名)】", &P::MeiKana, nullptr},
    {5, "【フリガナ(姓)】", &P::SeiKatakana, nullptr},
    {5, "【フリガナ】", &P::NameKatakana, nullptr, 2},
    {5, "【フリガナ(名)】", &P::MeiKatakana, nullptr},
    {6, "【ローマ字(姓)】", &P::SeiRomaji, nullptr},
    {6, "【ローマ字】", &P::NameRomaji, nullptr, 2},
    {6, "【ローマ字(名)】", &P::MeiRomaji, nullptr},
    {7, "【ニックネーム】", &P::NickName, nullptr},
    {8, "【郵便番号】3桁", &P::ZipUpper, nullptr},
    {8, "【郵便番号】4桁", &P::ZipLower, nullptr},
    {8, "【郵便番号】", &P::ZipPlain, nullptr, 2},
    {8, "【郵便番号】", &P::ZipHyphen, nullptr, 2},
    {9, "【住所】", &P::Address, nullptr},
    {10, "【住所】", &P::AddressLocal, nullptr},
    {11, "【都道府県】", &P::ToDouHuKenName, nullptr},
    {11, "【市区郡】", &P::ShiKuGun, nullptr},
    {12, "【町村】", &P::ChouSon, nullptr},
    {12, "【番地】", &P::BanChi, nullptr},
    {13, "【建物・マンション】", &P::Building, &P::Building},
    // Phones: part 1, whole, part 2, hyphenated, part 3.
    {14, "【電話番号】", &P::Tel1, nullptr},
    {14, "【電話番号】", &P::TelPlain, nullptr, 2},
    {14, "【電話番号】", &P::Tel2, nullptr},
    {14, "【電話番号】", &P::TelHyphen, nullptr, 2},
    {14, "【電話番号】", &P::Tel3, nullptr},
    {15, "【ＦＡＸ】", &P::Fax1, &P::Fax1},
    {15, "【ＦＡＸ】", &P::FaxPlain, &P::Fax1, 2},
    {15, "【ＦＡＸ】", &P::Fax2, &P::Fax1},
    {15, "【ＦＡＸ】", &P::FaxHyphen, &P::Fax1, 2},
    {15, "【ＦＡＸ】", &P::Fax3, &P::Fax1},
    {16, "【携帯番号】", &P::Mobile1, &P::Mobile1},
    {16, "【携帯番号】", &P::MobilePlain, &P::Mobile1, 2},
    {16, "【携帯番号】", &P::Mobile2, &P::Mobile1},
    {16, "【携帯番号】", &P::MobileHyphen, &P::Mobile1, 2},
    {16, "【携帯番号】", &P::Mobile3, &P::Mobile1},
    {17, "【生年月日】", &P::BirthDate, nullptr, 2},
    {17, "【生年月日】西暦", &P::YearHankaku, nullptr},
    {17, "【生年月日】月", &P::MonthHankaku, nullptr},
    {17, "【生年月日】日", &P::DayHankaku, nullptr},
    {18, "【年齢】", &P::AgeHankaku, nullptr},
}};

}  // namespace

std::vector<ClipItem> ProfileItems(const CMainData& main) {
  // Used when no profile is selected, so every value is empty and every button that depends on a
  // member hides.
  static const PrivateData kNoProfile;
  // A profile is used only when UserNumber is not negative and UserNum is below kUserSlots.
  const bool has_profile = main.UserNumber >= 0 && main.UserNum < kUserSlots;
  const PrivateData& values = has_profile ? main.Private[main.UserNum] : kNoProfile;
  std::vector<ClipItem> items;
  for (const ProfileButton& button : kProfileButtons) {
    ClipItem item;
    item.row = button.row;
    item.label = button.label;
    item.value = values.*button.value;
    // Visible when the button depends on nothing, or when the member it depends on is not empty.
    item.visible = !button.hidden_when_empty || !(values.*button.hidden_when_empty).empty();
    item.share = button.share;
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<ClipItem> GroupItems(const CMainData& main, int group) {
  std::vector<ClipItem> items;
  // Page 0 and groups out of range give an empty list. Group g reads row g-1 of the texts.
  if (group < 1 || group > kClipBoardGroups) return items;
  for (int i = 0; i < kClipBoardTextsPerGroup; ++i) {
    ClipItem item;
    item.row = i + 1;
    item.value = main.ClipBoardText[group - 1][i];
    items.push_back(std::move(item));
  }
  return items;
}

std::string ToolTipText(const ClipItem& item) {
  const std::string value = SjisToUtf8(item.value);
  // Group items have no label, so only the value shows.
  return item.label.empty() ? value : item.label + "\n" + value;
}

std::vector<std::string> PageNames(const CMainData& main) {
  std::vector<std::string> names{"クリップボード"};
  // A page's number is its position in this list: page 0 first, then one name per group in order.
  for (const std::string& name : main.ClipBoardName) names.push_back(SjisToUtf8(name));
  return names;
}

std::string CutCaption(std::string_view text, int width, int padding,
                       const std::function<int(std::string_view)>& measure) {
  const int room = width - padding;
  // The text comes back unchanged when it fits in the room left after the padding.
  if (measure(text) <= room) return std::string(text);
  // A cut caption says so: the ellipsis tells "hanako…" from the value
  // "hanako".
  static const std::string ellipsis = Sjis("…");
  size_t end = 0;
  // Grows the prefix one whole character at a time, with CharLengthAt keeping multibyte characters
  // together, while the prefix and the ellipsis still fit. With room 50, an ellipsis 10 wide and
  // characters 12 wide, three characters fit (46) and four do not (58), so three come back with
  // the ellipsis. When not even one character fits, only the ellipsis comes back.
  while (end < text.size()) {
    const size_t next = end + CharLengthAt(text, end);
    if (measure(std::string(text.substr(0, next)) + ellipsis) > room) break;
    end = next;
  }
  return std::string(text.substr(0, end)) + ellipsis;
}

}  // namespace kakikomi::app
