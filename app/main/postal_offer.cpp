#include "app/main/postal_offer.h"

#include <algorithm>

#include "engine/base/sjis_text.h"
#include "engine/data/address_agreement.h"

namespace kakikomi::app {
namespace {

// Stored text positions of the postal code and the address.
enum : int { kZipUpper = 10, kZipLower = 11, kShiKuGun = 12, kChouSon = 13 };

// The town is left out when the table names none.
std::string Spaced(const PostalAddress& a) {
  std::string caption = SjisToUtf8(a.ToDouHuKen) + " " + SjisToUtf8(a.ShiKuGun);
  if (!a.ChouSon.empty()) caption += " " + SjisToUtf8(a.ChouSon);
  return caption;
}

}  // namespace

PostalOffer::PostalOffer(const PostalTable& table, const CData& dictionary) : table_(table) {
  for (const std::string& entry : ChoiceEntries(kChoiceToDouHuKen, dictionary))
    prefectures_.push_back(Utf8ToSjis(entry));
}

std::vector<PostalAddress> PostalOffer::Candidates(const UserForm& form) const {
  const std::string& upper = form.texts[kZipUpper];
  const std::string& lower = form.texts[kZipLower];
  // Only exact lengths reach the table: "160" and "0023" look up "1600023", while "16" and "0023"
  // give nothing.
  if (upper.size() != 3 || lower.size() != 4) return {};
  return table_.Lookup(upper + lower);
}

std::string PostalOffer::PrefectureName(const UserForm& form) const {
  const int position = form.choices[kChoiceToDouHuKen];
  // Position 0 is the list's "--------": no prefecture chosen.
  if (position <= 0 || position >= static_cast<int>(prefectures_.size())) return {};
  return prefectures_[position];
}

void PostalOffer::CodeEntered(const UserForm& form) {
  offered_ = Candidates(form);
  const AddressAgreement agreement =
      CompareWithTable(offered_, PrefectureName(form), form.texts[kShiKuGun], form.texts[kChouSon]);
  // When the form already agrees up to the start of the town, nothing is offered.
  if (agreement.level >= PostalAgreement::kTownStart) offered_.clear();
}

std::vector<std::string> PostalOffer::Captions() const {
  std::vector<std::string> captions;
  for (const PostalAddress& a : offered_) captions.push_back(Spaced(a));
  return captions;
}

bool PostalOffer::Accept(int i, UserForm* form) {
  if (i < 0 || i >= static_cast<int>(offered_.size())) return false;
  const PostalAddress& a = offered_[i];
  // When the table's prefecture is not in the list, the prefecture choice is left as it was.
  const auto prefecture = std::find(prefectures_.begin(), prefectures_.end(), a.ToDouHuKen);
  if (prefecture != prefectures_.end())
    form->choices[kChoiceToDouHuKen] = static_cast<int>(prefecture - prefectures_.begin());
  form->texts[kShiKuGun] = a.ShiKuGun;
  // An empty table town keeps whatever the user typed.
  if (!a.ChouSon.empty()) form->texts[kChouSon] = a.ChouSon;
  // Accepting ends the offer, so Offering() turns false.
  offered_.clear();
  return true;
}

std::string PostalOffer::Warning(const UserForm& form) const {
  const std::vector<PostalAddress> candidates = Candidates(form);
  const std::string prefecture = PrefectureName(form);
  const std::string& city = form.texts[kShiKuGun];
  const std::string& town = form.texts[kChouSon];
  // There is no warning while the table cannot be used, or while both address boxes are still
  // empty.
  if (!table_.Usable() || (city.empty() && town.empty())) return {};
  const std::string code = "〒" + form.texts[kZipUpper] + "-" + form.texts[kZipLower];
  // An incomplete code stays silent, but a complete 3 + 4 code that the table lacks is reported.
  if (candidates.empty())
    return form.texts[kZipUpper].size() == 3 && form.texts[kZipLower].size() == 4
               ? code + " は郵便番号の一覧にありません。番号をお確かめください。"
               : std::string();
  const AddressAgreement agreement = CompareWithTable(candidates, prefecture, city, town);
  // From kTownStart on, the address counts as agreeing.
  if (agreement.level >= PostalAgreement::kTownStart) return {};
  // Several towns: the one that agrees best would only be a guess.
  PostalAddress named = agreement.address;
  if (candidates.size() > 1) named.ChouSon.clear();
  return "住所が" + code + " の住所（" + Spaced(named) + (candidates.size() > 1 ? " など" : "") +
         "）と合いません。";
}

}  // namespace kakikomi::app
