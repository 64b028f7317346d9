#include "engine/core/fill_document.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/fill_explanation.h"
#include "engine/core/label_extraction.h"
#include "engine/core/page_element_table.h"
#include "engine/core/remembered_first.h"
#include "engine/signals/page_constraints.h"

namespace kakikomi {
namespace {

// Runs `write` for each stored element of a kind, from index 0 while a
// reference is stored and the index is within the kind's limit. Profile
// data never goes where the user cannot see it: a page could read it back
// from a hidden box without anyone noticing.
template <typename F>
void EachElement(const std::vector<FormControl*>& elements, int limit, F&& write) {
  const int end = std::min<int>(limit, static_cast<int>(elements.size()));
  for (int i = 0; i < end && elements[i]; ++i)
    if (!elements[i]->Hidden()) write(*elements[i], i);
}

}  // namespace

void WriteBack(const PageElementTable& table, const CData& data, DocumentReport* report) {
  // What is written is noted in the report, where there is one.
  auto noted = [report](FormControl& c, ControlReport::Wrote wrote, std::string value = {},
                        int option = -1) {
    if (ControlReport* entry = report ? report->Of(&c) : nullptr) {
      entry->wrote = wrote;
      entry->value = std::move(value);
      entry->option_index = option;
    }
  };
  auto refused = [report](FormControl& c) {
    if (ControlReport* entry = report ? report->Of(&c) : nullptr) entry->reason = kReasonDoesNotFit;
  };
  EachElement(table.SelectElements, data.MaxSelects, [&](FormControl& c, int i) {
    if (table.SelectChoice[i] < 0) return;
    c.PutSelectedIndex(table.SelectChoice[i]);
    noted(c, ControlReport::Wrote::kOption, {}, table.SelectChoice[i]);
  });
  // A value goes in the form the page's own constraints take, or not at all.
  auto put_values = [&](const auto& elements, int limit, const auto& values) {
    EachElement(elements, limit, [&](FormControl& c, int i) {
      if (values[i].empty()) return;
      if (std::optional<std::string> fitted = FitValue(ConstraintsOf(c), values[i], data)) {
        c.PutValue(*fitted);
        noted(c, ControlReport::Wrote::kValue, *fitted);
      } else {
        refused(c);
      }
    });
  };
  put_values(table.TextElements, data.MaxTexts - 2, table.TextValue);
  put_values(table.TelElements, data.MaxTels, table.TelValue);
  put_values(table.EmailElements, data.MaxEmails, table.EmailValue);
  put_values(table.TextAreaElements, data.MaxTextAreas, table.TextAreaValue);
  auto put_ticks = [&](const auto& elements, int limit, const auto& ticks) {
    EachElement(elements, limit, [&](FormControl& c, int i) {
      if (ticks[i] != 1) return;
      c.PutChecked();
      noted(c, ControlReport::Wrote::kTick);
    });
  };
  put_ticks(table.RadioElements, data.MaxRadios, table.RadioCheck);
  put_ticks(table.CheckboxElements, data.MaxCheckboxes, table.CheckboxCheck);
  // Every password box receives the login password, whatever its label;
  // unlike the other kinds, an empty password is written too, so a box never
  // keeps a password that belongs to no profile.
  EachElement(table.PasswordElements, data.MaxPasswords, [&](FormControl& c, int) {
    // A password is never reshaped: one the page would refuse is not written.
    if (data.LoginPassword.empty() || Accepts(ConstraintsOf(c), data.LoginPassword)) {
      c.PutValue(data.LoginPassword);
      noted(c, ControlReport::Wrote::kValue, data.LoginPassword.empty() ? "" : kMaskedPassword);
    } else {
      refused(c);
    }
  });
}

void FillDocument(std::shared_ptr<HtmlDocument> document, const CData& data,
                  const FillerSet& fillers, DocumentReport* report) {
  if (report) {
    report->document = document;
    report->ListControls();
  }
  // The table lives on the heap for the one document.
  auto table = std::make_unique<PageElementTable>();
  table->Collect(data, std::move(document));
  if (!table->PageText.empty())
    table->PageText = AnnotatePageText(std::move(table->PageText), *table, data);
  if (table->PageText.empty()) {
    if (report) ExplainControls(*table, data, nullptr, report);
    return;
  }
  const RememberedFirst remembered(*table, data);
  remembered.Write(*table);
  WalkControls(*table, data, fillers);
  remembered.Write(*table);
  WriteBack(*table, data, report);
  table->Document->Finish();
  if (report) ExplainControls(*table, data, &remembered, report);
}

}  // namespace kakikomi
