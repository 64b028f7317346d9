// Page bytes through the whole engine path: the stand-alone model, the page
// element table and annotated text of every document (what `kakikomi dump`
// shows), a fill with the example profile, the write list and the filled
// page written back out.
#include <memory>
#include <string>

#include "engine/core/label_extraction.h"
#include "engine/core/page_element_table.h"
#include "engine/dom/filled_page.h"
#include "engine/dom/standalone_document.h"
#include "fuzz/fuzz_support.h"

using namespace kakikomi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Fixture& fixture = fuzzing::TheFixture();
  std::string error;
  std::shared_ptr<StandaloneDocument> page =
      StandaloneDocument::FromBytes(fuzzing::Bytes(data, size), "", &error);
  if (!page) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // one line, always
    return 0;
  }
  StandaloneView view(page);
  for (const std::shared_ptr<HtmlDocument>& document :
       CollectDocuments(&view, *fixture.dictionary)) {
    auto table = std::make_unique<PageElementTable>();
    table->Collect(*fixture.dictionary, document);
    if (!table->PageText.empty()) AnnotatePageText(table->PageText, *table, *fixture.dictionary);
  }
  auto fill = std::make_unique<CData>(*fixture.filled);
  CFormInputEng::Main(&view, fill.get());
  page->Writes();
  SerializeFilledPage(*page);
  return 0;
}
