// The labels a control is given beside the text before it, in reading order
// and in the form the rules read labels.
#include "engine/signals/label_sources.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/dom/standalone_document.h"

namespace kakikomi {
namespace {

TEST(LabelSourcesTest, ReadInOrderEachTextOnce) {
  ControlStatements stated;
  stated.title = Sjis("半角数字");
  stated.placeholder = Sjis("メールアドレス");
  stated.aria_label = Sjis("メールアドレス");  // the placeholder repeats it
  stated.label = Sjis("E-Mail （必須）");
  const std::vector<StatedLabel> labels = StatedLabels(stated);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].source, LabelSource::kLabelElement);
  EXPECT_EQ(labels[1].source, LabelSource::kAriaLabel);
  EXPECT_EQ(labels[2].source, LabelSource::kTitle);
  EXPECT_EQ(LabelSourceName(labels[2].source), "title");
  EXPECT_TRUE(StatedLabels(ControlStatements{}).empty());
}

TEST(LabelSourcesTest, ReadAsThePageTextReadsLabels) {
  const struct {
    const char* stated;
    const char* read;
  } cases[] = {
      {"E-Mail （必須）", "e-mail（#）"},
      {"ご住所（東京都から）", "ご住所（東京から）"},
      {"お名前　姓", "お名前姓"},
      {"ＴＥＬ", "ｔｅｌ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stated);
    EXPECT_EQ(SjisToUtf8(ReadAsLabel(Sjis(c.stated))), c.read);
  }
}

TEST(LabelSourcesTest, ListsReadTheirOwnLabelsOnlyWhereTheTextBeforeNamesNothing) {
  CData data;
  CFormInputEng::ReadData(&data);
  using Offered = std::vector<std::pair<std::string, std::optional<LabelSource>>>;
  const struct {
    const char* markup;  // the list is the page's last control
    const char* before;  // the text before it, as the dispatcher gives it
    Offered offered;
  } cases[] = {
      // The text before decides where it names an item.
      {R"(<select aria-label="生年月日"></select>)", "性別", {{"性別", std::nullopt}}},
      // Own labels naming nothing are passed over; the text before comes last.
      {R"(<select aria-label="ご来店のきっかけ" title="生年月日"></select>)",
       "",
       {{"生年月日", LabelSource::kTitle}, {"", std::nullopt}}},
      // A <label for> after the list is its own.
      {R"(<select id="y"></select><label for="y">年齢</label>)",
       "ご来店",
       {{"年齢", LabelSource::kLabelElement}, {"ご来店", std::nullopt}}},
      // The text before that is the previous control's own label is none of the list's.
      {R"(<input id="a"><label for="a">年齢</label><select title="性別"></select>)",
       "年齢",
       {{"性別", LabelSource::kTitle}, {"", std::nullopt}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup);
    std::string error;
    std::shared_ptr<StandaloneDocument> page = StandaloneDocument::FromBytes(
        std::string("<meta charset=\"utf-8\"><form>") + c.markup + "</form>", "", &error);
    ASSERT_TRUE(page) << error;
    auto table = std::make_unique<PageElementTable>();
    table->Collect(data, page);
    ASSERT_EQ(table->SelectCount, 1);
    Offered offered;
    for (LabelInTurn& label : ListLabels(data, *table, table->SelectPositions[0], Sjis(c.before)))
      offered.emplace_back(SjisToUtf8(label.text), label.source);
    EXPECT_EQ(offered, c.offered);
  }
  // Without the controls behind the table the text before is all there is.
  const PageElementTable by_hand;
  ASSERT_EQ(ListLabels(data, by_hand, 0, Sjis("ご来店")).size(), 1u);
}

}  // namespace
}  // namespace kakikomi
