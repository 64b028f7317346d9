#include "engine/core/fill_explanation.h"

#include <unordered_map>

namespace kakikomi {
namespace {

// Reasons a control was left alone.
constexpr char kReasonOverLimit[] = "over-limit";
constexpr char kReasonNotFillable[] = "not-fillable";
constexpr char kReasonRememberedEmpty[] = "remembered-empty";
constexpr char kReasonNotInProfile[] = "not-in-profile";
constexpr char kReasonUnrecognised[] = "unrecognised";

// Signals that decide without the rules.
constexpr char kSignalCorrection[] = "correction";
constexpr char kSignalPassword[] = "password";

void ExplainWritten(ControlReport& entry, int kind, const RememberedControl* correction,
                    const std::vector<ValueForm>& forms) {
  if (correction) {
    entry.signal = kSignalCorrection;
    entry.what = correction->form;
  } else if (kind == kKindPassword) {
    entry.signal = kSignalPassword;
    entry.what = {"LoginPassword", "text"};
  } else if (entry.wrote == ControlReport::Wrote::kValue) {
    if (const ValueForm* form = MatchValueForm(forms, entry.value)) entry.what = form->form;
  }
}

const char* WhyLeftAlone(const ControlReport& entry, int kind,
                         const RememberedControl* correction) {
  if (kind == kKindEnd) {
    // Not collected: a control of a kind the engine fills only stays out
    // once its kind's limit is reached.
    const bool box = entry.tag == "select" || entry.tag == "textarea" ||
                     (entry.tag == "input" && entry.type != "hidden");
    return box ? kReasonOverLimit : kReasonNotFillable;
  }
  if (kind == kKindOtherInput) return kReasonNotFillable;
  if (correction) return correction->leave_empty ? kReasonRememberedEmpty : kReasonNotInProfile;
  return kReasonUnrecognised;
}

}  // namespace

void ExplainControls(const PageElementTable& table, const CData& data,
                     const RememberedFirst* remembered, DocumentReport* report) {
  std::unordered_map<const FormControl*, int> positions;
  for (int p = 0; p < table.PositionCount; ++p) positions.emplace(table.PositionElements[p], p);
  const std::vector<ValueForm> forms = ProfileValueForms(data);

  for (ControlReport& entry : report->controls) {
    const auto found = positions.find(entry.listed.control);
    const int position = found == positions.end() ? -1 : found->second;
    const int kind = position >= 0 ? int{table.ElementKinds[position]} : int{kKindEnd};
    const RememberedControl* correction = remembered ? remembered->At(position) : nullptr;
    if (entry.wrote != ControlReport::Wrote::kNothing)
      ExplainWritten(entry, kind, correction, forms);
    else
      entry.reason = WhyLeftAlone(entry, kind, correction);
  }
}

}  // namespace kakikomi
