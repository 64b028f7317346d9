/*
 * Tests the completion functions that write profile values into a PageElementTable: FillTextInput,
 * FillTextArea, FillEmail, FillTel, and the FillText entry in front of them. Each records the
 * value in the slot given by its index, sets the item's Done flag and sets LastFieldCode, or
 * returns false and records nothing. Done flags decide repeats: a second text box for the same
 * item stays empty, a textarea is filled once and TextAreaSlot remembers which one. The fixture
 * fixes a Shift_JIS profile so expected values can be written as UTF-8 literals.
 */
#include "engine/text/text_completions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/text/field_codes.h"
#include "engine/text/text_field_classifier.h"

namespace kakikomi {
namespace {

// Values in the table are Shift_JIS; this turns them back to UTF-8 for comparison with literals.
std::string U(const std::string& sjis) { return SjisToUtf8(sjis); }

class TextCompletionsTest : public ::testing::Test {
 protected:
  // ReadData runs first so the fixed values below replace whatever it loaded.
  TextCompletionsTest() {
    CFormInputEng::ReadData(&data_);
    data_.NickName = Sjis("いっちゃん");
    data_.Age = 41;
    data_.AgeHankaku = "41";
    // With index 0 the sex is written "男" and the occupation "会社役員", as the rows below expect.
    data_.SexIndex = 0;
    data_.JobIndex = 0;
    data_.ToDouHuKenName = Sjis("大阪府");
    data_.LoginId = "ichiro85";
    data_.SeiKanji = Sjis("佐藤");
    data_.MeiKanji = Sjis("一郎");
    data_.SeiKana = Sjis("さとう");
    data_.MeiKana = Sjis("いちろう");
    data_.SeiKatakana = Sjis("サトウ");
    data_.MeiKatakana = Sjis("イチロウ");
    data_.SeiRomaji = "SATO";
    data_.MeiRomaji = "ICHIRO";
    data_.ZipUpper = "530";
    data_.ZipLower = "0001";
    data_.Tel1 = "06";
    data_.Tel2 = "1234";
    data_.Tel3 = "5678";
    data_.Fax1 = "06";
    data_.Fax2 = "1234";
    data_.Fax3 = "5679";
    data_.Mobile1 = "090";
    data_.Mobile2 = "1111";
    data_.Mobile3 = "2222";
    data_.MailAccount = "ichiro";
    data_.MailDomain = "example.com";
    data_.MobileMailAccount = "ichi";
    data_.MobileMailDomain = "docomo.ne.jp";
    data_.YearHankaku = "1985";
    data_.MonthHankaku = "11";
    data_.DayHankaku = "3";
  }

  CData data_;
  PageElementTable table_;
};

// The items a text box receives straight from the profile.
TEST_F(TextCompletionsTest, TextInputRecordsProfileValues) {
  struct Row {
    int kind;
    const char* value;
    // Pointer to the Done flag the row's kind must set, so one loop checks different flags.
    uint8_t PageElementTable::*done;
    int code;
  };
  const Row rows[] = {
      {kTextNickName, "いっちゃん", &PageElementTable::NickNameDone, kFieldNickName},
      {kTextAge, "41", &PageElementTable::AgeDone, kFieldAge},
      {kTextSex, "男", &PageElementTable::SexDone, kFieldSex},
      {kTextJob, "会社役員", &PageElementTable::JobDone, kFieldJob},
      {kTextPrefecture, "大阪府", &PageElementTable::ToDouHuKenDone, kFieldPrefecture},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    // A fresh table per row, so no row starts with an earlier row's Done flag set.
    PageElementTable table;
    // Slot 3 shows the value goes to the given index, not to slot 0.
    EXPECT_TRUE(FillTextInput(row.kind, 3, table, data_));
    EXPECT_EQ(U(table.TextValue[3]), row.value);
    EXPECT_EQ(table.*row.done, 1);
    EXPECT_EQ(table.LastFieldCode, row.code);
  }
}

TEST_F(TextCompletionsTest, SecondNicknameBoxStaysEmpty) {
  EXPECT_TRUE(FillTextInput(kTextNickName, 0, table_, data_));
  // The first call set NickNameDone, so the second returns true but writes nothing.
  EXPECT_TRUE(FillTextInput(kTextNickName, 1, table_, data_));
  EXPECT_EQ(U(table_.TextValue[0]), "いっちゃん");
  EXPECT_EQ(table_.TextValue[1], "");
}

TEST_F(TextCompletionsTest, SomeoneElsesAgeIsNotTheUsers) {
  // The label names another owner's age, so neither a text box nor a tel box takes the user's age,
  // and AgeDone stays 0.
  table_.EntryLabel = Sjis("ペットの年齢");
  EXPECT_FALSE(FillTextInput(kTextAge, 0, table_, data_));
  EXPECT_FALSE(FillTel(kTextAge, table_.EntryLabel, 0, table_, data_));
  EXPECT_EQ(table_.TextValue[0], "");
  EXPECT_EQ(table_.TelValue[0], "");
  EXPECT_EQ(table_.AgeDone, 0);
}

// Occupations stored turned are written as people write them; sex and
// occupation numbers outside their lists record nothing.
TEST_F(TextCompletionsTest, SexAndOccupationWords) {
  struct Row {
    int kind, index;
    // Sex indexes 0 and 1 and job indexes up to 10 are recorded; -1, 2, 200 and 11 are not.
    const char* value;  // nullptr: nothing recorded, false
  };
  const Row rows[] = {
      {kTextSex, 0, "男"},     {kTextSex, 1, "女"},      {kTextSex, -1, nullptr},
      {kTextSex, 2, nullptr},  {kTextSex, 200, nullptr}, {kTextJob, 1, "会社員"},
      {kTextJob, 2, "自営業"}, {kTextJob, 10, "無職"},   {kTextJob, 11, nullptr},
      {kTextJob, -1, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.kind) + " " + std::to_string(row.index));
    // A copy per row keeps the changed index from reaching later rows.
    CData data = data_;
    (row.kind == kTextSex ? data.SexIndex : data.JobIndex) = row.index;
    // Separate tables keep the text box and textarea results apart.
    PageElementTable text, area;
    const bool recorded = row.value != nullptr;
    EXPECT_EQ(FillTextInput(row.kind, 0, text, data), recorded);
    EXPECT_EQ(FillTextArea(row.kind, "", 0, area, data), recorded);
    EXPECT_EQ(U(text.TextValue[0]), recorded ? row.value : "");
    EXPECT_EQ(U(area.TextAreaValue[0]), recorded ? row.value : "");
    // A table that records nothing keeps its starting LastFieldCode of -1.
    EXPECT_EQ(text.LastFieldCode, recorded ? (row.kind == kTextSex ? kFieldSex : kFieldJob) : -1);
  }
}

// The login ID is recorded but answered "not yet", so the dispatcher's next
// pass finds the box filled and stops there.
TEST_F(TextCompletionsTest, LoginIdIsRecordedAndTheNextPassStops) {
  // A password box on the page is what lets the label count as a login ID.
  table_.PasswordCount = 1;
  table_.ElementKinds[0] = kKindText;
  table_.PassNumber = 0;
  // Pass 0 writes the ID yet returns false and leaves LastFieldCode at kFieldNone.
  EXPECT_FALSE(FillText(data_, table_, kModeTextInput, Sjis("ログインid"), "", 0, "uid"));
  EXPECT_EQ(table_.TextValue[0], "ichiro85");
  EXPECT_EQ(table_.LastFieldCode, kFieldNone);
  table_.PassNumber = 1;
  // In pass 1 the box already holds a value, so the entry check answers true without writing
  // again.
  EXPECT_TRUE(FillText(data_, table_, kModeTextInput, "uid", "", 0, "uid"));
  EXPECT_EQ(table_.TextValue[0], "ichiro85");
}

TEST_F(TextCompletionsTest, CommentAndOpinionBoxesStayEmpty) {
  // Kinds 19 and 23 behave like comment and opinion here; since nothing is written, table_ stays
  // empty across iterations.
  for (int kind : {int{kTextComment}, int{kTextOpinion}, 19, 23}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(FillTextInput(kind, 0, table_, data_));
    EXPECT_FALSE(FillTextArea(kind, "", 0, table_, data_));
    EXPECT_EQ(table_.TextValue[0], "");
    EXPECT_EQ(table_.TextAreaValue[0], "");
  }
}

// A textarea takes each item whole, with fixed separators, once per form.
TEST_F(TextCompletionsTest, TextAreaCombinedValues) {
  struct Row {
    int kind;
    const char* value;
    int code;
  };
  // Name parts are joined by an ideographic space, postal code and phones by hyphens, mail by @,
  // and the birth date by slashes; the date records kFieldBirthYear.
  const Row rows[] = {
      {kTextNickName, "いっちゃん", kFieldNickName},
      {kTextNameRomaji, "SATO　ICHIRO", kFieldNameRomaji},
      {kTextNameHiragana, "さとう　いちろう", kFieldNameHiragana},
      {kTextNameKatakana, "サトウ　イチロウ", kFieldNameKatakana},
      {kTextNameKanji, "佐藤　一郎", kFieldNameKanji},
      {kTextZip, "530-0001", kFieldZip},
      {kTextMobilePhone, "090-1111-2222", kFieldMobilePhone},
      {kTextHomePhone, "06-1234-5678", kFieldHomePhone},
      {kTextFax, "06-1234-5679", kFieldFax},
      {kTextMobileMail, "ichi@docomo.ne.jp", kFieldMobileMail},
      {kTextPcMail, "ichiro@example.com", kFieldPcMail},
      {kTextAge, "41", kFieldAge},
      {kTextSex, "男", kFieldSex},
      {kTextJob, "会社役員", kFieldJob},
      {kTextBirthDate, "1985/11/3", kFieldBirthYear},
      {kTextPrefecture, "大阪府", kFieldPrefecture},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    PageElementTable table;
    EXPECT_TRUE(FillTextArea(row.kind, "", 2, table, data_));
    EXPECT_EQ(U(table.TextAreaValue[2]), row.value);
    EXPECT_EQ(table.LastFieldCode, row.code);
    // TextAreaSlot remembers slot 2 as the textarea holding the item.
    EXPECT_EQ(table.TextAreaSlot[row.kind], 2);

    // Done now: a second textarea for the same item records nothing and is
    // still dealt with.
    table.LastFieldCode = kFieldNone;
    EXPECT_TRUE(FillTextArea(row.kind, "", 3, table, data_));
    EXPECT_EQ(table.TextAreaValue[3], "");
    EXPECT_EQ(table.TextAreaSlot[row.kind], 2);
    EXPECT_EQ(table.LastFieldCode, kFieldNone);
  }
}

// The age and the birth date answer the same question: a textarea asking
// for either is left empty once the other is given.
TEST_F(TextCompletionsTest, TextAreaAgeAndBirthDateShareProgress) {
  // A given year alone is enough to leave an age textarea empty.
  table_.YearDone = 1;
  EXPECT_TRUE(FillTextArea(kTextAge, "", 0, table_, data_));
  EXPECT_EQ(table_.TextAreaValue[0], "");

  PageElementTable birth;
  EXPECT_TRUE(FillTextArea(kTextBirthDate, "", 0, birth, data_));
  // A date textarea marks all three parts done.
  EXPECT_TRUE(birth.YearDone && birth.MonthDone && birth.DayDone);
  PageElementTable day_given;
  // Any one part already given, here the day, leaves the date textarea empty, yet the call still
  // returns true.
  day_given.DayDone = 1;
  EXPECT_TRUE(FillTextArea(kTextBirthDate, "", 0, day_given, data_));
  EXPECT_EQ(day_given.TextAreaValue[0], "");
}

// An email box takes the address whole every time, so a confirmation box
// receives it again; it takes nothing but mail.
TEST_F(TextCompletionsTest, EmailBoxes) {
  // MailDone is already set, but email boxes still receive the PC address each time.
  table_.MailDone = 1;
  EXPECT_TRUE(FillEmail(kTextPcMail, 0, table_, data_));
  EXPECT_TRUE(FillEmail(kTextPcMail, 1, table_, data_));
  EXPECT_EQ(table_.EmailValue[0], "ichiro@example.com");
  EXPECT_EQ(table_.EmailValue[1], "ichiro@example.com");
  EXPECT_EQ(table_.LastFieldCode, kFieldPcMail);

  // The mobile address is built from account and domain and sets MobileMailDone.
  EXPECT_TRUE(FillEmail(kTextMobileMail, 2, table_, data_));
  EXPECT_EQ(table_.EmailValue[2], "ichi@docomo.ne.jp");
  EXPECT_EQ(table_.MobileMailDone, 1);
  EXPECT_EQ(table_.LastFieldCode, kFieldMobileMail);

  // Non-mail kinds return false and leave slot 3 empty.
  for (int kind : {kTextNickName, kTextNameKanji, kTextHomePhone, kTextLoginId}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(FillEmail(kind, 3, table_, data_));
    EXPECT_EQ(table_.EmailValue[3], "");
  }
}

// A tel box takes only what is typed as digits.
TEST_F(TextCompletionsTest, TelBoxes) {
  // Age is the one kind here written into a tel box; the loop shows text, name, mail and login
  // kinds are refused.
  EXPECT_TRUE(FillTel(kTextAge, "", 0, table_, data_));
  EXPECT_EQ(table_.TelValue[0], "41");
  EXPECT_EQ(table_.AgeDone, 1);
  EXPECT_EQ(table_.LastFieldCode, kFieldAge);
  for (int kind : {kTextNickName, kTextNameKanji, kTextPcMail, kTextSex, kTextPrefecture,
                   kTextAddress, kTextLoginId}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(FillTel(kind, "", 1, table_, data_));
    EXPECT_EQ(table_.TelValue[1], "");
  }
}

// The entry checks: no index, or a text box already given a value.
TEST_F(TextCompletionsTest, FillTextEntry) {
  // Makes element 0 a text box, so index 0 refers to a text input.
  table_.ElementKinds[0] = kKindText;
  EXPECT_FALSE(FillText(data_, table_, kModeTextInput, Sjis("年齢"), "", -1, ""));
  // An index equal to the email slot count is refused like -1.
  EXPECT_FALSE(
      FillText(data_, table_, kModeEmail, Sjis("メール"), "", table_.Slots(kCursorEmail), ""));
  // A value already in the box is kept: FillText returns true, writes nothing, and AgeDone stays
  // 0.
  table_.TextValue[0] = "kept";
  EXPECT_TRUE(FillText(data_, table_, kModeTextInput, Sjis("年齢"), "", 0, ""));
  EXPECT_EQ(table_.TextValue[0], "kept");
  EXPECT_EQ(table_.AgeDone, 0);
}

}  // namespace
}  // namespace kakikomi
