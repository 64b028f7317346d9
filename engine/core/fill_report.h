// What one fill did with every control of its documents, and why: what
// `kakikomi fill --explain` and the extension's popup show, and what the
// extension watches afterwards for the user's corrections.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/control_keys.h"
#include "engine/core/document_access.h"
#include "engine/data/value_forms.h"

namespace kakikomi {

// Shown for every password written: the explanation never carries one.
inline constexpr char kMaskedPassword[] = "********";

struct ControlReport {
  ListedControl listed;         // where it stands, and the key it is remembered by
  std::string tag, type, name;  // CP932, as the document reports them
  enum class Wrote { kNothing, kValue, kOption, kTick };
  Wrote wrote = Wrote::kNothing;
  std::string value;  // kValue: the text written (CP932), a password masked
  int option_index = -1;
  ItemForm what;         // the profile item and form written
  std::string signal;    // what decided: "label", "name", "correction", "password", ...
  std::string evidence;  // the text that carried the signal: label text, name attribute, ...
  std::string word;      // the dictionary word found in it
  std::string reason;    // left empty: why
};

struct DocumentReport {
  std::shared_ptr<HtmlDocument> document;
  std::vector<ControlReport> controls;

  // Lists every control of the document, nothing decided yet.
  void ListControls();
  // The entry of `control`; null for a control the document does not list.
  ControlReport* Of(const FormControl* control);

 private:
  std::unordered_map<const FormControl*, size_t> index_;
};

// The documents in the engine's order: the top document, then its frames.
struct FillReport {
  std::vector<DocumentReport> documents;
};

// Every control of `document` (its place in the report) as one JSON object
// with the same keys for each: where it is, what was written (texts UTF-8),
// and why or why not.
nlohmann::ordered_json ReportJson(const DocumentReport& document, int index);

}  // namespace kakikomi
