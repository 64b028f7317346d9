// The profile dialog's postal code line on the offscreen platform: typing a
// code offers its address, which the user takes or turns down, and an
// address that does not agree with its code gets a warning line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/main/tests/main_test_home.h"
#include "app/main/user_add_dlg.h"
#include "engine/data/program_postal_table.h"
#include "tests/data/postal_fixture.h"

namespace kakikomi::app {
namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

class PostalOfferRowTest : public testing::MainTestHome {
 protected:
  void SetUp() override {
    MainTestHome::SetUp();
    const std::string table = root_ + "/postal.dat";
    std::ofstream(table, std::ios::binary) << postal_testing::FixtureTable();
    SetProgramPostalTablePath(table);
  }
  void TearDown() override {
    SetProgramPostalTablePath("");
    MainTestHome::TearDown();
  }

  static void TypeCode(CUserAddDlg& add, const char* upper, const char* lower) {
    for (int box : {10, 11}) add.TextBox(box)->clear();
    QTest::keyClicks(add.TextBox(10), upper);
    QTest::keyClicks(add.TextBox(11), lower);
  }
  static bool Offering(CUserAddDlg& add) {
    return add.findChild<QComboBox*>("postalChoices")->isVisibleTo(&add);
  }
  static void Click(CUserAddDlg& add, const char* name) {
    add.findChild<QPushButton*>(name)->click();
  }
  static QString Warning(CUserAddDlg& add) {
    auto* warning = add.findChild<QLabel*>("postalWarning");
    return warning->isVisibleTo(&add) ? warning->text() : QString();
  }
};

TEST_F(PostalOfferRowTest, TheTypedCodesAddressIsOfferedAndTaken) {
  CUserAddDlg add(&main_, &data_, false, 0);
  TypeCode(add, "452", "096");
  EXPECT_FALSE(Offering(add));
  QTest::keyClicks(add.TextBox(11), "1");
  ASSERT_TRUE(Offering(add));
  auto* choices = add.findChild<QComboBox*>("postalChoices");
  ASSERT_EQ(choices->count(), 3);
  choices->setCurrentIndex(2);
  Click(add, "postalAccept");
  EXPECT_FALSE(Offering(add));
  EXPECT_EQ(add.ChoiceBox(kChoiceToDouHuKen)->currentText(), Q("愛知県"));
  EXPECT_EQ(add.TextBox(12)->text(), Q("清須市"));
  EXPECT_EQ(add.TextBox(13)->text(), Q("春日宮重町"));
  EXPECT_EQ(Warning(add), "");

  // The taken address is the user's to change; a town of another code only
  // brings the warning.
  add.TextBox(13)->setText(Q("西枇杷島町"));
  EXPECT_EQ(Warning(add), Q("住所が〒452-0961 の住所（愛知県 清須市 など）と合いません。"));
}

TEST_F(PostalOfferRowTest, ADeclinedOfferLeavesTheBoxes) {
  CUserAddDlg add(&main_, &data_, false, 0);
  add.TextBox(12)->setText(Q("港区"));
  add.TextBox(13)->setText(Q("芝"));
  TypeCode(add, "100", "0001");
  ASSERT_TRUE(Offering(add));
  Click(add, "postalDecline");
  EXPECT_FALSE(Offering(add));
  EXPECT_EQ(add.TextBox(12)->text(), Q("港区"));
  EXPECT_EQ(add.TextBox(13)->text(), Q("芝"));
  // The warning stays, and never keeps the profile from being stored.
  EXPECT_EQ(Warning(add), Q("住所が〒100-0001 の住所（東京都 千代田区 千代田）と合いません。"));
}

TEST_F(PostalOfferRowTest, AStoredAddressThatDisagreesIsWarnedOnOpening) {
  main_.User[0].ZipUpper = "100";
  main_.User[0].ZipLower = "0001";
  main_.User[0].ToDouHuKen = 27;
  main_.User[0].ShiKuGun = Sjis("大阪市北区");
  main_.User[0].ChouSon = Sjis("梅田");
  main_.UserNumber = 0;
  CUserAddDlg add(&main_, &data_, true, 0);
  EXPECT_FALSE(Offering(add));
  EXPECT_EQ(Warning(add), Q("住所が〒100-0001 の住所（東京都 千代田区 千代田）と合いません。"));
}

}  // namespace
}  // namespace kakikomi::app
