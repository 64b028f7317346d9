// What a user's changes to a filled page teach: profile values in a form,
// cleared boxes, and nothing for text that is no profile value.
#include "engine/data/correction_learning.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/sjis_text.h"
#include "tests/data/example_profile.h"

namespace kakikomi {
namespace {

ControlKey Named(const char* name, int nth = 0) { return {name, nth, -1}; }

TEST(CorrectionLearningTest, ChangesBecomeItemsFormsAndEmptyBoxes) {
  FakeClock clock({2026, 12, 10});
  ScopedClock scoped(&clock);
  const std::vector<ValueForm> forms = ProfileValueForms(*data_testing::ExampleProfileData());
  const std::vector<ChangedBox> boxes = {
      {Named("kana"), Sjis("ヤマダ"), 1, "SeiKanji"},
      {Named("comment"), Sjis("よろしくお願いします"), 2, ""},
      {Named("nick"), "", 3, ""},
      // Three phone boxes typed by hand: 1234 is the home and the mobile
      // number's middle part alike; the box before it says which.
      {Named("tel", 0), "090", 5, ""},
      {Named("tel", 1), "1234", 6, ""},
      {Named("tel", 2), "5678", 7, ""},
      {{"", 0, 9}, "1234", 9, "Tel1"},
  };
  const LearnedCorrections learned = LearnCorrections(boxes, forms);

  ASSERT_EQ(learned.remember.size(), 6u);
  auto expect = [&](size_t i, const ControlKey& key, bool empty, ItemForm form) {
    SCOPED_TRACE(i);
    EXPECT_EQ(learned.remember[i].key, key);
    EXPECT_EQ(learned.remember[i].leave_empty, empty);
    EXPECT_EQ(learned.remember[i].form, form);
  };
  expect(0, Named("kana"), false, {"SeiKana", "katakana"});
  expect(1, Named("nick"), true, {});
  expect(2, Named("tel", 0), false, {"Mobile1", "text"});
  expect(3, Named("tel", 1), false, {"Mobile2", "text"});
  expect(4, Named("tel", 2), false, {"Mobile3", "text"});
  expect(5, ControlKey{"", 0, 9}, false, {"Tel2", "text"});
  // Text that is no profile value is not remembered, and what was
  // remembered for its box goes.
  EXPECT_EQ(learned.forget, std::vector<ControlKey>{Named("comment")});
}

}  // namespace
}  // namespace kakikomi
