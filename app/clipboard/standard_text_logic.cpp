/*
 * Keeps the standard text editor's decisions in CMainData. The constructor puts ClipBoardNum in
 * the range 1 to kClipBoardGroups. Stored reads a group's name and texts by its 1-based number,
 * and Store writes the boxes back into the shown group, cut to their byte limits. Apply sets
 * ClipBoardChanged before storing. SwitchGroup compares the boxes with the shown group, asks,
 * stores through Apply on a yes, and then moves ClipBoardNum to the new group.
 */
#include "app/clipboard/standard_text_logic.h"

#include "engine/base/sjis_text.h"
#include "engine/base/unstorable_text.h"

namespace kakikomi::app {

std::optional<std::string> UnstorableGroupText(
    const std::string& name, const std::array<std::string, kClipBoardTextsPerGroup>& texts) {
  // The name is checked before the texts, and the first box with unstorable characters decides the
  // message, so at most one box is reported at a time.
  if (const auto lacking = UnstorableCharacters(name); !lacking.empty())
    return UnstorableMessage("グループ名", lacking);
  for (int i = 0; i < kClipBoardTextsPerGroup; ++i)
    if (const auto lacking = UnstorableCharacters(texts[i]); !lacking.empty())
      return UnstorableMessage("定型文 " + std::to_string(i + 1), lacking);
  return std::nullopt;
}

StandardTextLogic::StandardTextLogic(CMainData* main) : main_(main) {
  // The editor always shows a group; page 0 is the profile's, not editable.
  if (main_->ClipBoardNum < 1 || main_->ClipBoardNum > kClipBoardGroups) main_->ClipBoardNum = 1;
}

GroupTexts StandardTextLogic::Stored(int group) const {
  GroupTexts stored;
  stored.name = main_->ClipBoardName[group - 1];
  stored.texts = main_->ClipBoardText[group - 1];
  return stored;
}

void StandardTextLogic::Store(const GroupTexts& boxes) {
  const int group = main_->ClipBoardNum;
  for (int i = 0; i < kClipBoardTextsPerGroup; ++i)
    main_->ClipBoardText[group - 1][i] = CutToBytes(boxes.texts[i], kClipBoardTextLimit);
  // An emptied name falls back to the group's default name instead of being stored empty.
  main_->ClipBoardName[group - 1] = boxes.name.empty()
                                        ? DefaultClipBoardName(group)
                                        : CutToBytes(boxes.name, kClipBoardNameLimit);
}

void StandardTextLogic::Apply(const GroupTexts& boxes) {
  main_->ClipBoardChanged = 1;
  Store(boxes);
}

bool StandardTextLogic::SwitchGroup(int group, const GroupTexts& boxes,
                                    const std::function<bool()>& ask) {
  if (group == main_->ClipBoardNum || group < 1 || group > kClipBoardGroups) return false;
  const GroupTexts stored = Stored(main_->ClipBoardNum);
  bool stored_now = false;
  // A no on one changed text does not end the questions: each later changed text asks again, and
  // the loop stops only at the first yes.
  for (int i = 0; i < kClipBoardTextsPerGroup && !stored_now; ++i)
    if (boxes.texts[i] != stored.texts[i] && ask()) stored_now = true;
  if (!stored_now && boxes.name != stored.name && ask()) stored_now = true;
  // A yes is a save the user asked for, so it must reach the file too.
  if (stored_now) Apply(boxes);
  // The switch happens whatever the answers were, so after all noes the boxes' changes are left
  // unstored.
  main_->ClipBoardNum = static_cast<uint8_t>(group);
  return true;
}

}  // namespace kakikomi::app
