/*
 * Builds the record of one document's fill. ListControls lists every control with its tag, input
 * type and name, and indexes each entry by its control pointer. Of finds entries through that
 * index when writes are noted. ReportJson turns the entries into a JSON array with CP932 texts
 * converted to UTF-8. ListControls must run before Of, and it clears any earlier listing.
 */
#include "engine/core/fill_report.h"

#include "engine/base/sjis_text.h"

namespace kakikomi {
namespace {

const char* TagName(ControlTag tag) {
  switch (tag) {
    case ControlTag::kSelect:
      return "select";
    case ControlTag::kInput:
      return "input";
    case ControlTag::kTextArea:
      return "textarea";
    case ControlTag::kOther:
      break;
  }
  return "other";
}

std::string Utf8(const std::string& cp932) { return SjisToUtf8(cp932); }

}  // namespace

void DocumentReport::ListControls() {
  controls.clear();
  // The vector and index are cleared together, so no index position outlives its entry.
  index_.clear();
  if (!document) return;
  for (ListedControl& listed : ListedControls(*document)) {
    ControlReport entry;
    if (FormControl* control = listed.control) {
      entry.tag = TagName(control->Tag());
      entry.type = control->Tag() == ControlTag::kInput ? control->Type() : std::string();
      entry.name = control->Name();
    }
    entry.listed = std::move(listed);
    // The index stores a position, not a pointer, because push_back may move entries. emplace
    // keeps the first entry when a control is listed twice.
    index_.emplace(entry.listed.control, controls.size());
    controls.push_back(std::move(entry));
  }
}

ControlReport* DocumentReport::Of(const FormControl* control) {
  const auto it = index_.find(control);
  return it == index_.end() ? nullptr : &controls[it->second];
}

nlohmann::ordered_json ReportJson(const DocumentReport& document, int index) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const ControlReport& c : document.controls) {
    nlohmann::ordered_json entry;
    entry["document"] = index;
    entry["form"] = c.listed.form;
    entry["element"] = c.listed.element;
    entry["tag"] = c.tag;
    entry["type"] = Utf8(c.type);
    entry["name"] = Utf8(c.name);
    // "filled" covers a value, an option or a tick, while "checked" is set only for a tick.
    entry["filled"] = c.wrote != ControlReport::Wrote::kNothing;
    entry["value"] = Utf8(c.value);
    entry["option"] = c.option_index;
    entry["checked"] = c.wrote == ControlReport::Wrote::kTick;
    entry["item"] = c.what.item;
    entry["format"] = c.what.format;
    entry["signal"] = c.signal;
    entry["evidence"] = Utf8(c.evidence);
    entry["word"] = Utf8(c.word);
    entry["reason"] = c.reason;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace kakikomi
