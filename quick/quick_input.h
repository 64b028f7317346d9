// One run of the quick-input program apart from its window system: load the
// stored profiles without touching the store, pick a profile (asking only
// when there are two or more), and fill the tab once.
#pragma once

#include <functional>

#include "engine/core/document_access.h"
#include "engine/core/fill_report.h"
#include "quick/hayate_choice.h"

namespace kakikomi::quick {

// Shows the profile dialog and returns the chosen slot or -1.
using AskForProfile = std::function<int(const HayateChoice& choice)>;

// RunQuickInput's answer when no profile is stored at all.
inline constexpr int kNoProfile = -2;
// What the user is told then.
inline constexpr const char* kNoProfileMessage =
    "応募手帖にユーザーが登録されていません。応募手帖を起動して、ユーザーを追加してください。";

// Returns the slot that was filled, -1 when the user chose none, or
// kNoProfile. The fill takes the corrections remembered for the page first,
// and lists what it did in `report` when one is given.
int RunQuickInput(DocumentView* view, const AskForProfile& ask, FillReport* report = nullptr);

}  // namespace kakikomi::quick
