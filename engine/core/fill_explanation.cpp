#include "engine/core/fill_explanation.h"

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/core/item_words.h"
#include "engine/core/label_extraction.h"
#include "engine/signals/label_sources.h"
#include "engine/text/field_codes.h"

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
constexpr char kReasonOtherPerson[] = "other-person";
constexpr char kReasonHidden[] = "hidden";
// The page states what the box asks for, and another box took that already.
constexpr char kReasonConflict[] = "conflict";
constexpr char kReasonUnrecognised[] = "unrecognised";

// What decided.
constexpr char kSignalCorrection[] = "correction";
constexpr char kSignalPassword[] = "password";
constexpr char kSignalLabel[] = "label";
constexpr char kSignalName[] = "name";
constexpr char kSignalNext[] = "next";  // taken with the box before, as one value's part
// What the page states the box asks for, where the rules found nothing.
constexpr char kSignalAutocomplete[] = "autocomplete";
constexpr char kSignalClass[] = "class";
constexpr char kSignalType[] = "type";

// A choice is written as one of its options or ticks, not as a form of a value.
constexpr char kFormatChoice[] = "choice";

bool IsSpaceAt(const std::string& text, size_t at) {
  return text[at] == ' ' || text.compare(at, 2, "\x81\x40") == 0;  // the full-width space
}

// The label as a user reads it: its pieces between layout breaks, each
// without the spaces around it, one space between them. After a radio
// button or check box the first piece is that button's caption, left out
// where another piece follows.
std::string LabelShown(std::string label, bool after_choice) {
  // The filler and marks label extraction puts in are none of the page's text.
  for (size_t at; (at = label.find(kLabelFiller)) != std::string::npos;)
    label.erase(at, kLabelFiller.size());
  std::vector<std::string> pieces;
  size_t from = 0;
  while (from <= label.size()) {
    size_t to = label.find(kLabelSeparator, from);
    if (to == std::string::npos) to = label.size();
    size_t begin = from, end = from;
    for (size_t at = from; at < to; at += CharLengthAt(label, at)) {
      const bool blank = IsSpaceAt(label, at) || label[at] == '#';
      if (blank && begin == at) begin = at + CharLengthAt(label, at);
      if (!blank) end = at + CharLengthAt(label, at);
    }
    if (end > begin) pieces.push_back(label.substr(begin, end - begin));
    from = to + kLabelSeparator.size();
  }
  std::string shown;
  for (size_t i = after_choice && pieces.size() > 1 ? 1 : 0; i < pieces.size(); ++i)
    shown += (shown.empty() ? "" : " ") + pieces[i];
  return shown;
}

// The value family (value_forms.h) of a phone number's field code; empty for
// any other item, whose values no other item shares.
const char* PhoneFamilyOf(int code) {
  switch (code) {
    case kFieldHomePhone:
      return "tel";
    case kFieldMobilePhone:
      return "mobile";
    case kFieldFax:
      return "fax";
    default:
      return "";
  }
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
      // The first button's label asks the question, taken or not: a later
      // button's is the caption of the one before.
      if (const int position = PositionOf(entry); OfferAt(position) && !group_offers_.count(key))
        group_offers_[key] = position;
    }
  }

  void Explain(ControlReport& entry) {
    const int position = PositionOf(entry);
    const int kind = position >= 0 ? int{table_.ElementKinds[position]} : int{kKindEnd};
    const RememberedControl* correction = remembered_ ? remembered_->At(position) : nullptr;
    if (entry.wrote != ControlReport::Wrote::kNothing)
      ExplainWritten(entry, kind, correction);
    else if (entry.reason.empty())  // a value the page refused is noted already
      entry.reason = WhyLeftAlone(entry, kind, correction);
  }

 private:
  static bool IsChoice(const ControlReport& entry) {
    return entry.tag == "input" && (entry.type == "radio" || entry.type == "checkbox");
  }

  // What the page states about the entry's control; nothing for an entry
  // without one.
  static ControlStatements StatementsOf(const ControlReport& entry) {
    return entry.listed.control ? entry.listed.control->Statements() : ControlStatements{};
  }

  int PositionOf(const ControlReport& entry) const {
    const auto found = positions_.find(entry.listed.control);
    return found == positions_.end() ? -1 : found->second;
  }

  const PageElementTable::Offer* OfferAt(int position) const {
    const auto found = position >= 0 ? table_.Offers.find(position) : table_.Offers.end();
    return found == table_.Offers.end() ? nullptr : &found->second;
  }

  // The label of the control at `position` as its offer holds it.
  std::string LabelAt(int position, const PageElementTable::Offer& offer) const {
    const int before = position > 0 ? table_.ElementKinds[position - 1] : int{kKindEnd};
    return LabelShown(offer.text, before == kKindRadio || before == kKindCheckbox);
  }

  // The position whose offer decided: for a choice its group's first;
  // otherwise the control's own, when a filler took it; -1 for none.
  int DecidingPosition(const ControlReport& entry) const {
    if (IsChoice(entry)) {
      const auto group = group_offers_.find({entry.listed.form, entry.name});
      if (group != group_offers_.end()) return group->second;
    }
    const int own = PositionOf(entry);
    const PageElementTable::Offer* offer = OfferAt(own);
    return offer && offer->taken ? own : -1;
  }

  // The statement a box was filled by: its autocomplete token, else its
  // class names (h-adr), else its type (email).
  static void ExplainStated(ControlReport& entry) {
    const ControlStatements stated = StatementsOf(entry);
    if (!stated.autocomplete.empty()) {
      entry.signal = kSignalAutocomplete;
      entry.evidence = stated.autocomplete;
    } else if (!stated.class_names.empty()) {
      entry.signal = kSignalClass;
      entry.evidence = stated.class_names;
    } else {
      entry.signal = kSignalType;
      entry.evidence = entry.type;
    }
  }

  void ExplainWritten(ControlReport& entry, int kind, const RememberedControl* correction) {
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
    const int deciding = DecidingPosition(entry);
    const PageElementTable::Offer* offer = OfferAt(deciding);
    if (entry.wrote == ControlReport::Wrote::kValue) {
      // Numbers of one kind share their parts (03 for the home phone and the
      // fax): the item the rules gave this box, or the box before, decides.
      const std::string family = offer ? PhoneFamilyOf(offer->code) : family_before_;
      const ValueForm* form = MatchValueForm(forms_, entry.value, family);
      if (form) entry.what = form->form;
      family_before_ = form ? form->family : "";
    } else {
      family_before_.clear();
    }
    if (!offer) {
      entry.signal = kSignalNext;
      return;
    }
    if (offer->decision == PageElementTable::Decision::kStated) {
      ExplainStated(entry);
      return;
    }
    if (offer->label_source >= 0) {
      // The box's own label (a placeholder, an aria-label) named the item.
      const auto source = static_cast<LabelSource>(offer->label_source);
      entry.signal = std::string(LabelSourceName(source));
      entry.evidence = StatedLabelText(StatementsOf(entry), source);
      TakeItemWord(entry, ReadAsLabel(entry.evidence), false);
      return;
    }
    const bool by_name = offer->pass == 1;
    TakeItemWord(entry, offer->text, by_name);
    if (by_name) {
      entry.signal = kSignalName;
      entry.evidence = entry.name;
      return;
    }
    entry.evidence = LabelAt(deciding, *offer);
    entry.signal = entry.evidence.empty() ? kSignalNext : kSignalLabel;
  }

  // The word of the deciding label that asks for the item written; a choice,
  // whose written option names no item, is taken for the item it names.
  void TakeItemWord(ControlReport& entry, const std::string& label, bool by_name) const {
    ItemWord found = FindItemWord(label, entry.what.item, by_name, data_);
    if (entry.what.item.empty() && !found.item.empty()) entry.what = {found.item, kFormatChoice};
    entry.word = std::move(found.word);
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
    // Nothing goes where the user cannot see it, whatever its label.
    if (entry.listed.control && entry.listed.control->Hidden()) return kReasonHidden;
    if (correction) return correction->leave_empty ? kReasonRememberedEmpty : kReasonNotInProfile;
    if (IsChoice(entry) && ticked_groups_.count({entry.listed.form, entry.name}))
      return kReasonOtherChoice;
    const int position = PositionOf(entry);
    const PageElementTable::Offer* offer = OfferAt(position);
    if (!offer) return kReasonUnrecognised;
    switch (offer->decision) {
      case PageElementTable::Decision::kOtherPerson:
        return kReasonOtherPerson;
      case PageElementTable::Decision::kStatedNotInProfile:
        return kReasonNotInProfile;
      case PageElementTable::Decision::kStatedGivenAlready:
        return kReasonConflict;
      default:
        break;
    }
    // A box or list the page labels only in its own statements has a label,
    // though none the rules know; a button's own label is its caption.
    const bool labelled_itself = !IsChoice(entry) && !StatedLabels(StatementsOf(entry)).empty();
    if (offer->pass == 0 && LabelAt(position, *offer).empty() && !labelled_itself)
      return kReasonNoLabel;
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
  std::map<GroupKey, int> group_offers_;  // the position of each group's first offer
  std::string family_before_;             // of the value written into the entry before
};

}  // namespace

void ExplainControls(const PageElementTable& table, const CData& data,
                     const RememberedFirst* remembered, DocumentReport* report) {
  Explainer explainer(table, data, remembered, *report);
  for (ControlReport& entry : report->controls) explainer.Explain(entry);
}

}  // namespace kakikomi
