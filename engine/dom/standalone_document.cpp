/*
 * Reads an HTML page from a file or from bytes into a parsed tree and exposes its forms and
 * controls, returning strings in Shift JIS while keeping them in UTF-8 inside. Loading decodes and
 * parses the page, lists each form's controls and the controls no form owns, and marks which ones
 * markup hides and where they sit in the body. It then loads local frames recursively, sharing one
 * LoadState that limits depth and count and refuses cycles. Controls keep their writes (value,
 * selected index, ticked box) in their own fields and never change the tree. Writes reports them
 * form by form, then the unowned group, with captions for ticked boxes.
 */
#include "engine/dom/standalone_document.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_set>

#include "engine/base/sjis_text.h"
#include "engine/dom/choice_captions.h"
#include "engine/dom/control_labels.h"
#include "engine/dom/element_facts.h"
#include "engine/dom/form_association.h"
#include "engine/dom/html_decoding.h"
#include "engine/dom/html_tree.h"
#include "engine/dom/markup_visibility.h"

namespace kakikomi {
namespace {

// Pages are entry forms; anything far bigger is not one.
constexpr long long kMaxPageBytes = 64LL * 1024 * 1024;
// Frames inside frames are loaded this deep, and this many per page at
// most, so that pages framing each other cannot multiply without end.
constexpr int kMaxFrameDepth = 6;
// Counted across the whole load, because each nested load shares the same LoadState.
constexpr int kMaxFrameDocuments = 100;
// The size Size reports for an input without a positive size attribute.
constexpr int kDefaultInputSize = 20;

std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The input types whose values lose their line breaks when set.
bool IsInputTypeWithTextValue(const std::string& type) {
  return type == "text" || type == "search" || type == "tel" || type == "password" ||
         type == "email" || type == "url";
}

// A value set on a text-like input loses its line breaks; email and URL
// inputs also lose surrounding white space, as browsers sanitise them.
std::string SanitisedValue(const std::string& type, std::string value) {
  // Other types, such as number or hidden, keep the value exactly as given.
  if (!IsInputTypeWithTextValue(type)) return value;
  // Line breaks are removed wherever they are, so "a\r\nb" becomes "ab".
  value.erase(
      std::remove_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }),
      value.end());
  if (type == "email" || type == "url") {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\f'; };
    while (!value.empty() && space(value.back())) value.pop_back();
    size_t start = 0;
    while (start < value.size() && space(value[start])) ++start;
    value.erase(0, start);
  }
  return value;
}

// Only direct text children are joined; text inside child elements is left out.
std::string TextContent(const DomNode& element) {
  std::string text;
  for (const auto& child : element.children)
    if (child->type == DomNode::Type::kText) text += child->text;
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "a%20b" becomes "a b"; a '%' without two hex digits after it, as in "100%" or "%zz", is kept as
// it is.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The local file a frame's src names, relative to the page; empty for
// network addresses, about:blank and other schemes.
std::string LocalFramePath(std::string src, const std::string& page_path) {
  const auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
  };
  while (!src.empty() && space(src.back())) src.pop_back();
  size_t start = 0;
  while (start < src.size() && space(src[start])) ++start;
  src.erase(0, start);
  // The query and fragment are dropped first, so "f.html?x#y" names "f.html".
  src = src.substr(0, src.find_first_of("?#"));
  // Scheme-relative addresses are never local. Without a page path no frame is followed, not even
  // an absolute one.
  if (src.empty() || page_path.empty() || src.rfind("//", 0) == 0) return "";
  const size_t colon = src.find(':');
  const size_t slash = src.find('/');
  // A colon before the first slash is taken to end a scheme, and file is the only scheme followed.
  if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
    if (Lowered(src.substr(0, colon)) != "file") return "";
    std::string rest = src.substr(colon + 1);
    if (rest.rfind("//", 0) == 0) {
      const size_t path_start = rest.find('/', 2);
      const std::string host =
          rest.substr(2, path_start == std::string::npos ? std::string::npos : path_start - 2);
      if (!host.empty() && Lowered(host) != "localhost") return "";
      rest = path_start == std::string::npos ? "/" : rest.substr(path_start);
    }
    return PercentDecoded(rest);
  }
  const std::string decoded = PercentDecoded(src);
  // Absolute paths are used as they stand; others join the page's directory, so page "/d/p.html"
  // with src "f%20a.html" gives "/d/f a.html".
  if (decoded.rfind('/', 0) == 0) return decoded;
  return (std::filesystem::path(page_path).parent_path() / decoded).string();
}

// If weakly_canonical fails, the path is kept as given, so cycle checks compare it in that form.
std::string CanonicalPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

}  // namespace

// One instance is shared by a page and every frame loaded beneath it.
struct StandaloneDocument::LoadState {
  // Pushed before a document loads its frames and popped after, so a frame naming one of its
  // ancestors is refused while sibling frames may load the same file.
  std::vector<std::string> ancestors;  // canonical paths of the documents being loaded
  int frame_documents = 0;
};

// ---- StandaloneControl ----

StandaloneControl::StandaloneControl(StandaloneDocument* document, DomNode* element, int form_index,
                                     int element_index, int place)
    : document_(document),
      element_(element),
      form_index_(form_index),
      element_index_(element_index),
      place_(place) {
  // A box starts ticked only when it has a checked attribute.
  if (element->tag == "input") {
    checked_ = AttributeOf(*element, "checked") != nullptr;
  } else if (element->tag == "select") {
    // When several options carry selected, the loop leaves the last of them chosen.
    const std::vector<const DomNode*> options = SelectOptions(*element);
    for (size_t i = 0; i < options.size(); ++i)
      if (AttributeOf(*options[i], "selected")) selected_index_ = static_cast<int>(i);
    // With none marked, a single-choice drop-down (no multiple, size at most 1) takes its first
    // enabled option. List boxes, multiple selects and drop-downs whose options are all disabled
    // keep -1.
    if (selected_index_ < 0 && !AttributeOf(*element, "multiple") &&
        NonNegativeIntegerAttribute(*element, "size") <= 1) {
      for (size_t i = 0; i < options.size(); ++i) {
        if (!AttributeOf(*options[i], "disabled")) {
          selected_index_ = static_cast<int>(i);
          break;
        }
      }
    }
  }
}

ControlTag StandaloneControl::Tag() const {
  if (element_->tag == "select") return ControlTag::kSelect;
  if (element_->tag == "input") return ControlTag::kInput;
  if (element_->tag == "textarea") return ControlTag::kTextArea;
  return ControlTag::kOther;
}

std::string StandaloneControl::TypeUtf8() const {
  const std::string& tag = element_->tag;
  if (tag == "input") return ReportedInputType(*element_);
  if (tag == "select") return AttributeOf(*element_, "multiple") ? "select-multiple" : "select-one";
  if (tag == "textarea") return "textarea";
  // The button's type is lower-cased, so "RESET" reports "reset"; a missing or unknown type
  // reports "submit".
  if (tag == "button") {
    const std::string* type = AttributeOf(*element_, "type");
    const std::string lowered = type ? Lowered(*type) : "";
    return lowered == "reset" || lowered == "button" ? lowered : "submit";
  }
  if (tag == "fieldset" || tag == "output") return tag;
  return "";
}

// TypeUtf8 converted to Shift JIS.
std::string StandaloneControl::Type() const { return Utf8ToSjis(TypeUtf8()); }

std::string StandaloneControl::NameUtf8() const {
  const std::string* name = AttributeOf(*element_, "name");
  return name ? *name : "";
}

std::string StandaloneControl::Name() const { return Utf8ToSjis(NameUtf8()); }

// Precedence: a written value, then a textarea's text, then the chosen option's value or its text,
// then the value attribute, then "on" for a box without one. A select with nothing chosen gives an
// empty string.
std::string StandaloneControl::Value() const {
  std::string value;
  if (value_written_) {
    value = value_;
  } else if (element_->tag == "textarea") {
    value = TextContent(*element_);
  } else if (element_->tag == "select") {
    const std::vector<const DomNode*> options = SelectOptions(*element_);
    if (selected_index_ >= 0 && selected_index_ < static_cast<int>(options.size())) {
      const std::string* attribute = AttributeOf(*options[selected_index_], "value");
      value = attribute ? *attribute : OptionText(*options[selected_index_]);
    }
  } else if (const std::string* attribute = AttributeOf(*element_, "value")) {
    value = *attribute;
  } else if (element_->tag == "input") {
    const std::string type = ReportedInputType(*element_);
    if (type == "checkbox" || type == "radio") value = "on";
  }
  return Utf8ToSjis(value);
}

int StandaloneControl::MaxLength() const {
  // Tags other than input and textarea report -1.
  if (element_->tag != "input" && element_->tag != "textarea") return -1;
  return NonNegativeIntegerAttribute(*element_, "maxlength");
}

int StandaloneControl::Size() const {
  // A select's size never goes below 0. An input's size of 0 or less becomes 20.
  if (element_->tag == "select") return std::max(0, NonNegativeIntegerAttribute(*element_, "size"));
  if (element_->tag != "input") return 0;
  const int size = NonNegativeIntegerAttribute(*element_, "size");
  return size > 0 ? size : kDefaultInputSize;
}

ControlStatements StandaloneControl::Statements() const {
  const DomNode& element = *element_;
  // Attribute texts are collapsed in their white space before conversion; pattern below is kept as
  // written.
  auto text = [&](std::string_view name) {
    const std::string* value = AttributeOf(element, name);
    return value ? Utf8ToSjis(CollapseSpaces(*value)) : std::string();
  };
  ControlStatements stated;
  const ControlLabels& labels = document_->Labels();
  // Label texts come from the document's ControlLabels, which is built on first use.
  stated.label = Utf8ToSjis(labels.LabelText(element));
  stated.aria_label = text("aria-label");
  if (const std::string* ids = AttributeOf(element, "aria-labelledby"))
    stated.labelled_by = Utf8ToSjis(labels.TextOfIds(*ids));
  stated.placeholder = text("placeholder");
  stated.title = text("title");
  stated.row_heading = Utf8ToSjis(labels.RowHeadingText(element));
  stated.autocomplete = text("autocomplete");
  stated.class_names = text("class");
  if (const std::string* pattern = AttributeOf(element, "pattern"))
    stated.pattern = Utf8ToSjis(*pattern);
  stated.input_mode = text("inputmode");
  stated.read_only = AttributeOf(element, "readonly") != nullptr;
  return stated;
}

// The value is kept in value_ only. Textareas take it as given, and text-like inputs sanitise it
// as a browser would.
void StandaloneControl::PutValue(const std::string& value) {
  if (element_->tag == "textarea") {
    value_ = SjisToUtf8(value);
  } else if (element_->tag == "input" && ReportedInputType(*element_) != "file") {
    value_ = SanitisedValue(ReportedInputType(*element_), SjisToUtf8(value));
  } else {
    return;  // selects and other elements keep their state
  }
  // written_ is what makes Writes report this control.
  value_written_ = written_ = true;
}

void StandaloneControl::PutSelectedIndex(int index) {
  if (element_->tag != "select") return;
  // An index outside the options is ignored, and no write is recorded for it.
  if (index < 0 || index >= static_cast<int>(SelectOptions(*element_).size())) return;
  selected_index_ = index;
  selection_written_ = written_ = true;
}

// Only ticks; there is no call here that unticks a box directly.
void StandaloneControl::PutChecked() {
  if (element_->tag != "input") return;
  const std::string type = ReportedInputType(*element_);
  if (type != "checkbox" && type != "radio") return;
  checked_ = true;
  checked_changed_ = true;
  written_ = true;
  // The group is cleared after this radio is ticked; ClearRadioGroup skips the ticked control
  // itself.
  if (type == "radio") document_->ClearRadioGroup(*this);
}

FormControl* StandaloneForm::Item(int index) {
  // Out-of-range indices give nullptr.
  if (index < 0 || index >= Length()) return nullptr;
  return controls_[index].get();
}

// ---- StandaloneDocument ----

StandaloneDocument::~StandaloneDocument() = default;

std::shared_ptr<StandaloneDocument> StandaloneDocument::Load(const std::string& path,
                                                             std::string* error) {
  // Each top-level load starts a fresh LoadState, with no ancestors and no frames counted.
  LoadState state;
  return LoadFile(path, state, error);
}

std::shared_ptr<StandaloneDocument> StandaloneDocument::FromBytes(std::string_view bytes,
                                                                  const std::string& path,
                                                                  std::string* error) {
  LoadState state;
  return Parse(bytes, path, state, error);
}

std::shared_ptr<StandaloneDocument> StandaloneDocument::LoadFile(const std::string& path,
                                                                 LoadState& state,
                                                                 std::string* error) {
  // Each failure returns nullptr, and the message starts with the path when the caller asked for
  // one.
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return nullptr;
  };
  // stat comes first, so directories, special files and oversized pages are refused before any
  // byte is read.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail("is a directory");
  if (!S_ISREG(info.st_mode)) return fail("not a regular file");
  if (info.st_size > kMaxPageBytes) return fail("larger than 64 MB, not read as a page");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return fail(std::strerror(errno));
  std::string bytes;
  char buffer[65536];
  size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, read);
    // Reading stops once past the limit, so a file that grew after stat is still refused below.
    if (static_cast<long long>(bytes.size()) > kMaxPageBytes) break;
  }
  const bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) return fail("cannot be read");
  if (static_cast<long long>(bytes.size()) > kMaxPageBytes)
    return fail("larger than 64 MB, not read as a page");
  // The raw bytes are not needed once decoded; freeing them before the
  // parse lowers the peak memory of large pages by a page's size.
  DecodedPage decoded = DecodeHtmlBytes(bytes);
  // Swapping with an empty string releases the buffer's capacity, which clear() alone need not do.
  std::string().swap(bytes);
  return ParseDecoded(std::move(decoded), path, state, error);
}

std::shared_ptr<StandaloneDocument> StandaloneDocument::Parse(std::string_view bytes,
                                                              const std::string& path,
                                                              LoadState& state,
                                                              std::string* error) {
  return ParseDecoded(DecodeHtmlBytes(bytes), path, state, error);
}

std::shared_ptr<StandaloneDocument> StandaloneDocument::ParseDecoded(DecodedPage decoded,
                                                                     const std::string& path,
                                                                     LoadState& state,
                                                                     std::string* error) {
  // Steps run in this order: parse, free the text, list forms, move in the tree, mark hidden
  // controls, place controls, build controls, load frames.
  ParsedHtml parsed = ParseHtml(decoded.utf8);
  // The text is not read again; frames load while this document is built.
  std::string().swap(decoded.utf8);
  if (!parsed.error.empty()) {
    if (error) *error = (path.empty() ? std::string("page") : path) + ": " + parsed.error;
    return nullptr;
  }
  std::shared_ptr<StandaloneDocument> document(new StandaloneDocument());
  document->path_ = path;
  document->encoding_ = decoded.encoding;
  document->encoding_source_ = decoded.source;
  std::vector<DomNode*> unowned;
  // ListForms reads parsed, so it runs before parsed.document is moved out.
  const std::vector<FormListing> listings = ListForms(parsed, &unowned);
  document->tree_ = std::move(parsed.document);
  const std::unordered_set<const DomNode*> hidden = HiddenByMarkup(*document->tree_);
  // Places are only found inside the body, so controls outside it get place -1.
  if (const DomNode* body = document->body()) document->places_ = PlaceControls(*body);
  // element_index is the control's position in its form, taken before the push, so the first
  // control is 0.
  auto add = [&](StandaloneForm& form, DomNode* element, int form_index) {
    auto place = document->places_.find(element);
    form.controls_.push_back(
        std::make_unique<StandaloneControl>(document.get(), element, form_index, form.Length(),
                                            place == document->places_.end() ? -1 : place->second));
    form.controls_.back()->hidden_ = hidden.count(element) > 0;
    document->controls_[element] = form.controls_.back().get();
  };
  for (size_t f = 0; f < listings.size(); ++f) {
    auto form = std::make_unique<StandaloneForm>();
    for (DomNode* element : listings[f].elements) add(*form, element, static_cast<int>(f));
    document->forms_.push_back(std::move(form));
  }
  for (DomNode* element : unowned) add(document->unowned_, element, -1);
  // The document's own canonical path counts as an ancestor while its frames load. Bytes loaded
  // without a path push nothing.
  if (!path.empty()) state.ancestors.push_back(CanonicalPath(path));
  document->LoadFrames(state);
  if (!path.empty()) state.ancestors.pop_back();
  return document;
}

void StandaloneDocument::LoadFrames(LoadState& state) {
  // Children are pushed in reverse so that embedded_ lists frames and objects in document order.
  std::vector<const DomNode*> pending{tree_.get()};
  while (!pending.empty()) {
    const DomNode* node = pending.back();
    pending.pop_back();
    // Template content is never walked, so frames inside it are not loaded.
    if (node->type != DomNode::Type::kElement || node->tag == "template") continue;
    if (node->tag == "frame" || node->tag == "iframe") {
      EmbeddedObject object;
      object.is_browser = true;
      const std::string* src = AttributeOf(*node, "src");
      const std::string local = src ? LocalFramePath(*src, path_) : "";
      if (!local.empty()) {
        const std::string canonical = CanonicalPath(local);
        const bool cycle = std::find(state.ancestors.begin(), state.ancestors.end(), canonical) !=
                           state.ancestors.end();
        // The top page pushes one ancestor and each frame level one more, so a chain reaches six
        // frame levels below the page. Once 100 frame documents are counted, no further frame
        // loads.
        if (!cycle && static_cast<int>(state.ancestors.size()) <= kMaxFrameDepth &&
            state.frame_documents < kMaxFrameDocuments) {
          // Counted before loading, so a frame that fails to load still uses up one of the 100.
          ++state.frame_documents;
          // No error text is asked for; a frame that fails keeps its entry with no document.
          object.document = LoadFile(local, state, nullptr);
        }
      }
      embedded_.push_back(std::move(object));
      continue;  // a frame's own content is its fallback, not part of the page
    }
    // Objects and embeds are recorded without a document, and their children are still walked.
    if (node->tag == "object" || node->tag == "embed") embedded_.push_back({false, nullptr});
    for (size_t i = node->children.size(); i-- > 0;) pending.push_back(node->children[i].get());
  }
}

HtmlForm* StandaloneDocument::Form(int index) {
  if (index < 0 || index >= FormCount()) return nullptr;
  return forms_[index].get();
}

// Only a body or frameset that is a direct child of a top-level html element counts.
const DomNode* StandaloneDocument::body() const {
  for (const auto& top : tree_->children) {
    if (!IsElement(*top, "html")) continue;
    for (const auto& child : top->children)
      if (IsElement(*child, "body") || IsElement(*child, "frameset")) return child.get();
  }
  return nullptr;
}

std::string StandaloneDocument::BodyInnerHtml() {
  const DomNode* element = body();
  return element ? SerializeInnerHtmlSjis(*element) : std::string();
}

std::string StandaloneDocument::BodyInnerHtmlWithPlaces() {
  const DomNode* element = body();
  return element ? SerializeInnerHtmlSjis(*element, &places_) : std::string();
}

void StandaloneDocument::PutUrl(const std::string& url) { requested_url_ = url; }

std::string StandaloneDocument::Url() {
  if (path_.empty()) return {};
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path_, error).lexically_normal().string();
  if (error) return {};
  // As a browser writes a file's address: bytes outside the unreserved
  // characters and "/" percent-encoded.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : absolute) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || std::strchr("/-._~", c)) {
      url += c;
    } else {
      url += '%';
      url += kHex[u >> 4];
      url += kHex[u & 15];
    }
  }
  return url;
}

const StandaloneControl* StandaloneDocument::ControlFor(const DomNode* element) const {
  auto found = controls_.find(element);
  return found == controls_.end() ? nullptr : found->second;
}

const ControlLabels& StandaloneDocument::Labels() const {
  // Built on first use and kept for later calls.
  if (!labels_) labels_ = std::make_unique<ControlLabels>(*tree_);
  return *labels_;
}

StandaloneForm& StandaloneDocument::GroupOf(const StandaloneControl& control) {
  // A form_index of -1 stands for the controls no form owns.
  return control.form_index() < 0 ? unowned_ : *forms_[control.form_index()];
}

void StandaloneDocument::ClearRadioGroup(const StandaloneControl& ticked) {
  const std::string name = ticked.NameUtf8();
  // A nameless radio never unticks others.
  if (name.empty()) return;
  // Radios no form owns make a group with those of their name that no form
  // owns either.
  for (auto& control : GroupOf(ticked).controls_) {
    // Only radios of the same name in the same form, or likewise unowned, are in the group.
    if (control.get() == &ticked || control->element_->tag != "input") continue;
    if (ReportedInputType(*control->element_) != "radio" || control->NameUtf8() != name) continue;
    // Only radios that were ticked are marked changed. They are not marked written, so Writes
    // reports them only if they were written themselves.
    if (control->checked_) {
      control->checked_ = false;
      control->checked_changed_ = true;
    }
  }
}

std::vector<RecordedWrite> StandaloneDocument::Writes() const {
  // Forms come first in their order, then the unowned group, and each group keeps its own control
  // order.
  std::vector<const StandaloneForm*> groups;
  for (const auto& form : forms_) groups.push_back(form.get());
  groups.push_back(&unowned_);

  std::vector<const StandaloneControl*> written;
  std::vector<const DomNode*> ticked;
  for (const StandaloneForm* group : groups) {
    for (const auto& control : group->controls_) {
      if (!control->written()) continue;
      written.push_back(control.get());
      const std::string type = control->TypeUtf8();
      if (type == "checkbox" || type == "radio") ticked.push_back(&control->element());
    }
  }
  // Captions are found in one pass for every written box.
  const auto captions = ChoiceCaptions(*tree_, Labels(), ticked);

  std::vector<RecordedWrite> writes;
  for (const StandaloneControl* control : written) {
    RecordedWrite write;
    write.form_index = control->form_index();
    write.element_index = control->element_index();
    write.tag = control->element().tag;
    write.type = control->TypeUtf8();
    write.name = control->NameUtf8();
    if (write.tag == "select") {
      write.what = RecordedWrite::What::kSelectedIndex;
      write.option_index = control->selected_index();
      const std::vector<const DomNode*> options = SelectOptions(control->element());
      // selected_index() is in range here, because only PutSelectedIndex marks a select written,
      // and it accepts only the index of an existing option.
      write.option_text = OptionText(*options[control->selected_index()]);
    } else if (write.type == "checkbox" || write.type == "radio") {
      write.what = RecordedWrite::What::kChecked;
      write.checked = control->checked();
      const std::string* value = AttributeOf(control->element(), "value");
      // The value a ticked box submits: its value attribute, else "on".
      write.value = value ? *value : "on";
      write.caption = captions.at(&control->element());
    } else {
      write.what = RecordedWrite::What::kValue;
      // The value PutValue stored.
      write.value = control->written_value();
    }
    writes.push_back(std::move(write));
  }
  return writes;
}

}  // namespace kakikomi
