// A small fictional profile for the palette's tests, derived as the program
// derives it.
#pragma once

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/main_data.h"
#include "engine/data/reg_read.h"

namespace kakikomi::app::testing {

// A derived profile in slot 1, selected.
inline CMainData ProfileMain(bool with_fax, bool with_mobile, bool with_building) {
  CMainData main;
  UserProfile& user = main.User[1];
  user.SeiKanji = Sjis("山田");
  user.MeiKanji = Sjis("花子");
  user.SeiKana = Sjis("やまだ");
  user.MeiKana = Sjis("はなこ");
  user.MailAccount = "hanako";
  user.MailDomain = "example.jp";
  user.ZipUpper = "100";
  user.ZipLower = "0001";
  user.ToDouHuKen = 13;
  user.ShiKuGun = Sjis("千代田区");
  user.ChouSon = Sjis("千代田");
  user.BanChi = "1-1";
  if (with_building) user.Building = Sjis("テストハイツ101");
  user.Tel1 = "03";
  user.Tel2 = "1234";
  user.Tel3 = "5678";
  // The comma operator sets all three parts only when a fax is wanted; the same holds for the
  // mobile phone below.
  if (with_fax) user.Fax1 = "03", user.Fax2 = "1234", user.Fax3 = "5679";
  if (with_mobile) user.Mobile1 = "090", user.Mobile2 = "1234", user.Mobile3 = "5678";
  // Slot 1 is both the selected profile and the only one.
  main.UserNumber = 1;
  main.UserNum = 1;
  CData data;
  CFormInputEng::ReadData(&data);
  // Derives the combined values into main.Private[1], such as the name, the address and the split
  // numbers that ProfileItems later reads.
  CRegRead::GetPrivateData(&main, 1, &data);
  return main;
}

}  // namespace kakikomi::app::testing
