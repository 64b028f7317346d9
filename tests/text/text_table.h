// A small page element table and a derived profile for the text fillers'
// tests: the controls are laid out from a string of kind letters, labels are
// written in UTF-8 with § for the label separator.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/core/label_extraction.h"
#include "engine/data/reg_read.h"

namespace kakikomi::testing_text {

// UTF-8 in (§ standing for the label separator), CP932 out, and back.
inline std::string S(std::string utf8) {
  for (size_t at; (at = utf8.find("§")) != std::string::npos;)
    utf8.replace(at, std::string("§").size(), kLabelSeparator);
  return Sjis(utf8);
}
inline std::string U(const std::string& sjis) { return SjisToUtf8(sjis); }

// 山田 太郎 of 東京都千代田区, born 9 April 1975, with every number and
// address filled.
inline UserProfile TokyoProfile() {
  UserProfile u;
  u.SeiKanji = S("山田");
  u.MeiKanji = S("太郎");
  u.SeiKana = S("やまだ");
  u.MeiKana = S("たろう");
  u.SeiRomaji = "YAMADA";
  u.MeiRomaji = "TARO";
  u.MailAccount = "taro";
  u.MailDomain = "example.jp";
  u.MobileMailAccount = "taro.m";
  u.MobileMailDomain = "docomo.ne.jp";
  u.MobileDomain = 1;
  u.ZipUpper = "100";
  u.ZipLower = "0001";
  u.ToDouHuKen = 13;
  u.ShiKuGun = S("千代田区");
  u.ChouSon = S("千代田");
  u.BanChi = "1-1";
  u.Building = S("皇居ハイツ101");
  u.Tel1 = "03";
  u.Tel2 = "1234";
  u.Tel3 = "5678";
  u.Fax1 = "03";
  u.Fax2 = "1234";
  u.Fax3 = "5679";
  u.Mobile1 = "090";
  u.Mobile2 = "1111";
  u.Mobile3 = "2222";
  u.BirthYear = 1975 - 1898;
  u.BirthMonth = 4;
  u.BirthDay = 9;
  return u;
}

class TextTableTest : public ::testing::Test {
 protected:
  TextTableTest() {
    CFormInputEng::ReadData(&data_);
    Derive(TokyoProfile());
  }

  void Derive(const UserProfile& profile) {
    main_.User[0] = profile;
    CRegRead::GetPrivateData(&main_, 0, &data_);
    CRegRead::SetPrivateData(&main_, 0, &data_);
  }

  // A fresh table holding controls of these kinds in page order:
  // t text, l tel, s select, a textarea, m email, r radio, p password.
  void Layout(std::string_view kinds) {
    table_ = PageElementTable();
    int position = 0;
    for (char kind : kinds) {
      auto place = [&](ElementKind code, int& count, auto& positions) {
        table_.ElementKinds[position] = code;
        table_.KindIndex[position] = count;
        positions[count++] = position;
      };
      switch (kind) {
        case 't':
          table_.TextMaxLength[table_.TextCount] = -1;
          table_.TextSize[table_.TextCount] = 20;
          place(kKindText, table_.TextCount, table_.TextPositions);
          break;
        case 'l':
          place(kKindTel, table_.TelCount, table_.TelPositions);
          break;
        case 's':
          place(kKindSelect, table_.SelectCount, table_.SelectPositions);
          break;
        case 'a':
          place(kKindTextArea, table_.TextAreaCount, table_.TextAreaPositions);
          break;
        case 'm':
          place(kKindEmail, table_.EmailCount, table_.EmailPositions);
          break;
        case 'r':
          place(kKindRadio, table_.RadioCount, table_.RadioPositions);
          break;
        case 'p':
          place(kKindPassword, table_.PasswordCount, table_.PasswordPositions);
          break;
        default:
          ADD_FAILURE() << "unknown kind " << kind;
      }
      ++position;
    }
    table_.PositionCount = position;
  }

  // The page text before the current control, before the next one and
  // before the one after, as the dispatcher hands them on.
  void Labels(const std::string& before, const std::string& between = "",
              const std::string& after = "") {
    table_.ControlLabels = {S(before), S(between), S(after)};
  }
  void Tags(const std::string& current, const std::string& next = "",
            const std::string& following = "") {
    table_.ControlTags = {S(current), S(next), S(following)};
  }

  std::string Text(int index) const { return U(table_.TextValue[index]); }
  std::string Tel(int index) const { return U(table_.TelValue[index]); }
  std::string Area(int index) const { return U(table_.TextAreaValue[index]); }

  FakeClock clock_{{2026, 12, 10}};
  ScopedClock scoped_{&clock_};
  CData data_;
  CMainData main_;
  PageElementTable table_;
};

}  // namespace kakikomi::testing_text
