/*
 * Brings a profile's address and the postal table's candidates for its code to one spelling, rates
 * how far each candidate agrees, and keeps the best. The readings a fill may take are then cut
 * down by that rating. LookUpAddressReadings chains these steps and overwrites the AddressReadings
 * part of the profile.
 */
#include "engine/data/address_agreement.h"

#include <algorithm>

#include "engine/base/sjis_text.h"

namespace kakikomi {
namespace {

// What people write in more than one way, and the one way it is compared in.
struct Variant {
  const char* written;
  const char* compared;
};
constexpr Variant kVariants[] = {
    {" ", ""},   {"　", ""},  {"０", "0"},  {"１", "1"},  {"２", "2"},
    {"３", "3"}, {"４", "4"}, {"５", "5"},  {"６", "6"},  {"７", "7"},
    {"８", "8"}, {"９", "9"}, {"ヶ", "ケ"}, {"ヵ", "カ"}, {"ｹ", "ケ"},
};

std::string Comparable(std::string_view text) {
  // Built once on the first call, with each pair turned into CP932 so the replacements work on the
  // same bytes the profile holds.
  static const std::vector<std::pair<std::string, std::string>> variants = [] {
    std::vector<std::pair<std::string, std::string>> table;
    for (const Variant& v : kVariants) table.emplace_back(Sjis(v.written), Sjis(v.compared));
    return table;
  }();
  std::string out(text);
  for (const auto& [written, compared] : variants) out = ReplaceAll(out, written, compared);
  return out;
}

PostalAgreement Agreement(const PostalAddress& address, const std::string& prefecture,
                          const std::string& city, const std::string& town) {
  // The prefecture and city arguments arrive already comparable; only the table's side is brought
  // to that form here.
  if (Comparable(address.ToDouHuKen) != prefecture || Comparable(address.ShiKuGun) != city)
    return PostalAgreement::kDiffers;
  const std::string table_town = Comparable(address.ChouSon);
  if (!table_town.empty() && table_town == town) return PostalAgreement::kTown;
  // A table address without a town rates kTownStart, never kTown, so it never yields a town
  // reading; Find returning 0 means the profile's town starts with the table's.
  if (table_town.empty() || Find(town, table_town) == 0) return PostalAgreement::kTownStart;
  return PostalAgreement::kCity;
}

}  // namespace

AddressAgreement CompareWithTable(const std::vector<PostalAddress>& candidates,
                                  std::string_view prefecture, std::string_view city,
                                  std::string_view town) {
  AddressAgreement best;
  // No candidates leaves kUnknownCode with an empty address, the one case that level is returned.
  if (candidates.empty()) return best;
  best.level = PostalAgreement::kDiffers;
  best.address = candidates.front();
  const std::string p = Comparable(prefecture), c = Comparable(city), t = Comparable(town);
  for (const PostalAddress& candidate : candidates) {
    const PostalAgreement level = Agreement(candidate, p, c, t);
    // Strictly greater, so among equally good candidates the first in the table's order is kept.
    if (level > best.level) best = {level, candidate};
  }
  return best;
}

AddressReadings ReadingsOf(const AddressAgreement& agreement) {
  AddressReadings readings;
  // kUnknownCode and kDiffers give all-empty readings; kTownStart still gives prefecture and city,
  // but no town reading.
  if (agreement.level < PostalAgreement::kCity) return readings;
  readings.ToDouHuKenKana = agreement.address.ToDouHuKenKana;
  readings.ShiKuGunKana = agreement.address.ShiKuGunKana;
  if (agreement.level == PostalAgreement::kTown)
    readings.ChouSonKana = agreement.address.ChouSonKana;
  return readings;
}

void LookUpAddressReadings(const PostalTable& table, CData* data) {
  // Both halves of the code are joined and made comparable, so full-width digits in the profile
  // still find the table's entry.
  const std::string code = Comparable(data->ZipUpper + data->ZipLower);
  static_cast<AddressReadings&>(*data) = ReadingsOf(
      CompareWithTable(table.Lookup(code), data->ToDouHuKenName, data->ShiKuGun, data->ChouSon));
}

}  // namespace kakikomi
