/*
 * Gathers the candidate labels of a form control from two places: the texts the markup states for
 * it, read through one normalising pipeline in a fixed source order, and the page text before it.
 * ListLabels picks which candidates a control gets. It drops text that is the previous control's
 * own label, keeps only stated labels that name a known item, and puts the text before last.
 * ItemsNamed turns a label into a bitmask over the rules' item word tables.
 */
#include "engine/signals/label_sources.h"

#include <algorithm>
#include <iterator>

#include "engine/base/sjis_text.h"
#include "engine/core/label_extraction.h"

namespace kakikomi {
namespace {

// Each source in reading order, with the statement it reads and its name.
struct SourceRow {
  LabelSource source;
  std::string ControlStatements::*text;
  std::string_view name;
};
// Row order is preference order: StatedLabels keeps the first source that gives a text, and
// ListLabels lists the sources in this order.
constexpr SourceRow kSources[] = {
    {LabelSource::kLabelElement, &ControlStatements::label, "label"},
    {LabelSource::kAriaLabelledBy, &ControlStatements::labelled_by, "aria-labelledby"},
    {LabelSource::kAriaLabel, &ControlStatements::aria_label, "aria-label"},
    {LabelSource::kPlaceholder, &ControlStatements::placeholder, "placeholder"},
    {LabelSource::kTitle, &ControlStatements::title, "title"},
};

// The rules' label tables, by name: the words that make a label name an item.
constexpr WordTable Dictionary::*kItemLabelTables[] = {
    &Dictionary::NameLabelWords,
    &Dictionary::HiraganaLabelWords,
    &Dictionary::KatakanaLabelWords,
    &Dictionary::RomajiLabelWords,
    &Dictionary::NickNameLabelWords,
    &Dictionary::ZipLabelWords,
    &Dictionary::PrefectureLabelWords,
    &Dictionary::AddressLabelWords,
    &Dictionary::AddressRestWords,
    &Dictionary::BanchiLabelWords,
    &Dictionary::BuildingLabelWords,
    &Dictionary::TelLabelWords,
    &Dictionary::MobileLabelWords,
    &Dictionary::FaxLabelWords,
    &Dictionary::DaytimeContactWords,
    &Dictionary::MailLabelWords,
    &Dictionary::MailAddressLabelWords,
    &Dictionary::ConfirmWords,
    &Dictionary::BirthLabelWords,
    &Dictionary::AgeLabelWords,
    &Dictionary::SexLabelWords,
    &Dictionary::JobLabelWords,
    &Dictionary::LoginWords,
    &Dictionary::CommentWords,
    &Dictionary::OpinionWords,
    &Dictionary::SkipLabelWords,
};

}  // namespace

std::vector<StatedLabel> StatedLabels(const ControlStatements& statements) {
  std::vector<StatedLabel> labels;
  for (const SourceRow& row : kSources) {
    // Texts are compared after normalising, so sources that read alike count once, under the
    // earlier source.
    std::string text = ReadAsLabel(statements.*row.text);
    if (text.empty()) continue;
    const bool repeated =
        std::any_of(labels.begin(), labels.end(),
                    [&](const StatedLabel& earlier) { return earlier.text == text; });
    if (!repeated) labels.push_back({row.source, std::move(text)});
  }
  return labels;
}

std::string ReadAsLabel(std::string_view text) {
  // Most controls state nothing: skip the normalising passes for them.
  if (text.empty()) return {};
  return ToLower(NormaliseLabel(RemoveSpaces(ShortCapital(std::string(text)))));
}

uint32_t ItemsNamed(const std::string& label, const CData& data) {
  // Bit t stands for kItemLabelTables[t], so at most 32 tables fit; 26 are listed.
  static_assert(std::size(kItemLabelTables) <= 32);
  uint32_t named = 0;
  if (label.empty()) return named;
  for (size_t t = 0; t < std::size(kItemLabelTables); ++t) {
    const WordTable& words = data.*kItemLabelTables[t];
    // Only entries up to index words.last and within the table's size are searched, and empty
    // entries are skipped.
    for (size_t i = 0; i < words.size() && i <= words.last; ++i) {
      if (!words[i].empty() && Contains(label, words[i])) {
        // For example, a label containing a ZipLabelWords entry sets bit 5, value 32.
        named |= 1u << t;
        break;
      }
    }
  }
  return named;
}

bool IsPreviousControlsLabel(const std::string& text_before, const ControlStatements& previous) {
  // Separators are removed from the page text only, while each label is normalised by ReadAsLabel
  // before the comparison.
  const std::string before = ReplaceAll(text_before, kLabelSeparator, "");
  for (const std::string* label : {&previous.label, &previous.labelled_by}) {
    const std::string read = ReadAsLabel(*label);
    // The label must end the text and start on a character of it.
    if (!read.empty() && read.size() <= before.size() &&
        ReverseFind(before, read) == static_cast<int>(before.size() - read.size()))
      return true;
  }
  return false;
}

std::string OwnTextBefore(const PageElementTable& table, int position,
                          const std::string& text_before) {
  // Text already read as the previous control's label is not also given to this control; for that,
  // both positions must hold controls.
  const FormControl* previous = table.ControlAt(position - 1);
  if (previous && table.ControlAt(position) &&
      IsPreviousControlsLabel(text_before, previous->Statements()))
    return {};
  return text_before;
}

std::vector<LabelInTurn> ListLabels(const CData& data, const PageElementTable& table, int position,
                                    const std::string& text_before) {
  const FormControl* control = table.ControlAt(position);
  // A position without a control gives its text alone, with no source.
  if (!control) return {{text_before, std::nullopt}};
  std::string before = OwnTextBefore(table, position, text_before);
  // Text before the control that names a known item wins alone, and the stated labels are not
  // consulted.
  if (NamesKnownItem(before, data)) return {{std::move(before), std::nullopt}};
  std::vector<LabelInTurn> labels;
  for (StatedLabel& own : StatedLabels(control->Statements()))
    if (NamesKnownItem(own.text, data)) labels.push_back({std::move(own.text), own.source});
  labels.push_back({std::move(before), std::nullopt});
  return labels;
}

std::string_view LabelSourceName(LabelSource source) {
  for (const SourceRow& row : kSources)
    if (row.source == source) return row.name;
  return {};
}

const std::string& StatedLabelText(const ControlStatements& statements, LabelSource source) {
  for (const SourceRow& row : kSources)
    if (row.source == source) return statements.*row.text;
  // A static empty string, so the returned reference stays valid for a source that has no row.
  static const std::string none;
  return none;
}

}  // namespace kakikomi
