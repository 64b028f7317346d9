#include "engine/choice/choice_matching.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/core/label_extraction.h"

namespace kakikomi {
namespace {

// UTF-8 in, CP932 out, with § for the separator.
std::string S(std::string utf8) {
  for (size_t at; (at = utf8.find("§")) != std::string::npos;)
    utf8.replace(at, std::string("§").size(), kLabelSeparator);
  return Sjis(utf8);
}

class ChoiceMatchingTest : public ::testing::Test {
 protected:
  ChoiceMatchingTest() : table_(std::make_unique<PageElementTable>()) {
    CFormInputEng::ReadData(&data_);
  }
  // The text after the current button, as the dispatcher's window holds it.
  void After(const std::string& utf8) { table_->ControlLabels[1] = S(utf8); }

  CData data_;
  std::unique_ptr<PageElementTable> table_;
};

TEST_F(ChoiceMatchingTest, AgeLabelMatches) {
  struct Case {
    const char* after;  // text after the button
    int age;
    int sex;  // 0 男, 1 女
    bool matches;
  };
  const Case cases[] = {
      // Decades, half and full width.
      {"20代", 24, 0, true},
      {"20代", 31, 0, false},
      {"40代", 41, 0, true},
      {"３０代", 35, 1, true},
      {"３０代", 45, 1, false},
      {"70代以上", 83, 0, true},  // 以上 turns the decade into a lower bound
      {"70代以上", 69, 0, false},
      {"ご年代は20代", 24, 0, false},  // the decade must stand at the start
      // Halves of a decade.
      {"20代前半", 22, 0, true},
      {"20代前半", 25, 0, false},
      {"20代後半", 27, 0, true},
      {"20代後半", 24, 0, false},
      {"２０代後半", 29, 0, true},
      // Open bounds.
      {"20歳未満", 19, 0, true},
      {"20歳未満", 20, 0, false},
      {"19歳以下", 19, 0, true},
      {"19歳以下", 20, 0, false},
      {"60歳以上", 75, 0, true},
      {"60歳以上", 59, 0, false},
      {"～19歳", 15, 0, true},
      {"～19歳", 20, 0, false},
      {"60歳～", 88, 0, true},
      // Ranges.
      {"20～29歳", 29, 0, true},
      {"20～29歳", 30, 0, false},
      {"20～29歳", 19, 0, false},
      {"１８～２２歳", 20, 0, true},
      {"18歳～22歳", 23, 0, false},
      // Captions without a number name no age.
      {"学生", 20, 0, false},
      {"", 20, 0, false},
      // A bracket for the other sex, also past the caption's separator.
      {"30代女性", 33, 0, false},
      {"30代女性", 33, 1, true},
      {"30代男性", 33, 0, true},
      {"20～29歳（男性）", 25, 1, false},
      {"20代§女性のみ", 24, 0, false},
      // A profile without a sex takes no bracket.
      {"30代", 33, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.after) + " age " + std::to_string(c.age));
    After(c.after);
    data_.Age = c.age;
    data_.SexIndex = c.sex;
    EXPECT_EQ(AgeLabelMatches(*table_, data_), c.matches);
  }
}

TEST_F(ChoiceMatchingTest, AgeRangesWithEveryRangeMark) {
  const char* marks[] = {"～", "から", "-", "－", "ー", "―", "─", "‐"};
  data_.SexIndex = 0;
  for (const char* mark : marks) {
    SCOPED_TRACE(mark);
    After(std::string("30") + mark + "39歳");
    for (int age : {30, 35, 39}) {
      data_.Age = age;
      EXPECT_TRUE(AgeLabelMatches(*table_, data_)) << age;
    }
    for (int age : {29, 40}) {
      data_.Age = age;
      EXPECT_FALSE(AgeLabelMatches(*table_, data_)) << age;
    }
    // A mark in front of the number makes it the upper bound.
    After(std::string(mark) + "19");
    data_.Age = 12;
    EXPECT_TRUE(AgeLabelMatches(*table_, data_));
    data_.Age = 20;
    EXPECT_FALSE(AgeLabelMatches(*table_, data_));
  }
}

TEST_F(ChoiceMatchingTest, GroupSizeCountsTheRunOfEqualNames) {
  const std::vector<std::string> radios = {"q", "sex", "sex", "sex", "q", "sex"};
  table_->RadioCount = static_cast<int>(radios.size());
  for (size_t i = 0; i < radios.size(); ++i) table_->RadioNames[i] = radios[i];
  // The check boxes have their own names: a radio group does not count.
  table_->CheckboxCount = 2;
  table_->CheckboxNames[0] = "news";
  table_->CheckboxNames[1] = "news";

  struct Case {
    const char* name;
    int index;
    ChoiceKind kind;
    int size;
  };
  const Case cases[] = {
      {"q", 0, ChoiceKind::kRadio, 1},       {"sex", 1, ChoiceKind::kRadio, 3},
      {"sex", 2, ChoiceKind::kRadio, 3},     {"sex", 3, ChoiceKind::kRadio, 3},
      {"sex", 5, ChoiceKind::kRadio, 1},     {"news", 0, ChoiceKind::kCheckbox, 2},
      {"news", 1, ChoiceKind::kCheckbox, 2}, {"sex", 6, ChoiceKind::kRadio, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
    EXPECT_EQ(GroupSize(*table_, c.name, c.index, c.kind), c.size);
  }
}

TEST_F(ChoiceMatchingTest, JobLabelMatches) {
  // 公務員 (no second word), industry 教育 or 学校, job type 事務.
  data_.JobIndex = 3;
  data_.JobWord = data_.JobNames[3];
  data_.JobWord2 = data_.JobAltNames[3];
  data_.IndustryIndex = 16;
  data_.IndustryWord = data_.IndustryNames[16];
  data_.IndustryWord2 = data_.IndustryAltNames[16];
  data_.JobTypeIndex = 10;
  data_.JobTypeWord = data_.JobTypeNames[10];
  data_.JobTypeWord2 = data_.JobTypeAltNames[10];

  struct Case {
    const char* after;
    bool matches;
    uint8_t job, industry, job_type;
    int code;
    uint8_t state;
  };
  const Case cases[] = {
      {"公務員", true, 1, 0, 0, 1080, 1},
      {"学校・教職員", true, 0, 1, 0, 1120, 1},  // the industry's second word
      {"事務職", true, 0, 0, 1, 1130, 1},
      {"公務員（教育）", true, 1, 1, 0, 1080, 2},
      {"教育関係の事務", true, 0, 1, 1, 1120, 2},
      {"公務員（事務）", true, 1, 0, 1, 1080, 2},
      {"会社役員", false, 0, 0, 0, -1, 0},
      {"****", false, 0, 0, 0, -1, 0},  // the no-second-word mark is no word
  };
  for (ChoiceKind kind : {ChoiceKind::kRadio, ChoiceKind::kCheckbox}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.after);
      table_ = std::make_unique<PageElementTable>();
      After(c.after);
      EXPECT_EQ(JobLabelMatches(kind, *table_, data_), c.matches);
      EXPECT_EQ(table_->JobDone, c.job);
      EXPECT_EQ(table_->IndustryDone, c.industry);
      EXPECT_EQ(table_->JobTypeDone, c.job_type);
      EXPECT_EQ(table_->LastFieldCode, c.code);
      const bool radio = kind == ChoiceKind::kRadio;
      EXPECT_EQ(table_->RadioJobState, radio ? c.state : 0);
      EXPECT_EQ(table_->CheckboxJobState, radio ? 0 : c.state);
    }
  }
}

TEST_F(ChoiceMatchingTest, UnsetCategoriesNeverMatch) {
  // Nothing chosen: the words are the placeholder, and the indices -1.
  data_.JobIndex = data_.IndustryIndex = data_.JobTypeIndex = -1;
  data_.JobWord = data_.JobWord2 = data_.IndustryWord = data_.IndustryWord2 = "****";
  data_.JobTypeWord = data_.JobTypeWord2 = "****";
  After("****");
  EXPECT_FALSE(JobLabelMatches(ChoiceKind::kRadio, *table_, data_));
  // An index without its word (a damaged record) matches nothing either.
  data_.JobIndex = 0;
  data_.JobWord.clear();
  After("会社役員");
  EXPECT_FALSE(JobLabelMatches(ChoiceKind::kRadio, *table_, data_));
}

}  // namespace
}  // namespace kakikomi
