/*
 * Tests BelongsToSomeoneElse, which reads the page text before a control, its own label and any
 * heading pieces split by §, and decides whether the control asks about a person other than the
 * user. The first test checks single controls; the second walks controls in page order and shows
 * that a block opened by a heading stays open until a heading names the user or a new form begins.
 * State carried between calls lives in table_, so calls must follow page order.
 */
#include "engine/text/other_person_block.h"

#include <gtest/gtest.h>

#include "tests/text/text_table.h"

namespace kakikomi::testing_text {
namespace {

// All helpers come from TextTableTest.
class OtherPersonBlockTest : public TextTableTest {};

// The second of two controls, with the page text before it (§ separates
// the pieces the layout breaks).
TEST_F(OtherPersonBlockTest, OwnLabelsAndHeadingsNameWhoseBlockItIs) {
  struct Case {
    const char* what;
    const char* layout;
    const char* before;
    // Passed as the second argument; only the industry row, whose next control is a select, sets
    // it.
    bool choice;
    bool address_given;  // the form already received the user's address
    bool someone_else;
  };
  const Case cases[] = {
      {"the user's own label", "tt", "§お名前", false, false, false},
      {"a guardian's label", "tt", "§保護者氏名", false, false, true},
      {"the other person of a pair", "tt", "§お相手のお名前", false, false, true},
      {"a heading opens the guardian's block", "tt", "§保護者の方の情報§お名前", false, false,
       true},
      {"a title that mentions a child opens none", "tt",
       "§お子様の写真コンテスト応募フォーム§お名前", false, false, false},
      {"a note is no label", "tt", "§保護者の同意を得た上でご応募ください。", false, false, false},
      {"a radio's caption is no heading", "rt", "保護者の同意あり§お名前", false, false, false},
      {"the workplace's address", "tt", "§勤務先住所", false, false, true},
      {"the workplace's industry is the user's", "ts", "§勤務先の業種", true, false, false},
      {"the only delivery address is the user's", "tt", "§賞品のお届け先§ご住所", false, false,
       false},
      {"a delivery address after the user's", "tt", "§お届け先§ご住所", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout(c.layout);
    Labels(c.before);
    // Reset on every row because table_ is shared by all iterations; only the last
    // delivery-address row sets it.
    table_.AddressDone[0] = c.address_given;
    // Control 1 is the second control; the text set by Labels is what stands before it.
    EXPECT_EQ(BelongsToSomeoneElse(1, c.choice, table_, data_), c.someone_else);
  }
}

// Each step's expectation depends on the block state left by the step before it.
TEST_F(OtherPersonBlockTest, BlockLastsUntilAHeadingNamesTheUser) {
  Layout("tttt");
  const std::pair<const char*, bool> walk[] = {
      {"§同伴者について§お名前", true},
      {"§電話番号", true},
      {"§ご本人様の情報§電話番号", false},
  };
  // The walk starts at the second control and moves one control per step.
  int position = 1;
  for (const auto& [before, someone_else] : walk) {
    SCOPED_TRACE(before);
    Labels(before);
    EXPECT_EQ(BelongsToSomeoneElse(position++, false, table_, data_), someone_else);
  }
  // Another form starts with no block open.
  Labels("§保護者について§お名前");
  // A guardian heading opens a block at control 1, as in the first test.
  EXPECT_TRUE(BelongsToSomeoneElse(1, false, table_, data_));
  // Putting control 2 in form 1 separates it from control 1, so the open block does not carry over
  // and a plain phone label is the user's again.
  table_.ElementForms[2] = 1;
  Labels("§電話番号");
  EXPECT_FALSE(BelongsToSomeoneElse(2, false, table_, data_));
}

}  // namespace
}  // namespace kakikomi::testing_text
