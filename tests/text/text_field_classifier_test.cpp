/*
 * Tests ClassifyText, which turns a control's label and its context into a kText kind: the pass,
 * the mode, LastFieldCode from the control before, the text and kind of the next element, Done
 * flags and profile values. Each Case builds a one-control page in Classify, and setup hooks
 * adjust flags, tags or profile data before the call. The later tests check what classification
 * leaves behind for the fillers: EntryLabel, LastFieldCode, and textarea values cleared when a
 * dedicated box takes an item back.
 */
#include "engine/text/text_field_classifier.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/core/label_extraction.h"
#include "engine/text/field_codes.h"

namespace kakikomi {
namespace {

// UTF-8 in, with § for the separator.
std::string S(std::string utf8) {
  // Every § becomes kLabelSeparator before the text is converted to Shift_JIS.
  for (size_t at; (at = utf8.find("§")) != std::string::npos;)
    utf8.replace(at, std::string("§").size(), kLabelSeparator);
  return Sjis(utf8);
}
std::string U(const std::string& sjis) { return SjisToUtf8(sjis); }

using Setup = void (*)(PageElementTable&, CData&);

// One control: its label, where it stands, and the kind the rules give it.
struct Case {
  // Shown by SCOPED_TRACE when a case fails.
  const char* why;
  const char* label;  // as the dispatcher hands it: lower case in pass 0, the name in pass 1
  // The kind ClassifyText must return.
  int kind;
  int pass = 0;
  // Indexes kind_of_mode in Classify, so it must be one of the four modes listed there.
  int mode = kModeTextInput;
  int code = kFieldNone;       // LastFieldCode before the control
  const char* following = "";  // the text between this control and the next
  int8_t next = kKindEnd;      // the element after this control
  Setup setup = nullptr;       // done flags, profile values, page facts
};

class TextFieldClassifierTest : public ::testing::Test {
 protected:
  // The profile defaults set here let occupation and mobile-mail rules fire; cases change them
  // through setup, e.g. JobIndex -1 makes an occupation label unclassified.
  TextFieldClassifierTest() {
    CFormInputEng::ReadData(&data_);
    data_.Age = 41;
    data_.Era = 2;  // 昭和
    data_.JobIndex = 0;
    data_.MobileMailDomain = "docomo.ne.jp";
  }

  // The control is the first element of the page: a text input, or the
  // kind of its mode, followed by `next`.
  int Classify(const Case& c) {
    // A fresh table per case, so no flag leaks from one case to the next.
    PageElementTable table;
    // Indexed by c.mode; it lines up with the modes only in this order: text input, textarea,
    // email, tel.
    static const int8_t kind_of_mode[] = {kKindText, kKindTextArea, kKindEmail, kKindTel};
    table.ElementKinds[0] = kind_of_mode[c.mode];
    table.ElementKinds[1] = c.next;
    // Both position tables map control 0 to slot 0, whatever the mode.
    table.TextPositions[0] = table.TextAreaPositions[0] = 0;
    table.PassNumber = static_cast<int8_t>(c.pass);
    table.LastFieldCode = c.code;
    // A neutral name attribute; the quiz case replaces it in setup.
    table.ControlTags[0] = "<INPUT type=text name=x>";
    table.ControlLabels[0] = S(c.label);
    // The text after the control is stored as the next element's label.
    table.ControlLabels[1] = S(c.following);
    CData data = data_;
    // Setup runs last so it can override anything above, such as ControlLabels[0] in the その他 case.
    if (c.setup) c.setup(table, data);
    return ClassifyText(data, table, c.mode, S(c.label), 0);
  }

  CData data_;
};

// Without a mobile domain index, mobile-mail labels fall back to the PC address, as the rows show.
void HasMobileMail(PageElementTable&, CData& d) { d.MobileDomainIndex = 0; }
// Login ID labels classify only when the page has a password box.
void HasPassword(PageElementTable& t, CData&) { t.PasswordCount = 1; }

TEST_F(TextFieldClassifierTest, LabelsGiveTheirKinds) {
  const Case cases[] = {
      // Names.
      {"full name", "お名前", kTextNameKanji},
      {"reading in hiragana", "ふりがな", kTextNameHiragana},
      {"reading in katakana", "フリガナ", kTextNameKatakana},
      {"romaji", "ローマ字", kTextNameRomaji},
      {"a later rule overrides an earlier one", "ローマ字（お名前）", kTextNameKanji},
      {"a name word in a sentence", "名前の由来", kTextUnclassified},
      {"かな inside another word", "豊かな自然", kTextUnclassified},
      {"someone else's name", "ペットの名前", kTextUnclassified},
      {"a company's name", "会社名", kTextUnclassified},
      {"name attribute", "kanji_name", kTextNameKanji, 1},
      {"reading attribute", "name_kana", kTextNameHiragana, 1},
      {"reading attribute once the reading is done", "name_kana", kTextUnclassified, 1, 0, -1, "",
       kKindEnd, [](PageElementTable& t, CData&) { t.NameKanaDone = 1; }},
      {"quiz answer box", "お名前", kTextUnclassified, 0, 0, -1, "", kKindEnd,
       [](PageElementTable& t, CData&) { t.ControlTags[0] = "<INPUT name=quiz1>"; }},
      {"hiragana pair, family name first", "せい", kTextNameHiragana, 0, 0, -1, "めい", kKindText},
      {"hiragana pair, given name first", "めい", kTextHiraganaGivenFirst, 0, 0, -1, "せい",
       kKindText},
      {"katakana pair, given name first", "メイ", kTextKatakanaGivenFirst, 0, 0, -1, "セイ",
       kKindText},
      {"kanji pair", "姓", kTextNameKanji, 0, 0, -1, "名", kKindText},
      {"no pair without a second box", "めい", kTextUnclassified, 0, 0, -1, "せい", kKindSelect},
      {"unlabelled box after the name", "", kTextUnclassified, 0, 0, -1, "", kKindEnd,
       [](PageElementTable& t, CData&) { t.NameKanjiDone = 1; }},
      {"なまえ after the name was given", "なまえ（ひらがな）", kTextNameHiragana, 0, 0, -1, "",
       kKindEnd, [](PageElementTable& t, CData&) { t.NameKanjiDone = 1; }},

      // Mail.
      {"PC mail", "メールアドレス", kTextPcMail},
      {"confirmation after the PC mail", "メールアドレス（確認用）", kTextPcMail, 0, 0,
       kFieldPcMail},
      {"mobile mail without a mobile address", "携帯メール", kTextPcMail},
      {"mobile mail", "携帯メール", kTextMobileMail, 0, 0, -1, "", kKindEnd, HasMobileMail},
      {"mobile mail refused", "携帯メール不可", kTextPcMail, 0, 0, -1, "", kKindEnd, HasMobileMail},
      {"mail magazine", "メールマガジン", kTextUnclassified},
      {"number of mails", "メール数", kTextRejected},
      {"number of mobile mails", "携帯メール数", kTextCountField, 0, 0, -1, "", kKindEnd,
       HasMobileMail},
      {"a box followed by @", "", kTextPcMail, 0, 0, -1, "@", kKindText},
      {"confirmation asked below the box", "", kTextPcMail, 0, 0, kFieldPcMail, "（確認のため）"},
      {"confirmation of the mobile mail", "再入力", kTextMobileMail, 0, 0, kFieldMobileMail, "",
       kKindEnd, HasMobileMail},
      {"carrier domain after the mobile mail", "abc@docomo.ne.jp", kTextMobileMail, 0, 0,
       kFieldMobileMail, "", kKindEnd, HasMobileMail},
      {"mobile mail account before a carrier list", "", kTextMobileAccount, 0, 0, -1, "",
       kKindSelect,
       [](PageElementTable& t, CData& d) {
         // The carrier list's tag contains the profile's domain docomo.ne.jp.
         d.MobileDomainIndex = 0;
         t.ControlTags[1] = "<SELECT name=dom>ezweb.ne.jp##%docomo.ne.jp##%";
       }},

      // Phones and contact.
      {"home phone, mobile allowed", "電話番号（携帯可）", kTextHomePhone},
      {"mobile phone", "携帯電話", kTextMobilePhone},
      {"mobile phone refused", "携帯電話（不可）", kTextHomePhone},
      {"a refusal alone is no phone", "お名前（ニックネーム不可）", kTextNameKanji},
      {"mobile site", "携帯サイト", kTextUnclassified},
      {"fax", "fax番号", kTextFax},
      {"daytime contact on the mobile", "日中の連絡先", kTextMobilePhone, 0, 0, -1, "", kKindEnd,
       [](PageElementTable& t, CData& d) {
         // With the home phone given and this daytime contact index, the daytime contact goes to
         // the mobile phone.
         t.TelDone = 1;
         d.DaytimeContactIndex = 1;
       }},

      // Postal code and address.
      {"postal code", "郵便番号", kTextZip},
      {"postal mark", "〒", kTextZip},
      {"postal code attribute", "zip1", kTextZip, 1},
      {"address", "住所", kTextAddress},
      {"address over a split postal code", "住所", kTextZip, 0, 0, -1, "-", kKindText},
      {"address with a long text after it", "住所", kTextAddress, 0, 0, -1, "（番地まで）",
       kKindText},
      {"prefecture", "都道府県", kTextPrefecture},
      {"prefecture and city, first box", "都道府県・市区町村", kTextUnclassified},
      {"prefecture and city after the prefecture", "都道府県・市区町村", kTextAddressFromCity, 0, 0,
       kFieldPrefecture, "", kKindEnd, [](PageElementTable& t, CData&) { t.ToDouHuKenDone = 1; }},
      {"city after the postal code", "市区町村", kTextAddressFromCity, 0, 0, kFieldZip},
      {"short box after the prefecture", "", kTextAddressRest, 0, 0, kFieldPrefecture},
      {"box after an address part", "番地", kTextAddress, 0, 0, 2144},
      {"heading names the code, then 住所; box as wide as the code", "郵便番号§住所欄", kTextZip, 0,
       0, -1, "", kKindText, [](PageElementTable& t, CData&) { t.TextMaxLength[0] = 8; }},
      {"the same heading over a wide box", "郵便番号§住所欄", kTextAddress, 0, 0, -1, "", kKindText,
       [](PageElementTable& t, CData&) { t.TextMaxLength[0] = 40; }},
      {"a short name after the postal code", "addr01", kTextAddressRest, 1, 0, kFieldZip},
      {"a box named for the postal code after it", "zip01", kTextUnclassified, 1, 0, kFieldZip, "",
       kKindEnd, [](PageElementTable& t, CData&) { t.ZipDone = 1; }},
      {"prefecture in katakana", "都道府県カナ", kTextAddressReading},
      {"city in katakana", "市区町村フリガナ", kTextAddressReading},
      {"address in hiragana", "住所（ふりがな）", kTextAddressReading},
      {"reading of an address by name", "address1_kana", kTextAddressReading, 1},
      {"building label naming a company", "建物・会社名", kTextAddress, 0, 0, 2150},

      // Birth date, age, sex, occupation.
      {"birth date", "生年月日", kTextBirthDate},
      {"label ending in the user's era", "生年月日§昭和", kTextBirthDate},
      {"unlabelled box after the era list", "", kTextBirthDate, 0, 0, kFieldEra},
      {"birth date once the year is closed", "生年月日", kTextUnclassified, 0, 0, -1, "", kKindEnd,
       [](PageElementTable& t, CData&) { t.YearDone = t.YearClosed = 1; }},
      {"age", "年齢", kTextAge},
      {"box followed by 歳", "", kTextAge, 0, 0, -1, "歳"},
      {"age from the name is not trusted", "age", kTextUnclassified, 1},
      {"sex", "性別", kTextSex},
      {"sex attribute", "sex", kTextSex, 1},
      {"occupation", "職業", kTextJob},
      {"occupation not chosen", "職業", kTextUnclassified, 0, 0, -1, "", kKindEnd,
       [](PageElementTable&, CData& d) { d.JobIndex = -1; }},

      // Boxes that stay empty.
      {"nickname", "ニックネーム", kTextNickName},
      {"nickname attribute", "nickname", kTextNickName, 1},
      {"nickname in a sentence", "ニックネームで呼びます", kTextUnclassified},
      {"comment", "コメント", kTextComment},
      {"opinion", "ご意見・ご要望", kTextOpinion},
      {"question heading", "お名前についてのご質問", kTextUnclassified},
      {"after その他, the name is not read", "zip", kTextUnclassified, 1, 0, -1, "", kKindEnd,
       [](PageElementTable& t, CData&) { t.ControlLabels[0] = Sjis("職業§その他"); }},
      {"company attribute", "company_name", kTextUnclassified, 1},

      // Login ID.
      {"login ID without a password box", "ログインid", kTextUnclassified},
      {"login ID", "ログインid", kTextLoginId, 0, 0, -1, "", kKindEnd, HasPassword},
      {"login overrides the name", "お名前（ログインid）", kTextLoginId, 0, 0, -1, "", kKindEnd,
       HasPassword},

      // Other kinds of control.
      {"textarea name", "お名前", kTextNameKanji, 0, kModeTextArea},
      {"email box", "メールアドレス", kTextPcMail, 0, kModeEmail},
      {"tel box", "電話番号", kTextHomePhone, 0, kModeTel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The label is printed too, since several rows share similar reasons.
    EXPECT_EQ(Classify(c), c.kind) << c.label;
  }
}

// A textarea that asks for the address already given in a box before it is
// no confirmation box; one that follows another textarea may be.
TEST_F(TextFieldClassifierTest, MailConfirmationInTextArea) {
  // Element 0 is a text box; textarea slots 0 and 1 are elements 1 and 2, so slot 0 follows the
  // text box and slot 1 follows a textarea.
  PageElementTable table;
  table.ElementKinds[0] = kKindText;
  table.ElementKinds[1] = kKindTextArea;
  table.ElementKinds[2] = kKindTextArea;
  table.TextAreaPositions[0] = 1;
  table.TextAreaPositions[1] = 2;
  const std::string label = S("メールアドレス確認");

  table.LastFieldCode = kFieldPcMail;
  EXPECT_EQ(ClassifyText(data_, table, kModeTextArea, label, 0), kTextUnclassified);
  // Set again because the first call may change LastFieldCode.
  table.LastFieldCode = kFieldPcMail;
  EXPECT_EQ(ClassifyText(data_, table, kModeTextArea, label, 1), kTextPcMail);
}

// What the rules carry to the next control: the label kept for the fillers
// and the item chain.
TEST_F(TextFieldClassifierTest, LabelsAndChainsLeftForTheFillers) {
  PageElementTable table;
  table.ElementKinds[0] = kKindText;

  // The address continuation keeps only its own piece of label, unless that
  // piece is an example.
  table.AddressDone.fill(1);
  // The same code is set before each call because classification updates it.
  table.LastFieldCode = 2144;
  EXPECT_EQ(ClassifyText(data_, table, kModeTextInput, S("ご住所§番地・建物"), 0), kTextAddress);
  // Only the piece after the last separator is kept for the fillers.
  EXPECT_EQ(U(table.EntryLabel), "番地・建物");
  table.LastFieldCode = 2144;
  EXPECT_EQ(ClassifyText(data_, table, kModeTextInput, S("建物§例：ひかりビル"), 0), kTextAddress);
  // When that piece is an example, the whole label is kept.
  EXPECT_EQ(table.EntryLabel, S("建物§例：ひかりビル"));

  // A comment heading or an owner phrase that leaves little breaks the chain.
  for (const char* label : {"コメント", "会社名", "ご質問"}) {
    SCOPED_TRACE(label);
    table.LastFieldCode = kFieldPcMail;
    ClassifyText(data_, table, kModeTextInput, S(label), 0);
    EXPECT_EQ(table.LastFieldCode, kFieldNone);
  }
  table.LastFieldCode = kFieldPcMail;
  ClassifyText(data_, table, kModeTextInput, S("携帯電話"), 0);
  EXPECT_EQ(table.LastFieldCode, kFieldPcMail);
}

// A box that asks again for an item that went into a textarea takes it back.
TEST_F(TextFieldClassifierTest, DedicatedBoxTakesTheItemBackFromTheTextArea) {
  struct Row {
    const char* label;
    int item;
  };
  const Row rows[] = {{"ローマ字", kTextNameRomaji},
                      {"ふりがな", kTextNameHiragana},
                      {"フリガナ", kTextNameKatakana},
                      {"お名前", kTextNameKanji},
                      {"メールアドレス", kTextPcMail}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    PageElementTable table;
    // Element 0 is the textarea holding the item and element 1 the text box; TextPositions maps
    // text slot 0 to element 1.
    table.ElementKinds[0] = kKindTextArea;
    table.ElementKinds[1] = kKindText;
    table.TextPositions[0] = 1;
    table.TextAreaValue[0] = "given";
    table.TextAreaValue[1] = "other";
    // Marks textarea 0 as the one that received the item.
    table.TextAreaSlot[row.item] = 0;
    EXPECT_EQ(ClassifyText(data_, table, kModeTextInput, S(row.label), 0), row.item);
    // Only the textarea that held the item is emptied; textarea 1 keeps its value.
    EXPECT_EQ(table.TextAreaValue[0], "");
    EXPECT_EQ(table.TextAreaValue[1], "other");
  }
}

}  // namespace
}  // namespace kakikomi
