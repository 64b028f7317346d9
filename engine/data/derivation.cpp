// Deriving a profile's fill values: every form of every value a page may ask
// for, computed once per profile and copied into CData for the fillers.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/base/sjis_text.h"
#include "engine/data/birth_date_text.h"
#include "engine/data/reg_read.h"

namespace kakikomi {
namespace {

// Japanese eras by their last day (yyyymmdd) and the year before their first
// year; indices follow the dictionary's EraNames.
struct EraSpan {
  // Compared with a yyyymmdd number built from the birth date, so an era runs up to and including
  // this day.
  int64_t last_day;
  // Subtracted from the Western year to give the era year, e.g. 1989 - 1988 = 平成 1.
  int year_offset;
};
// The last bound is INT64_MAX, so every date falls in some era.
constexpr EraSpan kEras[] = {
    {19120729, 1867},   // 明治
    {19261224, 1911},   // 大正
    {19890107, 1925},   // 昭和
    {20190430, 1988},   // 平成
    {INT64_MAX, 2018},  // 令和
};

// Shown in place of a job, industry or job-type word when the index has no entry in the table.
const char* const kNoWord = "****";

// Clamps a 64-bit result into int range, so arithmetic on stored numbers near INT_MAX cannot
// overflow the int fields.
int Saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// A list position minus one, or -1 when the stored number lies outside the
// list (or names its "その他" entry `other`), so no table is read past its end.
int ListIndex(int stored, int highest, int other = -1) {
  // Stored 0 also gives -1, since 0 - 1 = -1. Example: Job 5 gives 4, while Job 12 with `other` 12
  // gives -1.
  if (stored < 0 || stored > highest || stored == other) return -1;
  return stored - 1;
}

std::string Word(const WordTable& table, int index) {
  // Checks both the table's `last` and its size, so a -1 from ListIndex, or an index past either
  // bound, yields kNoWord.
  if (index < 0 || index > table.last || static_cast<size_t>(index) >= table.size()) return kNoWord;
  return table[index];
}

}  // namespace

// Fills main->Private[user] from the slot's UserProfile, and `data` supplies the prefecture and
// word tables. A slot outside 0..kUserSlots-1 leaves everything untouched.
void CRegRead::GetPrivateData(CMainData* main, int8_t user, CData* data) {
  if (user < 0 || user >= kUserSlots) return;
  const UserProfile& u = main->User[user];
  PrivateData& p = main->Private[user];
  // A full-width space in CP932, used as the separator when names and the address are joined.
  const std::string space = Sjis("　");

  p.SexIndex = ListIndex(u.Sex, 2);
  // Stored 1-70 become 1900-1969 (+1899), and 72-127 become 1970-2025 (+1898). Example: 72 + 1898
  // = 1970.
  p.Year = Saturate(int64_t{u.BirthYear} + (u.BirthYear < 71 ? 1899 : 1898));
  p.Month = u.BirthMonth;
  p.Day = u.BirthDay;
  // Example: 1989-01-07 gives 19890107, still 昭和 (1989 - 1925 = 64). The next day exceeds that
  // bound and becomes 平成 1.
  const int64_t date = int64_t{p.Year} * 10000 + int64_t{p.Month} * 100 + p.Day;
  // The first era whose last day is not before the date wins. The INT64_MAX bound means the loop
  // always assigns Era and EraYear.
  for (size_t era = 0; era < std::size(kEras); ++era) {
    if (date <= kEras[era].last_day) {
      p.Era = static_cast<int>(era);
      p.EraYear = Saturate(int64_t{p.Year} - kEras[era].year_offset);
      break;
    }
  }
  p.Age = YourAge(p.Year, p.Month, p.Day);
  // Job 12 is その他. Like the separator it maps to -1, so no word is looked up for it.
  p.JobIndex = ListIndex(u.Job, 12, 12);
  p.MarriageIndex = ListIndex(u.Marriage, 2);
  p.BloodTypeIndex = ListIndex(u.BloodType, 4);
  p.SeizaIndex = Seiza(p.Month, p.Day);
  p.IndustryIndex = ListIndex(u.Industry, 19, 19);
  p.JobTypeIndex = ListIndex(u.JobType, 12, 12);
  p.FixedZero = 0;
  p.ToDouHuKenIndex = ListIndex(u.ToDouHuKen, 47);
  // Has no range check: a stored -1 (no mobile mail) becomes -2.
  p.MobileDomainIndex = Saturate(int64_t{u.MobileDomain} - 1);
  p.FixedMinusOne = -1;
  p.DaytimeContactIndex = u.DaytimeContact;

  p.MailAccount = u.MailAccount;
  p.MailDomain = u.MailDomain;
  p.MobileMailAccount = u.MobileMailAccount;
  p.SeiKanji = u.SeiKanji;
  p.MeiKanji = u.MeiKanji;
  p.SeiKana = u.SeiKana;
  p.MeiKana = u.MeiKana;
  p.SeiKatakana = ChangeHiraganaKatakana(u.SeiKana);
  p.MeiKatakana = ChangeHiraganaKatakana(u.MeiKana);
  p.SeiRomaji = u.SeiRomaji;
  p.MeiRomaji = u.MeiRomaji;
  p.ZipUpper = u.ZipUpper;
  p.ZipLower = u.ZipLower;
  p.ShiKuGun = u.ShiKuGun;
  p.ChouSon = u.ChouSon;
  p.BanChi = u.BanChi;
  p.Building = u.Building;
  p.Tel1 = u.Tel1;
  p.Tel2 = u.Tel2;
  p.Tel3 = u.Tel3;
  p.Fax1 = u.Fax1;
  p.Fax2 = u.Fax2;
  p.Fax3 = u.Fax3;
  p.Mobile1 = u.Mobile1;
  p.Mobile2 = u.Mobile2;
  p.Mobile3 = u.Mobile3;
  p.NickName = u.NickName;
  // Uses the index derived above, so a prefecture outside the list reaches GetToDouHuKen as -1.
  p.ToDouHuKenName = GetToDouHuKen(p.ToDouHuKenIndex, data);
  p.LoginId = u.LoginId;
  p.LoginPassword = u.LoginPassword;

  // Each number is kept in half-width and in full-width digits, for fields that accept only one
  // form.
  p.YearHankaku = ChangeNumberHankakuString(p.Year);
  p.YearZenkaku = ChangeNumberZenkakuString(p.Year);
  p.EraYearHankaku = ChangeNumberHankakuString(p.EraYear);
  p.EraYearZenkaku = ChangeNumberZenkakuString(p.EraYear);
  p.MonthHankaku = ChangeNumberHankakuString(p.Month);
  p.MonthZenkaku = ChangeNumberZenkakuString(p.Month);
  p.DayHankaku = ChangeNumberHankakuString(p.Day);
  p.DayZenkaku = ChangeNumberZenkakuString(p.Day);
  p.AgeHankaku = ChangeNumberHankakuString(p.Age);
  p.AgeZenkaku = ChangeNumberZenkakuString(p.Age);

  p.MobileMailDomain = u.MobileMailDomain;
  // Prefecture, city, town and lot are run together. The building follows a full-width space even
  // when it is empty.
  p.Address = p.ToDouHuKenName + u.ShiKuGun + u.ChouSon + u.BanChi + space + u.Building;
  p.AddressLocal = u.ShiKuGun + u.ChouSon + u.BanChi;

  // Takes the whole block `p`, so it must stay after the date fields above are set.
  p.BirthDate = BirthDateText(main->SetInputBirth, p);

  // Joined even when parts are empty, e.g. an empty account and domain give "@".
  p.MailAddress = u.MailAccount + "@" + u.MailDomain;
  p.MobileMailAddress = u.MobileMailAccount + "@" + u.MobileMailDomain;
  p.NameKanji = u.SeiKanji + space + u.MeiKanji;
  p.NameKana = u.SeiKana + space + u.MeiKana;
  p.NameKatakana = p.SeiKatakana + space + p.MeiKatakana;
  p.NameRomaji = u.SeiRomaji + space + u.MeiRomaji;
  p.TelPlain = u.Tel1 + u.Tel2 + u.Tel3;
  p.TelHyphen = u.Tel1 + "-" + u.Tel2 + "-" + u.Tel3;
  p.FaxPlain = u.Fax1 + u.Fax2 + u.Fax3;
  p.FaxHyphen = u.Fax1 + "-" + u.Fax2 + "-" + u.Fax3;
  p.MobilePlain = u.Mobile1 + u.Mobile2 + u.Mobile3;
  p.MobileHyphen = u.Mobile1 + "-" + u.Mobile2 + "-" + u.Mobile3;
  p.ZipPlain = u.ZipUpper + u.ZipLower;
  p.ZipHyphen = u.ZipUpper + "-" + u.ZipLower;

  // The same index reads both the main and the alternative table, giving two wordings of one
  // choice.
  p.JobWord = Word(data->JobNames, p.JobIndex);
  p.JobWord2 = Word(data->JobAltNames, p.JobIndex);
  p.IndustryWord = Word(data->IndustryNames, p.IndustryIndex);
  p.IndustryWord2 = Word(data->IndustryAltNames, p.IndustryIndex);
  p.JobTypeWord = Word(data->JobTypeNames, p.JobTypeIndex);
  p.JobTypeWord2 = Word(data->JobTypeAltNames, p.JobTypeIndex);
}

void CRegRead::SetPrivateData(CMainData* main, int8_t user, CData* data) {
  if (user < 0 || user >= kUserSlots) return;
  // This assignment overwrites only the PrivateData part of CData. It copies whatever
  // GetPrivateData last stored for the slot.
  static_cast<PrivateData&>(*data) = main->Private[user];
  data->ProfileSlot = user;
}

// Narrows each setting to int8_t. Setting6 and AutoInputAllSites are not copied into CData.
void CRegRead::SetSetting(CMainData* main, CData* data) {
  data->WarningSound = static_cast<int8_t>(main->Setting1);
  data->ZipNoHyphen = static_cast<int8_t>(main->Setting2);
  data->TelNoHyphen = static_cast<int8_t>(main->Setting3);
  data->RememberPosition = static_cast<int8_t>(main->Setting4);
  data->QuickInput = static_cast<int8_t>(main->Setting5);
  data->BirthFormat = static_cast<int8_t>(main->SetInputBirth);
}

}  // namespace kakikomi
