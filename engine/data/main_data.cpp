/*
 * Defines the tables that fix the stored order of a profile's 28 texts and 12 numbers, and gives
 * CMainData its default clipboard group names. Code that reads or writes a profile walks these
 * arrays and reaches each UserProfile field through its pointer-to-member. Reordering entries
 * therefore changes the stored order.
 */
#include "engine/data/main_data.h"

#include "engine/base/sjis_text.h"

namespace kakikomi {

// The array size is fixed by kProfileTextCount: too many entries fail to compile, while too few
// leave null entries at the end. MobileMailDomain sits last, away from its group, and moving it
// would change the stored order.
const std::array<ProfileTextItem, kProfileTextCount> kProfileTexts = {{
    {"SeiKanji", &UserProfile::SeiKanji, "お名前(漢字)"},
    {"MeiKanji", &UserProfile::MeiKanji, "お名前(漢字)"},
    {"SeiKana", &UserProfile::SeiKana, "お名前(ふりがな)"},
    {"MeiKana", &UserProfile::MeiKana, "お名前(ふりがな)"},
    {"SeiRomaji", &UserProfile::SeiRomaji, "お名前(ローマ字)"},
    {"MeiRomaji", &UserProfile::MeiRomaji, "お名前(ローマ字)"},
    {"NickName", &UserProfile::NickName, "ニックネーム"},
    {"MailAccount", &UserProfile::MailAccount, "(PC用)メールアドレス"},
    {"MailDomain", &UserProfile::MailDomain, "(PC用)メールアドレス"},
    {"MobileMailAccount", &UserProfile::MobileMailAccount, "(携帯用)メールアドレス"},
    {"ZipUpper", &UserProfile::ZipUpper, "(住所)郵便番号"},
    {"ZipLower", &UserProfile::ZipLower, "(住所)郵便番号"},
    {"ShiKuGun", &UserProfile::ShiKuGun, "(住所)市区郡"},
    {"ChouSon", &UserProfile::ChouSon, "(住所)町村"},
    {"BanChi", &UserProfile::BanChi, "(住所)番地"},
    {"Building", &UserProfile::Building, "(住所)建物名など"},
    {"Tel1", &UserProfile::Tel1, "電話番号(自宅)"},
    {"Tel2", &UserProfile::Tel2, "電話番号(自宅)"},
    {"Tel3", &UserProfile::Tel3, "電話番号(自宅)"},
    {"Fax1", &UserProfile::Fax1, "FAX番号"},
    {"Fax2", &UserProfile::Fax2, "FAX番号"},
    {"Fax3", &UserProfile::Fax3, "FAX番号"},
    {"Mobile1", &UserProfile::Mobile1, "携帯番号"},
    {"Mobile2", &UserProfile::Mobile2, "携帯番号"},
    {"Mobile3", &UserProfile::Mobile3, "携帯番号"},
    {"LoginId", &UserProfile::LoginId, "ログインID"},
    {"LoginPassword", &UserProfile::LoginPassword, "パスワード"},
    {"MobileMailDomain", &UserProfile::MobileMailDomain, "(携帯用)メールアドレス"},
}};

// The numbers carry no label. The same count rule holds as for the texts.
const std::array<ProfileNumberItem, kProfileNumberCount> kProfileNumbers = {{
    {"MobileDomain", &UserProfile::MobileDomain},
    {"Sex", &UserProfile::Sex},
    {"BirthYear", &UserProfile::BirthYear},
    {"BirthMonth", &UserProfile::BirthMonth},
    {"BirthDay", &UserProfile::BirthDay},
    {"Marriage", &UserProfile::Marriage},
    {"BloodType", &UserProfile::BloodType},
    {"Job", &UserProfile::Job},
    {"Industry", &UserProfile::Industry},
    {"JobType", &UserProfile::JobType},
    {"ToDouHuKen", &UserProfile::ToDouHuKen},
    {"DaytimeContact", &UserProfile::DaytimeContact},
}};

CMainData::CMainData() {
  // Names number the groups from 1, so index 0 gets "未定義 No.1".
  for (int g = 0; g < kClipBoardGroups; ++g) ClipBoardName[g] = DefaultClipBoardName(g + 1);
}

// Sjis turns the UTF-8 prefix into CP932. The ASCII digits are the same bytes in both encodings.
std::string DefaultClipBoardName(int group) { return Sjis("未定義 No.") + std::to_string(group); }

}  // namespace kakikomi
