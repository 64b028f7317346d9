/*
 * Checks the JSON messages and results that come from the extension and turns them into typed
 * structs, refusing anything whose shape or member types differ from what is expected. Each public
 * parser returns an empty optional on failure and, when a reason pointer is given, stores a short
 * explanation through Fail. The small helpers look up one member and check its JSON type before
 * reading it, so no value is read as a type it does not hold. ParseSnapshot drives the nested
 * helpers for forms, controls, statements and embedded frames, and a single bad part rejects the
 * whole snapshot.
 */
#include "bridge/message_shapes.h"

#include <limits>
#include <utility>

#include "bridge/body_markup.h"
#include "bridge/bridge_shared.h"
#include "engine/base/sjis_text.h"

namespace kakikomi::bridge {
namespace {

using nlohmann::json;

// Stores the text only when a reason is wanted and always returns false, so bool helpers can
// return Fail(...) directly.
bool Fail(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

// True only for JSON integers that fit in an int; for example, 3000000000 is an integer but is
// above the upper bound, so IntMember refuses it instead of narrowing it.
bool IsInt(const json& value) {
  return value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
         value.get<long long>() <= std::numeric_limits<int>::max();
}

// Gives null both when the value is not an object and when the name is absent, so callers need not
// check the container's type first.
const json* Member(const json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// On a missing member or a wrong type, *out is left untouched.
bool StringMember(const json& object, const char* name, std::string* out) {
  const json* value = Member(object, name);
  if (!value || !value->is_string()) return false;
  *out = value->get<std::string>();
  return true;
}

bool IntMember(const json& object, const char* name, int* out) {
  const json* value = Member(object, name);
  if (!value || !IsInt(*value)) return false;
  *out = value->get<int>();
  return true;
}

// Any whole number a script can hold exactly (up to 2^53 either way).
bool FrameIdMember(const json& object, const char* name, FrameId* out) {
  // The bound is 2^53 = 9007199254740992, and both ends are inclusive.
  constexpr long long kLargestExact = 1LL << 53;
  const json* value = Member(object, name);
  if (!value || !value->is_number_integer()) return false;
  // Unsigned values are bounded before the signed read below.
  if (value->is_number_unsigned() && value->get<unsigned long long>() > kLargestExact) return false;
  const long long number = value->get<long long>();
  if (number > kLargestExact || number < -kLargestExact) return false;
  *out = number;
  return true;
}

// A box named by its name and how many of that name come before it, or by
// its place when it has no name.
bool KeyMember(const json& item, ControlKey* key) {
  // A key with a name member needs a non-empty name and an nth of 0 or more; without one, place
  // must be 0 or more. For example, {"name":"tel","nth":1} is the second box named tel.
  const json* k = Member(item, "key");
  if (!k) return false;
  if (Member(*k, "name"))
    return StringMember(*k, "name", &key->name) && !key->name.empty() &&
           IntMember(*k, "nth", &key->nth) && key->nth >= 0;
  return IntMember(*k, "place", &key->place) && key->place >= 0;
}

// What the page states about a control: an optional object that names only
// what the page states.
bool ParseStatements(const json& item, ControlStatements* stated, std::string* reason) {
  const json* object = Member(item, "stated");
  // An absent stated object is not an error; the statements keep what they already held.
  if (!object) return true;
  if (!object->is_object()) return Fail(reason, "a control's statements are not an object");
  // Each entry ties a JSON member to a ControlStatements text field, so every text gets the same
  // check.
  const std::pair<const char*, std::string ControlStatements::*> texts[] = {
      {"label", &ControlStatements::label},
      {"ariaLabel", &ControlStatements::aria_label},
      {"labelledBy", &ControlStatements::labelled_by},
      {"placeholder", &ControlStatements::placeholder},
      {"title", &ControlStatements::title},
      {"rowHeading", &ControlStatements::row_heading},
      {"autocomplete", &ControlStatements::autocomplete},
      {"className", &ControlStatements::class_names},
      {"pattern", &ControlStatements::pattern},
      {"inputMode", &ControlStatements::input_mode},
  };
  for (const auto& [name, member] : texts) {
    // Absent texts are skipped, but a present member of any other type fails the whole control.
    if (Member(*object, name) && !StringMember(*object, name, &(stated->*member)))
      return Fail(reason, std::string("a control's ") + name + " is not a text");
  }
  if (const json* read_only = Member(*object, "readOnly")) {
    if (!read_only->is_boolean()) return Fail(reason, "a control's readOnly is not a flag");
    stated->read_only = read_only->get<bool>();
  }
  return true;
}

// A flag that older extensions leave out: false when absent.
bool OptionalFlag(const json& object, const char* name, bool* out) {
  const json* value = Member(object, name);
  if (!value) return true;
  if (!value->is_boolean()) return false;
  *out = value->get<bool>();
  return true;
}

// The same for a text.
bool OptionalText(const json& object, const char* name, std::string* out) {
  const json* value = Member(object, name);
  return !value || StringMember(object, name, out);
}

bool ParseControl(const json& item, ControlInfo* control, std::string* reason) {
  if (!item.is_object()) return Fail(reason, "a control is not an object");
  // All six members are required. On failure the control may be partly filled, but the caller then
  // discards the whole snapshot.
  if (!StringMember(item, "tag", &control->tag) || !StringMember(item, "type", &control->type) ||
      !StringMember(item, "name", &control->name) ||
      !StringMember(item, "value", &control->value) ||
      !IntMember(item, "maxLength", &control->max_length) ||
      !IntMember(item, "size", &control->size))
    return Fail(reason, "a control lacks tag, type, name, value, maxLength or size");
  const std::string& tag = control->tag;
  // These four tags match what the live document maps, with other standing for every remaining
  // element.
  if (tag != "select" && tag != "input" && tag != "textarea" && tag != "other")
    return Fail(reason, "a control has an unknown tag");
  if (!OptionalFlag(item, "hidden", &control->hidden))
    return Fail(reason, "a control's hidden flag is not a boolean");
  // An extension older than places sends none: its controls are found by name.
  if (Member(item, "place") && (!IntMember(item, "place", &control->place) || control->place < -1))
    return Fail(reason, "a control's place is not a number");
  return ParseStatements(item, &control->stated, reason);
}

bool ParseControls(const json& list, std::vector<ControlInfo>* controls, std::string* reason) {
  if (!list.is_array()) return Fail(reason, "a form is not a list of controls");
  // emplace_back appends before parsing, so a control that fails stays in the list; the caller
  // then drops the snapshot.
  for (const json& item : list)
    if (!ParseControl(item, &controls->emplace_back(), reason)) return false;
  return true;
}

}  // namespace

// Returns the first problem found, or nullopt when the reply is well formed: an int id and an ok
// flag, then a result object when ok is true or an error text when it is false.
std::optional<std::string> ReplyProblem(const json& message) {
  const json* id = Member(message, "id");
  if (!id || !IsInt(*id)) return "a reply has no integer id";
  const json* ok = Member(message, "ok");
  if (!ok || !ok->is_boolean()) return "a reply has no ok flag";
  if (ok->get<bool>()) {
    const json* result = Member(message, "result");
    if (!result || !result->is_object()) return "a reply has no result object";
  } else {
    const json* error = Member(message, "error");
    if (!error || !error->is_string()) return "a failed reply has no error text";
  }
  return std::nullopt;
}

std::optional<StartMessage> ParseStart(const json& message, std::string* reason) {
  StartMessage start;
  std::string type;
  // The version must equal kProtocolVersion exactly, so both older and newer extensions are
  // refused, and the tab must be 0 or more.
  if (!StringMember(message, "type", &type) || type != "start") {
    Fail(reason, "not a start message");
    return std::nullopt;
  }
  if (!IntMember(message, "version", &start.version) || !IntMember(message, "tab", &start.tab) ||
      start.tab < 0) {
    Fail(reason, "a start message lacks its version or tab");
    return std::nullopt;
  }
  if (start.version != kProtocolVersion) {
    Fail(reason, "the extension speaks protocol version " + std::to_string(start.version));
    return std::nullopt;
  }
  return start;
}

std::optional<LearnMessage> ParseLearn(const json& message, std::string* reason) {
  LearnMessage learn;
  std::string type;
  const json* boxes = Member(message, "boxes");
  // All five requirements sit in one condition, so any one of them missing gives the same reason.
  if (!StringMember(message, "type", &type) || type != "learn" ||
      !IntMember(message, "version", &learn.version) || !StringMember(message, "url", &learn.url) ||
      !IntMember(message, "profile", &learn.profile) || !boxes || !boxes->is_array()) {
    Fail(reason, "a learn message lacks its version, url, profile or boxes");
    return std::nullopt;
  }
  if (learn.version != kProtocolVersion) {
    Fail(reason, "the extension speaks protocol version " + std::to_string(learn.version));
    return std::nullopt;
  }
  // The count limit is checked before any box is parsed, so an oversized list costs no
  // conversions.
  if (boxes->size() > kMaxLearnedBoxes) {
    Fail(reason, "a learn message names too many boxes");
    return std::nullopt;
  }
  for (const json& item : *boxes) {
    ChangedBox box;
    std::string typed;
    // The length limit applies to the typed text's UTF-8 bytes as received, before Utf8ToSjis; any
    // failing box rejects the whole message.
    if (!KeyMember(item, &box.key) || !StringMember(item, "typed", &typed) ||
        !IntMember(item, "order", &box.order) || !StringMember(item, "before", &box.item_before) ||
        typed.size() > kMaxLearnedText) {
      Fail(reason, "a learned box lacks its key, text, order or the item before it");
      return std::nullopt;
    }
    box.typed = Utf8ToSjis(typed);
    learn.boxes.push_back(std::move(box));
  }
  return learn;
}

std::optional<LoadedReport> ParseLoaded(const json& message, std::string* reason) {
  LoadedReport report;
  // The tab must be 0 or more, while url may be absent.
  if (!IntMember(message, "tab", &report.tab) || report.tab < 0) {
    Fail(reason, "a page report lacks its tab");
    return std::nullopt;
  }
  if (!OptionalText(message, "url", &report.url)) {
    Fail(reason, "a page report's address is not a text");
    return std::nullopt;
  }
  return report;
}

std::optional<ActiveTab> ParseActiveTab(const json& result, std::string* reason) {
  ActiveTab active;
  const json* focused = Member(result, "focused");
  // focused may be any JSON number, whole or not, within [0, 9e15), a range the cast to long long
  // can hold; the cast drops any fraction, so 1712.9 becomes 1712.
  if (!IntMember(result, "tab", &active.tab) || active.tab < 0 || !focused ||
      !focused->is_number() || !(focused->get<double>() >= 0 && focused->get<double>() < 9e15)) {
    Fail(reason, "an active tab lacks its tab or focus time");
    return std::nullopt;
  }
  active.focused = static_cast<long long>(focused->get<double>());
  return active;
}

std::optional<TabState> ParseTab(const json& result, std::string* reason) {
  TabState tab;
  // Only the status text is read, and any other members of the result are ignored.
  if (!StringMember(result, "status", &tab.status)) {
    Fail(reason, "a tab state has no status");
    return std::nullopt;
  }
  return tab;
}

std::optional<std::string> ParseReadyState(const json& result, std::string* reason) {
  std::string state;
  // The state is returned as the page gave it; callers compare it with "complete".
  if (!StringMember(result, "readyState", &state)) {
    Fail(reason, "an answer has no ready state");
    return std::nullopt;
  }
  return state;
}

std::optional<FrameSnapshot> ParseSnapshot(const json& result, std::string* reason) {
  FrameSnapshot snapshot;
  const json* token = Member(result, "token");
  const json* forms = Member(result, "forms");
  const json* body = Member(result, "body");
  const json* frames = Member(result, "frames");
  // Every required member is checked before anything is parsed: readyState as a text, an integer
  // token, forms and frames as lists, and a body member that may be null.
  if (!StringMember(result, "readyState", &snapshot.ready_state) || !token ||
      !token->is_number_integer() || !forms || !forms->is_array() || !body || !frames ||
      !frames->is_array()) {
    Fail(reason, "a snapshot lacks its ready state, token, forms, body or frames");
    return std::nullopt;
  }
  snapshot.token = token->get<long long>();
  if (!OptionalText(result, "url", &snapshot.url)) {
    Fail(reason, "a snapshot's address is not a text");
    return std::nullopt;
  }
  // Each form appends its own control list, so form i of the message becomes snapshot.forms[i].
  for (const json& form : *forms)
    if (!ParseControls(form, &snapshot.forms.emplace_back(), reason)) return std::nullopt;
  // unowned may be absent, which leaves that list empty; when present it must be a list of
  // controls.
  if (const json* unowned = Member(result, "unowned"))
    if (!ParseControls(*unowned, &snapshot.unowned, reason)) return std::nullopt;
  // A null body leaves snapshot.body unset. A text is parsed as body markup, and a failed parse
  // fails the whole snapshot.
  if (!body->is_null()) {
    if (!body->is_string()) {
      Fail(reason, "a snapshot's body is not a text");
      return std::nullopt;
    }
    snapshot.body = ParseBodyMarkup(body->get_ref<const std::string&>(), reason);
    if (!snapshot.body) return std::nullopt;
  }
  // Each frame entry needs a boolean browser flag and a frameId within ±2^53, while hidden may be
  // absent; the sign of the id is not checked here, and the live document ignores ids that are not
  // above the top frame.
  for (const json& item : *frames) {
    FrameRef frame;
    const json* browser = Member(item, "browser");
    if (!browser || !browser->is_boolean() || !FrameIdMember(item, "frameId", &frame.frame_id) ||
        !OptionalFlag(item, "hidden", &frame.hidden)) {
      Fail(reason, "an embedded object lacks its browser flag or frame id");
      return std::nullopt;
    }
    frame.browser = browser->get<bool>();
    snapshot.frames.push_back(frame);
  }
  return snapshot;
}

}  // namespace kakikomi::bridge
