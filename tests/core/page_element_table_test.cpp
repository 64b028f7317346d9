#include "engine/core/page_element_table.h"

#include <gtest/gtest.h>

#include "engine/core/form_input_eng.h"
#include "tests/fakes/fake_document.h"

namespace kakikomi {
namespace {

using fakes::FakeDocument;

class CollectTest : public ::testing::Test {
 protected:
  CollectTest() { CFormInputEng::ReadData(&data_); }

  std::unique_ptr<PageElementTable> Collect(std::shared_ptr<FakeDocument> document) {
    auto table = std::make_unique<PageElementTable>();
    table->Collect(data_, std::move(document));
    return table;
  }
  CData data_;
};

TEST_F(CollectTest, EveryKindIsCollectedPastTheOldFixedLimits) {
  struct Case {
    const char* type;
    int offered;
  };
  // 58 text boxes, 9 mail boxes, 30 tel boxes, 5 password boxes and 1000
  // radios were once the most a page could have.
  const Case cases[] = {
      {"text", 90}, {"email", 12}, {"tel", 40}, {"password", 7}, {"radio", 1200},
  };
  for (const Case& c : cases) {
    auto document = std::make_shared<FakeDocument>();
    auto& form = document->AddForm();
    for (int i = 0; i < c.offered; ++i) form.Input(c.type, "f" + std::to_string(i));
    form.Input("submit", "go");
    auto table = Collect(document);
    EXPECT_EQ(table->PositionCount, c.offered + 1) << c.type;
    EXPECT_EQ(table->ElementKinds[c.offered], kKindOtherInput) << c.type;
    EXPECT_EQ(table->ElementKinds[c.offered + 1], kKindEnd) << c.type;
    EXPECT_EQ(table->UncollectedCount, 0) << c.type;
  }
}

TEST_F(CollectTest, SeventySelectsAndTextareasAreAllCollected) {
  auto document = std::make_shared<FakeDocument>();
  auto& form = document->AddForm();
  for (int i = 0; i < 70; ++i) form.Add(ControlTag::kSelect, "", "s" + std::to_string(i));
  for (int i = 0; i < 25; ++i) form.Add(ControlTag::kTextArea, "", "t" + std::to_string(i));
  auto table = Collect(document);
  EXPECT_EQ(table->SelectCount, 70);
  EXPECT_EQ(table->TextAreaCount, 25);
  EXPECT_EQ(table->SelectNames[69], "s69");
  EXPECT_EQ(table->SelectChoice[69], -1);
  EXPECT_EQ(table->TextAreaPositions[0], 70);
  // Fillers look a few controls past the last one and find initial values.
  EXPECT_GE(table->Slots(kCursorSelect), 70 + kSlotMargin);
  EXPECT_EQ(table->SelectChoice[70 + kSlotMargin - 1], -1);
}

TEST_F(CollectTest, KindsFollowTheReportedTypeExactly) {
  auto document = std::make_shared<FakeDocument>();
  auto& form = document->AddForm();
  form.Input("hidden", "token");
  form.Input("text", "sei");
  form.Input("Text", "odd");  // a type in other letter case is not a text box
  form.Input("submit", "go");
  form.Input("radio", "sex", "1");
  form.Input("checkbox", "news", "yes");
  form.Add(ControlTag::kOther, "", "fieldset");
  auto table = Collect(document);
  const int8_t expected[] = {kKindText,  kKindOtherInput, kKindOtherInput,
                             kKindRadio, kKindCheckbox,   kKindEnd};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(table->ElementKinds[i], expected[i]) << i;
  EXPECT_EQ(table->KindIndex[0], 0);
  EXPECT_EQ(table->KindIndex[1], -1);
  EXPECT_EQ(table->TextNames[0], "sei");
  EXPECT_EQ(table->RadioValues[0], "1");
  EXPECT_EQ(table->CheckboxNames[0], "news");
}

TEST_F(CollectTest, PositionsContinueAcrossFormsAndStopAtTheElementLimit) {
  data_.MaxElements = 1500;
  auto document = std::make_shared<FakeDocument>();
  auto& first = document->AddForm();
  for (int i = 0; i < 900; ++i) first.Input("checkbox", "c");
  auto& second = document->AddForm();
  for (int i = 0; i < 700; ++i) second.Input("radio", "r");
  document->unowned.Input("text", "late");
  auto table = Collect(document);
  EXPECT_EQ(table->CheckboxCount, 900);
  EXPECT_EQ(table->RadioCount, 600);
  EXPECT_EQ(table->RadioPositions[0], 900);
  EXPECT_EQ(table->PositionCount, 1500);
  EXPECT_EQ(table->ElementKinds[1500], kKindEnd);
  // What the page has past the limit is counted, for the dump to say so.
  EXPECT_EQ(table->UncollectedCount, 101);
  EXPECT_EQ(table->TextCount, 0);
}

TEST_F(CollectTest, ControlsNoFormOwnsMakeOneMoreGroupLaidOutInPageOrder) {
  auto document = std::make_shared<FakeDocument>();
  auto& form = document->AddForm();
  form.Input("text", "in_form").place = 1;
  document->unowned.Input("text", "").place = 0;
  document->unowned.Input("hidden", "token");
  document->unowned.Add(ControlTag::kSelect, "", "pref").place = 2;
  auto table = Collect(document);
  ASSERT_EQ(table->PositionCount, 3);
  // The box before the form comes first, as on the page: a filler looking
  // at the box after the form's box finds none.
  EXPECT_EQ(table->TextNames[0], "");
  EXPECT_EQ(table->TextNames[1], "in_form");
  EXPECT_EQ(table->TextPositions[1], 1);
  EXPECT_EQ(table->ElementForms[1], 0);
  EXPECT_EQ(table->ElementNumbers[1], 0);
  // Numbered within their group as fill and dump report them; the hidden
  // input keeps its number though it takes no position.
  EXPECT_EQ(table->ElementForms[0], kNoForm);
  EXPECT_EQ(table->ElementNumbers[0], 0);
  EXPECT_EQ(table->ElementForms[2], kNoForm);
  EXPECT_EQ(table->ElementNumbers[2], 2);
  // Each place leads to the control's position.
  for (int place = 0; place < 3; ++place) EXPECT_EQ(table->PlacePositions.at(place), place);
}

TEST_F(CollectTest, AModelWithoutPlacesKeepsTheFormsOrder) {
  auto document = std::make_shared<FakeDocument>();
  document->AddForm().Input("text", "in_form");
  document->unowned.Input("text", "outside");
  auto table = Collect(document);
  EXPECT_EQ(table->TextNames[0], "in_form");
  EXPECT_EQ(table->TextNames[1], "outside");
}

TEST_F(CollectTest, TextAttributesAndPageTextAreRead) {
  auto document = std::make_shared<FakeDocument>();
  document->body = "<FORM><INPUT name=zip maxLength=3 size=4></FORM>";
  auto& box = document->AddForm().Input("text", "zip");
  box.max_length = 3;
  box.size = 4;
  auto table = Collect(document);
  EXPECT_EQ(table->TextMaxLength[0], 3);
  EXPECT_EQ(table->TextSize[0], 4);
  EXPECT_EQ(table->PageText, document->body);
}

TEST_F(CollectTest, AnEmptyDocumentStillKeepsItsText) {
  auto document = std::make_shared<FakeDocument>();
  document->body = "<P>no form</P>";
  auto table = Collect(document);
  EXPECT_EQ(table->PositionCount, 0);
  EXPECT_EQ(table->ElementKinds[0], kKindEnd);
  EXPECT_EQ(table->PageText, "<P>no form</P>");
}

TEST(PageElementTable, FormEndResetsOnlyThePerFormState) {
  PageElementTable table;
  EXPECT_EQ(table.SelectChoice[0], -1);
  EXPECT_EQ(table.TextAreaSlot[18], -1);
  EXPECT_EQ(table.EraInOptions, 0xFF);
  table.SexDone = table.ZipDone = 1;
  table.AddressDone[2] = 1;
  table.TextAreaSlot[3] = 2;
  table.RadioAgeGroup = "age";
  table.LastJobCheckbox = 4;
  table.RadioGroupName = "sex";
  table.SelectChoice[0] = 5;
  table.LastFieldCode = 2010;
  table.CityInPrevious = 1;
  table.ResetFormState();
  EXPECT_EQ(table.SexDone + table.ZipDone + table.AddressDone[2], 0);
  EXPECT_EQ(table.TextAreaSlot[3], -1);
  EXPECT_EQ(table.RadioAgeGroup, "");
  EXPECT_EQ(table.LastJobCheckbox, -1);
  // Recorded picks and cross-form state stay.
  EXPECT_EQ(table.RadioGroupName, "sex");
  EXPECT_EQ(table.SelectChoice[0], 5);
  EXPECT_EQ(table.LastFieldCode, 2010);
  EXPECT_EQ(table.CityInPrevious, 1);
}

}  // namespace
}  // namespace kakikomi
