// The per-document driver: collects the document's controls, annotates the
// page text, walks it through the fillers and writes what they recorded.
#pragma once

#include <memory>

#include "engine/core/cdata.h"
#include "engine/core/document_access.h"
#include "engine/core/field_dispatcher.h"
#include "engine/core/fill_report.h"

namespace kakikomi {

// With `report`, every control of the document is listed there with what
// it received and why.
void FillDocument(std::shared_ptr<HtmlDocument> document, const CData& data,
                  const FillerSet& fillers = RealFillers(), DocumentReport* report = nullptr);

// Writes every recorded value, pick and tick into the page in one pass, and
// the login password into every password box; notes each in `report`.
void WriteBack(const PageElementTable& table, const CData& data, DocumentReport* report = nullptr);

}  // namespace kakikomi
