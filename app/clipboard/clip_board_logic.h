// What the clipboard palette's pages offer: the selected profile's values on
// page 0, a group's standard texts on pages 1-6, their tooltips, and how a
// caption is cut to fit its button. No widgets here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/main_data.h"

namespace kakikomi::app {

inline constexpr int kProfileButtonCount = 50;
inline constexpr int kProfileRows = 18;

// One palette button.
struct ClipItem {
  int row = 0;        // page 0: the window row 1-18; pages 1-6: the text's position 1-18
  std::string label;  // page 0: the tooltip's first line (UTF-8); empty on group pages
  std::string value;  // what the button delivers (CP932)
  bool visible = true;
  int share = 1;  // of its row's width
};

// The 50 page-0 buttons for the profile `UserNum`, in row order, left to
// right. Without any profile every value is empty.
std::vector<ClipItem> ProfileItems(const CMainData& main);
// The 18 texts of group 1-6.
std::vector<ClipItem> GroupItems(const CMainData& main, int group);
// The label line and the value, or the whole text on a group page (UTF-8).
std::string ToolTipText(const ClipItem& item);
// "クリップボード" and the six group names (UTF-8).
std::vector<std::string> PageNames(const CMainData& main);

// The caption of a button `width` wide for `text` (CP932), `padding` of
// which the button's frame takes: the whole text when it fits, else as many
// whole characters as fit followed by "…". `measure` gives the width of a
// CP932 text in the button's font.
std::string CutCaption(std::string_view text, int width, int padding,
                       const std::function<int(std::string_view)>& measure);

}  // namespace kakikomi::app
