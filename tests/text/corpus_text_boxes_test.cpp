// Text boxes on real entry forms written by others (kept outside the
// project): what the labels found there make of them, end to end through
// the kakikomi command.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "tests/support/run_kakikomi.h"

namespace {

namespace fs = std::filesystem;

struct Expected {
  const char* page;
  const char* name;
  const char* value;  // "" when the box must stay empty
};

TEST(CorpusTextBoxesTest, LabelsOnRealForms) {
  const fs::path corpus = HAKOBUNE_CORPUS_DIR;
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  const fs::path profile = fs::path(HAKOBUNE_SOURCE_DIR) / "tests" / "pages" / "profile.json";

  const Expected expected[] = {
      // 氏名 as one box; a request textarea stays empty.
      {"testplanisphere__hotel-example-site__reserve.html", "username", "佐藤　一郎"},
      {"testplanisphere__hotel-example-site__reserve.html", "email", "ichiro@example.com"},
      {"testplanisphere__hotel-example-site__reserve.html", "comment", ""},
      {"testplanisphere__hotel-example-site__signup.html", "username", "佐藤　一郎"},
      // Mail and its confirmation as email boxes; an inquiry textarea stays empty.
      {"yuzu43025__mailformpro__bootstrap.html", "email", "ichiro@example.com"},
      {"yuzu43025__mailformpro__bootstrap.html", "confirm_email", "ichiro@example.com"},
      {"yuzu43025__mailformpro__bootstrap.html", "お問い合わせ内容", ""},
      {"yuzu43025__mailformpro__example.html", "備考欄", ""},
      // A company's name, a reminder answer and the mail magazine stay empty.
      {"EC-CUBE__ec-cube2__mobile_entry_index.tpl", "company_name", ""},
      {"EC-CUBE__ec-cube2__mobile_entry_index.tpl", "reminder_answer", ""},
      {"EC-CUBE__ec-cube2__mobile_entry_index.tpl", "email", "ichiro@example.com"},
      {"EC-CUBE__ec-cube2__v1.4.7_entry_index.tpl", "reminder_answer", ""},
      {"EC-CUBE__ec-cube2__v1.4.7_entry_index.tpl", "email02", "ichiro@example.com"},
      {"EC-CUBE__ec-cube2__v1.4.7_contact_index.tpl", "contents", ""},
      // A postal code box under a heading that ends in 住所 takes the code.
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "yubin01", "530"},
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "yubin02", "0001"},
      // Each form is filled afresh, with no submit button between; the
      // address follows the boxes each offers, named for its parts.
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "addr01",
       "大阪府大阪市北区梅田1-2-3　ひかりビル5F"},
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "yubin11", "530"},
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "yubin12", "0001"},
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "region11", "大阪府"},
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "addr11",
       "大阪市北区梅田1-2-3　ひかりビル5F"},
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "local31", "大阪市北区"},
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "street31", "梅田1-2-3"},
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "extended31", "ひかりビル5F"},
      // A 7-digit box before an address box keeps the whole code.
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "yubin41", "5300001"},
      {"ajaxzip3__ajaxzip3.github.io__ajaxzip3.html", "addr41",
       "大阪府大阪市北区梅田1-2-3　ひかりビル5F"},
      // Boxes labelled only by their placeholders or names take their parts.
      {"yuzu43025__mailformpro__example.html", "市区町村", "大阪市北区梅田"},
      {"yuzu43025__mailformpro__example.html", "丁目番地", "1-2-3"},
      {"yuzu43025__mailformpro__example.html", "建物名", "ひかりビル5F"},
      // A template's postal code boxes and the two address boxes after its
      // prefecture list.
      {"EC-CUBE__ec-cube2__v1.4.7_entry_index.tpl", "zip01", "530"},
      {"EC-CUBE__ec-cube2__v1.4.7_entry_index.tpl", "zip02", "0001"},
      {"EC-CUBE__ec-cube2__v1.4.7_entry_index.tpl", "addr01", "大阪市北区梅田"},
      {"EC-CUBE__ec-cube2__v1.4.7_entry_index.tpl", "addr02", "1-2-3　ひかりビル5F"},
      // The date in the form each box's tip asks for; a tip that mentions
      // the age is no age box.
      {"yuzu43025__mailformpro__birthday.html", "生年月日２", "1985年11月03日"},
      {"yuzu43025__mailformpro__birthday.html", "生年月日３", "昭和60年11月03日"},
      {"yuzu43025__mailformpro__birthday.html", "生年月日４", "1985/11/03"},
      {"yuzu43025__mailformpro__birthday.html", "生年月日５", "1985/11/03"},
      // One address box: the postal code and the address apart.
      {"testplanisphere__hotel-example-site__signup.html", "address",
       "〒530-0001　大阪府大阪市北区梅田1-2-3　ひかりビル5F"},
      // Readings of the address parts, from the postal code table; boxes
      // named like them but labelled otherwise stay empty.
      {"ninton__jquery.jpostal.js__sample_1.html", "address1_kana", "オオサカフ"},
      {"ninton__jquery.jpostal.js__sample_1.html", "address2_kana", "オオサカシキタク"},
      {"ninton__jquery.jpostal.js__sample_1.html", "address3_kana", "ウメダ"},
      {"ninton__jquery.jpostal.js__sample_1.html", "address1_kana_onchange", ""},
      {"ninton__jquery.jpostal.js__sample_3.html", "address1_kana", "オオサカフ"},
      // A second postal code box named zip01 is not taken for the address.
      {"EC-CUBE__ec-cube2__mobile_entry_index.tpl", "zip01", ""},
  };

  std::map<std::string, std::map<std::string, std::string>> filled;  // page -> name -> value
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string(e.page) + " " + e.name);
    const fs::path page = corpus / e.page;
    if (!fs::exists(page)) continue;
    if (!filled.count(e.page)) {
      const auto run = kakikomi::test_support::RunKakikomi(
          "fill '" + page.string() + "' --profile '" + profile.string() + "' --today 2026-12-10");
      ASSERT_EQ(run.status, 0);
      auto& values = filled[e.page];
      for (const auto& write : nlohmann::json::parse(run.out))
        if (write.contains("value") && write["value"].is_string())  // text, not a pick or tick
          values.emplace(write["name"].get<std::string>(), write["value"].get<std::string>());
    }
    const auto& values = filled[e.page];
    const auto it = values.find(e.name);
    EXPECT_EQ(it == values.end() ? "" : it->second, e.value);
  }
}

}  // namespace
