// The only way the engine reaches a page: a document view, its documents,
// their forms and controls. Two models implement it: the stand-alone one
// (engine/dom, HTML files) and the live browser (bridge/). Every text that
// crosses this interface is CP932; the models convert at their side.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kakikomi {

// Which of the three control interfaces a form element answers to.
enum class ControlTag { kSelect, kInput, kTextArea, kOther };

// What a page states about a control besides its tag, type and name: the
// labels it gives the control apart from the text before it, and the
// attributes that say what the control asks for or accepts. Texts have their
// runs of white space made one space and their ends trimmed (the pattern
// alone is kept as written); empty where the page states nothing.
struct ControlStatements {
  std::string label;        // the text of the control's own <label> elements
  std::string aria_label;   // aria-label
  std::string labelled_by;  // the text of the elements aria-labelledby names
  std::string placeholder;
  std::string title;
  // The heading of the row the control stands in: the <dt> of its <dd>, the
  // <th> before its <td>. Read only where nothing else labels the control.
  std::string row_heading;
  std::string autocomplete;
  std::string class_names;  // the class attribute
  std::string pattern;
  std::string input_mode;  // inputmode
  bool read_only = false;
};

class FormControl {
 public:
  virtual ~FormControl() = default;
  virtual ControlTag Tag() const = 0;
  // Inputs only: the type as the browser reports it ("text", "radio", ...).
  virtual std::string Type() const = 0;
  virtual std::string Name() const = 0;
  // Radios and checkboxes: the value attribute.
  virtual std::string Value() const = 0;
  // Text inputs: maxLength (browsers report -1 or a huge number when unset)
  // and size.
  virtual int MaxLength() const = 0;
  virtual int Size() const = 0;
  // Read only where the rules find nothing, so a model may work it out on
  // first use.
  virtual ControlStatements Statements() const = 0;
  // True when the user cannot see the control (display:none,
  // visibility:hidden, no size, far off the page, or inside a frame that is
  // so): a fill never writes into it. A model that cannot tell says false.
  virtual bool Hidden() const { return false; }
  // The place its start tag is marked with in BodyInnerHtmlWithPlaces
  // (place_mark.h); -1 when the model marks no places.
  virtual int Place() const { return -1; }

  // Writes. A control that refuses keeps its old state; nothing is reported.
  virtual void PutValue(const std::string& value) = 0;
  virtual void PutSelectedIndex(int index) = 0;
  virtual void PutChecked() = 0;  // only ever ticks, never clears
};

class HtmlForm {
 public:
  virtual ~HtmlForm() = default;
  virtual int Length() const = 0;
  // The j-th listed element in form order; nullptr when out of range.
  virtual FormControl* Item(int index) = 0;
};

class HtmlDocument;

// An embedded object in document order: frames and iframes are browsers
// (they may or may not hold a document); plug-ins are not.
struct EmbeddedObject {
  bool is_browser = false;
  std::shared_ptr<HtmlDocument> document;  // null when the frame has none
};

class HtmlDocument {
 public:
  virtual ~HtmlDocument() = default;
  // Exactly "complete" once the document has loaded.
  virtual std::string ReadyState() = 0;
  // -1 when the forms collection cannot be obtained.
  virtual int FormCount() = 0;
  virtual HtmlForm* Form(int index) = 0;
  // The listed controls that no form owns, in tree order, as one more group
  // walked after the forms; null when the model has none to give.
  virtual HtmlForm* UnownedControls() { return nullptr; }
  // The body's innerHTML as Internet Explorer serialised it; empty when the
  // body cannot be obtained.
  virtual std::string BodyInnerHtml() = 0;
  // The same text with every control's start tag marked by its place: the
  // text the engine walks. A model that cannot mark gives the plain text, and
  // the engine then finds controls by their names.
  virtual std::string BodyInnerHtmlWithPlaces() { return BodyInnerHtml(); }
  virtual std::vector<EmbeddedObject> EmbeddedObjects() = 0;
  // The document's address as the browser reports it (ASCII, percent-
  // encoded); empty when the model does not know it.
  virtual std::string Url() { return {}; }
  // The engine is done with the document: a model that collects writes
  // sends them now.
  virtual void Finish() {}
  // Starts navigation to `url` (CP932).
  virtual void PutUrl(const std::string& url) = 0;
};

// What a browser tab offers: its top document on request and the loading
// state of the browser object behind it.
class DocumentView {
 public:
  virtual ~DocumentView() = default;
  // The view's document, or null when the view does not answer in time.
  virtual std::shared_ptr<HtmlDocument> RequestDocument() = 0;
  // READYSTATE of the browser object (4 = complete); -1 when the browser
  // object cannot be reached from the document.
  virtual int BrowserReadyState() = 0;
  // The browser's current document; null when there is none.
  virtual std::shared_ptr<HtmlDocument> BrowserDocument() = 0;
  // True once the view can never answer again (the browser holding it has
  // gone): the waits for its documents end at once instead of running out.
  virtual bool Gone() { return false; }
};

}  // namespace kakikomi
