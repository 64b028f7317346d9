#include "engine/text/boxes_ahead.h"

#include <algorithm>

#include "engine/base/sjis_text.h"
#include "engine/core/label_extraction.h"
#include "engine/core/place_mark.h"
#include "engine/text/box_row.h"

namespace kakikomi {
namespace {

// Reads the tags after the current one as the walk will meet them: the two
// the dispatcher's window already holds, then the page text beyond it.
class TagsAhead {
 public:
  explicit TagsAhead(const PageElementTable& table) : table_(table) {}

  // The next tag, the text before it and its place mark (-1 none); false at
  // the end of the page, with the text after the last tag.
  bool Next(std::string& text, std::string& tag, int& place) {
    place = -1;
    if (slot_ <= 2) {
      const int slot = slot_++;
      text = table_.ControlLabels[slot];
      tag = table_.ControlTags[slot];
      place = table_.ControlPlaces[slot];
      if (tag.empty()) {
        slot_ = 3;
        ended_ = true;
      }
      return !tag.empty();
    }
    if (ended_) {
      text.clear();
      tag.clear();
      return false;
    }
    const std::string& page = table_.PageText;
    if (scan_from_ < 0) scan_from_ = text_from_ = table_.TagEnd + 1;
    const size_t lt = page.find('<', static_cast<size_t>(std::max(scan_from_, text_from_)));
    const size_t gt = lt == std::string::npos ? std::string::npos : page.find('>', lt + 1);
    if (gt == std::string::npos) {
      text = ToLower(Mid(page, text_from_));
      tag.clear();
      ended_ = true;
      return false;
    }
    text = ToLower(Mid(page, text_from_, static_cast<int>(lt) - text_from_));
    tag = page.substr(lt, gt - lt + 1);
    place = TakePlaceMark(tag);
    scan_from_ = static_cast<int>(lt) + 1;
    text_from_ = static_cast<int>(gt) + 1;
    return true;
  }

 private:
  const PageElementTable& table_;
  int slot_ = 1;
  bool ended_ = false;
  int scan_from_ = -1, text_from_ = -1;
};

bool IsTextInputTag(const std::string& tag) {
  return tag.rfind("<INPUT", 0) == 0 && (!Contains(tag, "type=") || Contains(tag, "type=text"));
}

// Whether the tag is the one the walk will tie to the text input `index` at
// `position`: by its place where the model marks places (names may be
// missing, repeated or template placeholders), else by its name as written
// or as the label normalisation left it.
bool TagIsBox(const PageElementTable& table, const std::string& tag, int place, int index,
              int position) {
  if (!table.PlacePositions.empty()) {
    auto found = table.PlacePositions.find(place);
    return found != table.PlacePositions.end() && found->second == position;
  }
  const std::string wanted = ReplaceAll(TagNameValue(tag), "\"", "");
  const std::string& name = table.TextNames[index];
  return wanted == name || wanted == NormaliseLabel(name);
}

}  // namespace

BoxesAhead TextBoxesAhead(const PageElementTable& table, int index, int most) {
  BoxesAhead out;
  const int position = BoxPosition(table, kBoxText, index);
  if (position < 0) return out;
  TagsAhead tags(table);
  std::string text, tag;
  int place = -1;
  for (int k = 1; k <= most; ++k) {
    if (!tags.Next(text, tag, place)) {
      out.after = text;
      return out;
    }
    const int at = position + k;
    const bool fits = at < table.PositionCount && table.ElementKinds[at] == kKindText &&
                      table.ElementForms[at] == table.ElementForms[position] &&
                      table.KindIndex[at] == index + k && IsTextInputTag(tag) &&
                      TagIsBox(table, tag, place, index + k, at);
    if (!fits) {
      out.after = text;
      return out;
    }
    out.boxes.push_back({index + k, text, tag});
  }
  tags.Next(text, tag, place);
  out.after = text;
  return out;
}

}  // namespace kakikomi
