// Label extraction: turns a page's body HTML into the label-annotated page
// text the dispatcher walks (visible text, the fillable controls' tags with
// each select's option list, and separators where the layout breaks the
// text), and sets the page-level flags that tell the choice fillers which of
// the profile's words the page offers.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// Marks a layout break between two pieces of page text.
inline constexpr std::string_view kLabelSeparator = "\\;$&*";
// Stands in a label where a word was taken out, or a break between a word
// and 姓, 名 or 性 that belong with it.
inline constexpr std::string_view kLabelFiller = "%%%%%";

// The whole pipeline; the result replaces PageText (moved in, so that a
// large page is not held twice). Sets the page-level flags of `table` from
// the profile values in `data`.
std::string AnnotatePageText(std::string page_html, PageElementTable& table, const CData& data);

// The steps of AnnotatePageText, in the order it runs them.
// These two take the page by value: it is moved in rather than copied.
std::string StripPageNoise(std::string html);
std::string TagsToMarks(std::string html);
std::string RemoveEntities(std::string_view text, const CData& data);
std::string CollapseSeparators(std::string_view text);
std::string NormaliseLabel(std::string_view text);
void ScanPageOffers(const std::string& text, PageElementTable& table, const CData& data);

// The page read as if it named the capital by the short form the dictionary
// and the fillers look for (東京都 as 東京).
std::string ShortCapital(std::string text);

// Value of `name` in a tag: what follows `name=` up to the next attribute,
// without quotes, ">" and spaces.
std::string TagAttrValue(std::string_view tag, std::string_view name);

// Deletes every half-width and full-width space.
std::string RemoveSpaces(std::string_view text);

// The tag's name value: what follows its first "name=", cut before the next
// "=" and then before the next space; empty without "name=".
std::string TagNameValue(std::string_view tag);

}  // namespace kakikomi
