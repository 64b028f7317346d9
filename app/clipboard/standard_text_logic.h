// StandardTextLogic: what the standard text editor decides - storing a
// group's name and 18 texts, the default name of an unnamed group, and the
// questions asked when the user leaves a group with changes.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/data/main_data.h"

namespace kakikomi::app {

inline constexpr const char* kAskSaveChanges = "変更を保存しますか？";

// The editor's boxes for one group (CP932).
struct GroupTexts {
  std::string name;
  std::array<std::string, kClipBoardTextsPerGroup> texts;
  bool operator==(const GroupTexts&) const = default;
};

// The message for the first of the editor's boxes, as typed (UTF-8), that
// holds characters the stores cannot keep: "グループ名", then "定型文 1" to
// "定型文 18". Nothing when every box can be stored.
std::optional<std::string> UnstorableGroupText(
    const std::string& name, const std::array<std::string, kClipBoardTextsPerGroup>& texts);

class StandardTextLogic {
 public:
  explicit StandardTextLogic(CMainData* main);

  // The group shown, 1-6 (the palette's page; the editor opens on a group).
  int Group() const { return main_->ClipBoardNum; }
  GroupTexts Stored(int group) const;

  // "適用" and "OK": the boxes become the shown group's texts and name, and
  // the clipboard file is written at the next save.
  void Apply(const GroupTexts& boxes);

  // The user picked `group` in the list while the boxes hold `boxes`. Every
  // changed text asks `ask` (true = yes) until one yes stores them all; the
  // name asks last, unless a yes came already. A stored answer is saved at
  // exit like "適用". Returns false when `group` is the one shown.
  bool SwitchGroup(int group, const GroupTexts& boxes, const std::function<bool()>& ask);

 private:
  void Store(const GroupTexts& boxes);

  CMainData* main_;
};

}  // namespace kakikomi::app
