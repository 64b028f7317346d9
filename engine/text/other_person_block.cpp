#include "engine/text/other_person_block.h"

#include <string>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/text/label_text.h"

namespace kakikomi {
namespace {

// OtherPersonOpen values.
constexpr uint8_t kNoBlock = 0;
constexpr uint8_t kSomeoneElsesBlock = 1;
constexpr uint8_t kWorkplaceBlock = 2;

bool Holds(const std::string& text, const WordTable& words) {
  return words.FirstContainedIn(text) >= 0;
}

// Whether this form already received the user's address, so that a
// delivery address after it is another one.
bool UserAddressGiven(int form, const PageElementTable& table, const CData& data) {
  if (table.AddressDone[0] || table.ZipDone) return true;
  const std::string& city = data.ShiKuGun;
  if (city.empty()) return false;
  for (int i = 0; i < table.TextCount; ++i)
    if (table.ElementForms[table.TextPositions[i]] == form && Contains(table.TextValue[i], city))
      return true;
  for (int i = 0; i < table.TextAreaCount; ++i)
    if (table.ElementForms[table.TextAreaPositions[i]] == form &&
        Contains(table.TextAreaValue[i], city))
      return true;
  return false;
}

// A heading is about the person it names when little follows the word
// (保護者の方の情報, 同伴者について); a title that merely mentions someone
// (お子様の写真コンテスト応募フォーム) opens no block.
constexpr int kHeadingTailBytes = 12;

bool Names(const std::string& segment, const WordTable& words, bool heading) {
  for (size_t i = 0; i < words.size() && i <= words.last; ++i) {
    const std::string& word = words[i];
    if (word.empty()) continue;
    const int at = Find(segment, word);
    if (at < 0) continue;
    const int tail = static_cast<int>(segment.size()) - at - static_cast<int>(word.size());
    if (!heading || tail <= kHeadingTailBytes) return true;
  }
  return false;
}

// Which block a label or heading names, if any.
uint8_t BlockNamedBy(const std::string& segment, bool heading, int form,
                     const PageElementTable& table, const CData& data) {
  if (!IsLabelLike(segment, data)) return kNoBlock;
  if (Names(segment, data.OtherPersonWords, heading)) return kSomeoneElsesBlock;
  if (Names(segment, data.WorkplaceWords, heading)) return kWorkplaceBlock;
  if (Names(segment, data.DeliveryWords, heading) && UserAddressGiven(form, table, data))
    return kSomeoneElsesBlock;
  return kNoBlock;
}

bool Blocks(uint8_t block, bool choice) {
  return block == kSomeoneElsesBlock || (block == kWorkplaceBlock && !choice);
}

bool InSomeoneElsesBlock(int position, bool choice, PageElementTable& table, const CData& data) {
  if (position < 0 || position >= table.PositionCount) return false;
  const int form = table.ElementForms[position];
  if (table.OtherPersonOpen != kNoBlock && table.OtherPersonForm != form)
    table.OtherPersonOpen = kNoBlock;

  std::vector<std::string> segments = LabelSegments(table.ControlLabels[0]);
  // The text right after a radio button or check box is its caption, not a
  // heading of what follows.
  const int before = position > 0 ? table.ElementKinds[position - 1] : int{kKindEnd};
  if ((before == kKindRadio || before == kKindCheckbox) && !segments.empty())
    segments.erase(segments.begin());
  int own = static_cast<int>(segments.size()) - 1;
  while (own >= 0 && segments[own].empty()) --own;

  // The control's own label decides for the control alone.
  if (own >= 0 && Blocks(BlockNamedBy(segments[own], false, form, table, data), choice))
    return true;
  // The headings above it open or close a block, the last one deciding.
  for (int i = 0; i < own; ++i) {
    const std::string& heading = segments[i];
    if (!IsLabelLike(heading, data)) continue;
    const uint8_t named = BlockNamedBy(heading, true, form, table, data);
    if (named != kNoBlock) {
      table.OtherPersonOpen = named;
      table.OtherPersonForm = form;
    } else if (Holds(heading, data.SelfWords) || Holds(heading, data.BlockHeadingWords)) {
      table.OtherPersonOpen = kNoBlock;
    }
  }
  if (own >= 0 && Holds(segments[own], data.SelfWords)) table.OtherPersonOpen = kNoBlock;
  return Blocks(table.OtherPersonOpen, choice);
}

}  // namespace

bool BelongsToSomeoneElse(int position, bool choice, PageElementTable& table, const CData& data) {
  const bool theirs = InSomeoneElsesBlock(position, choice, table, data);
  // Noted for the fill's explanation of the control left empty.
  if (theirs) table.BoxDecision = PageElementTable::Decision::kOtherPerson;
  return theirs;
}

}  // namespace kakikomi
