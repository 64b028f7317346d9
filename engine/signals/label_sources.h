// Label sources: where a page labels a control other than in the text before
// it. They are read, in this order, only when that text names nothing the
// rules know: the control's own <label>, aria-labelledby and aria-label, the
// placeholder, the title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/cdata.h"
#include "engine/core/document_access.h"
#include "engine/core/page_element_table.h"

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

// The text before the control at `position` as that control's label: empty
// where it is merely the label the page gives the control before it.
std::string OwnTextBefore(const PageElementTable& table, int position,
                          const std::string& text_before);

// A label to read a control by, and where the page gives it: none for the
// text before the control.
struct LabelInTurn {
  std::string text;
  std::optional<LabelSource> source;
};

// The labels a selection list is offered by in the first pass, in turn until
// one is taken: the text before it alone where that names an item the rules
// know; else the list's own labels that name one, then that text. The list's
// options decide most lists whatever their label, so an own label that names
// nothing is not offered: it would only hide what that text says about the
// year (19, 昭和) printed before the list.
std::vector<LabelInTurn> ListLabels(const CData& data, const PageElementTable& table, int position,
                                    const std::string& text_before);

// The source's name as the page writes it ("label", "aria-label", ...), so a
// user asking why a box got its value finds the signal by that name.
std::string_view LabelSourceName(LabelSource source);

// The text of `source` as the page states it (CP932), not yet read as a label.
const std::string& StatedLabelText(const ControlStatements& statements, LabelSource source);

}  // namespace kakikomi
