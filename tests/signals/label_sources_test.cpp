// The labels a control is given beside the text before it, in reading order
// and in the form the rules read labels.
#include "engine/signals/label_sources.h"

#include <gtest/gtest.h>

#include "engine/base/sjis_text.h"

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

}  // namespace
}  // namespace kakikomi
