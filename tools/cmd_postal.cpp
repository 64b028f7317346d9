// kakikomi postal: the postal code table's addresses for one code, with
// their readings, as UTF-8 JSON.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/base/sjis_text.h"
#include "engine/data/program_postal_table.h"
#include "tools/commands.h"

namespace kakikomi::cli {
namespace {

int Usage(const std::string& problem) {
  std::fprintf(stderr, "kakikomi postal: %s\n", problem.c_str());
  return 2;
}

}  // namespace

int RunPostal(const std::vector<std::string>& args) {
  std::string code, table_path;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--table" && i + 1 < args.size()) {
      table_path = args[++i];
    } else if (code.empty() && !args[i].starts_with("-")) {
      code = args[i];
    } else {
      return Usage("unknown option '" + args[i] + "'");
    }
  }
  const std::string digits = PostalCodeDigits(code);
  if (digits.empty()) return Usage("give a postal code of seven digits, as 1000001 or 100-0001");
  if (!table_path.empty()) SetProgramPostalTablePath(table_path);

  const PostalTable& table = ProgramPostalTable();
  // An unusable table has said why on stderr.
  if (!table.Usable()) return 1;
  nlohmann::ordered_json addresses = nlohmann::ordered_json::array();
  for (const PostalAddress& a : table.Lookup(digits)) {
    nlohmann::ordered_json address;
    address["ToDouHuKen"] = SjisToUtf8(a.ToDouHuKen);
    address["ToDouHuKenKana"] = SjisToUtf8(a.ToDouHuKenKana);
    address["ShiKuGun"] = SjisToUtf8(a.ShiKuGun);
    address["ShiKuGunKana"] = SjisToUtf8(a.ShiKuGunKana);
    address["ChouSon"] = SjisToUtf8(a.ChouSon);
    address["ChouSonKana"] = SjisToUtf8(a.ChouSonKana);
    addresses.push_back(address);
  }
  // A damaged part of the table shows only when it is read.
  if (!table.Usable()) return 1;
  nlohmann::ordered_json out;
  out["code"] = digits;
  out["addresses"] = addresses;
  std::cout << out.dump(2) << '\n';
  return 0;
}

}  // namespace kakikomi::cli
