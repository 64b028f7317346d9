// Label sources: where a page labels a control other than in the text before
// it. They are read, in this order, only when that text names nothing the
// rules know: the control's own <label>, aria-labelledby and aria-label, the
// placeholder, the title.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/cdata.h"
#include "engine/core/document_access.h"

namespace kakikomi {

enum class LabelSource { kLabelElement, kAriaLabelledBy, kAriaLabel, kPlaceholder, kTitle };

struct StatedLabel {
  LabelSource source;
  std::string text;  // as the rules read a label: see ReadAsLabel
};

// The control's stated labels in the order they are read, each given once:
// a placeholder that repeats the <label> adds nothing.
std::vector<StatedLabel> StatedLabels(const ControlStatements& statements);

// A stated text (CP932) in the form the annotated page text gives labels:
// spaces removed, the capital's short name, marks normalised, lower case.
std::string ReadAsLabel(std::string_view text);

// Which of the rules' label tables a label (read as the rules read labels)
// holds a word of, one bit per table: the items it names, the rules know or
// know to leave. The marks of city and town names (市, 区, 町) alone name
// nothing.
uint32_t ItemsNamed(const std::string& label, const CData& data);
inline bool NamesKnownItem(const std::string& label, const CData& data) {
  return ItemsNamed(label, data) != 0;
}

// Whether the text before a control, as the rules read it, ends with a
// label the page gives the control before it (its <label> or the elements
// its aria-labelledby names): floating labels stand after their own box, so
// that text labels the box before, not this one.
bool IsPreviousControlsLabel(const std::string& text_before, const ControlStatements& previous);

// The source's name as the page writes it ("label", "aria-label", ...), so a
// user asking why a box got its value finds the signal by that name.
std::string_view LabelSourceName(LabelSource source);

// The text of `source` as the page states it (CP932), not yet read as a label.
const std::string& StatedLabelText(const ControlStatements& statements, LabelSource source);

}  // namespace kakikomi
