#include "engine/core/fill_explanation.h"

#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/base/sjis_text.h"
#include "engine/core/item_words.h"
#include "engine/core/label_extraction.h"

namespace kakikomi {
namespace {

// Reasons a control was left alone.
constexpr char kReasonOverLimit[] = "over-limit";
constexpr char kReasonNotFillable[] = "not-fillable";
constexpr char kReasonRememberedEmpty[] = "remembered-empty";
constexpr char kReasonNotInProfile[] = "not-in-profile";
constexpr char kReasonNoLabel[] = "no-label";
constexpr char kReasonOtherChoice[] = "other-choice";
constexpr char kReasonOwnWords[] = "own-words";
constexpr char kReasonUnrecognised[] = "unrecognised";

// What decided.
constexpr char kSignalCorrection[] = "correction";
constexpr char kSignalPassword[] = "password";
constexpr char kSignalLabel[] = "label";
constexpr char kSignalName[] = "name";
constexpr char kSignalNext[] = "next";  // taken with the box before, as one value's part

// A choice is written as one of its options or ticks, not as a form of a value.
constexpr char kFormatChoice[] = "choice";

bool IsSpaceAt(const std::string& text, size_t at) {
  return text[at] == ' ' || text.compare(at, 2, "\x81\x40") == 0;  // the full-width space
}

// The label as a user reads it: its pieces between layout breaks, each
// without the spaces around it, one space between them.
std::string LabelShown(const std::string& label) {
  std::string shown;
  size_t from = 0;
  while (from <= label.size()) {
    size_t to = label.find(kLabelSeparator, from);
    if (to == std::string::npos) to = label.size();
    size_t begin = from, end = from;
    for (size_t at = from; at < to; at += CharLengthAt(label, at)) {
      const bool space = IsSpaceAt(label, at);
      if (space && begin == at) begin = at + CharLengthAt(label, at);
      if (!space) end = at + CharLengthAt(label, at);
    }
    if (end > begin) shown += (shown.empty() ? "" : " ") + label.substr(begin, end - begin);
    from = to + kLabelSeparator.size();
  }
  return shown;
}

// Radio buttons and check boxes of one name in one form are one question.
using GroupKey = std::pair<int, std::string>;

class Explainer {
 public:
  Explainer(const PageElementTable& table, const CData& data, const RememberedFirst* remembered,
            DocumentReport& report)
      : table_(table), data_(data), remembered_(remembered), forms_(ProfileValueForms(data)) {
    for (int p = 0; p < table.PositionCount; ++p) positions_.emplace(table.PositionElements[p], p);
    for (const ControlReport& entry : report.controls) {
      if (!IsChoice(entry)) continue;
      const GroupKey key{entry.listed.form, entry.name};
      if (entry.wrote == ControlReport::Wrote::kTick) ticked_groups_.insert(key);
      if (const auto* offer = OfferOf(entry); offer && offer->taken && !group_offers_.count(key))
        group_offers_[key] = offer;
    }
  }

  void Explain(ControlReport& entry) const {
    const int position = PositionOf(entry);
    const int kind = position >= 0 ? int{table_.ElementKinds[position]} : int{kKindEnd};
    const RememberedControl* correction = remembered_ ? remembered_->At(position) : nullptr;
    if (entry.wrote != ControlReport::Wrote::kNothing)
      ExplainWritten(entry, kind, correction);
    else
      entry.reason = WhyLeftAlone(entry, kind, correction);
  }

 private:
  static bool IsChoice(const ControlReport& entry) {
    return entry.tag == "input" && (entry.type == "radio" || entry.type == "checkbox");
  }

  int PositionOf(const ControlReport& entry) const {
    const auto found = positions_.find(entry.listed.control);
    return found == positions_.end() ? -1 : found->second;
  }

  const PageElementTable::Offer* OfferOf(const ControlReport& entry) const {
    const int position = PositionOf(entry);
    const auto found = position >= 0 ? table_.Offers.find(position) : table_.Offers.end();
    return found == table_.Offers.end() ? nullptr : &found->second;
  }

  // The offer that decided: the control's own, or for a choice its group's.
  const PageElementTable::Offer* DecidingOffer(const ControlReport& entry) const {
    const PageElementTable::Offer* own = OfferOf(entry);
    if (own && own->taken) return own;
    if (!IsChoice(entry)) return nullptr;
    const auto group = group_offers_.find({entry.listed.form, entry.name});
    return group == group_offers_.end() ? nullptr : group->second;
  }

  void ExplainWritten(ControlReport& entry, int kind, const RememberedControl* correction) const {
    if (correction) {
      entry.signal = kSignalCorrection;
      entry.what = correction->form;
      return;
    }
    if (kind == kKindPassword) {
      entry.signal = kSignalPassword;
      entry.what = {"LoginPassword", "text"};
      return;
    }
    if (entry.wrote == ControlReport::Wrote::kValue) {
      if (const ValueForm* form = MatchValueForm(forms_, entry.value)) entry.what = form->form;
    }
    const PageElementTable::Offer* offer = DecidingOffer(entry);
    if (!offer) {
      entry.signal = kSignalNext;
      return;
    }
    const bool by_name = offer->pass == 1;
    ItemWord found = FindItemWord(offer->text, entry.what.item, by_name, data_);
    if (entry.what.item.empty() && !found.item.empty()) entry.what = {found.item, kFormatChoice};
    entry.word = std::move(found.word);
    if (by_name) {
      entry.signal = kSignalName;
      entry.evidence = entry.name;
      return;
    }
    entry.evidence = LabelShown(offer->text);
    entry.signal = entry.evidence.empty() ? kSignalNext : kSignalLabel;
  }

  const char* WhyLeftAlone(const ControlReport& entry, int kind,
                           const RememberedControl* correction) const {
    if (kind == kKindEnd) {
      // Not collected: a control of a kind the engine fills only stays out
      // once its kind's limit is reached.
      const bool box = entry.tag == "select" || entry.tag == "textarea" ||
                       (entry.tag == "input" && entry.type != "hidden");
      return box ? kReasonOverLimit : kReasonNotFillable;
    }
    if (kind == kKindOtherInput) return kReasonNotFillable;
    if (correction) return correction->leave_empty ? kReasonRememberedEmpty : kReasonNotInProfile;
    if (IsChoice(entry) && ticked_groups_.count({entry.listed.form, entry.name}))
      return kReasonOtherChoice;
    const PageElementTable::Offer* offer = OfferOf(entry);
    if (!offer) return kReasonUnrecognised;
    if (offer->pass == 0 && LabelShown(offer->text).empty()) return kReasonNoLabel;
    if (data_.CommentWords.FirstContainedIn(offer->text) >= 0 ||
        data_.OpinionWords.FirstContainedIn(offer->text) >= 0)
      return kReasonOwnWords;
    // The label names an item the profile holds no value of.
    const ItemWord found = FindItemWord(offer->text, "", offer->pass == 1, data_);
    if (!found.item.empty() && !ProfileHolds(found.item)) return kReasonNotInProfile;
    return kReasonUnrecognised;
  }

  bool ProfileHolds(const std::string& items) const {
    const std::string first = items.substr(0, items.find('+'));
    for (const ValueForm& form : forms_)
      if (form.form.item.substr(0, form.form.item.find('+')) == first) return true;
    return false;
  }

  const PageElementTable& table_;
  const CData& data_;
  const RememberedFirst* remembered_;
  const std::vector<ValueForm> forms_;
  std::unordered_map<const FormControl*, int> positions_;
  std::set<GroupKey> ticked_groups_;
  std::map<GroupKey, const PageElementTable::Offer*> group_offers_;
};

}  // namespace

void ExplainControls(const PageElementTable& table, const CData& data,
                     const RememberedFirst* remembered, DocumentReport* report) {
  const Explainer explainer(table, data, remembered, *report);
  for (ControlReport& entry : report->controls) explainer.Explain(entry);
}

}  // namespace kakikomi
