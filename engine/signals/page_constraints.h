// The page's constraints on what a control takes: the value syntax of its
// input type (date, month, number, email), maxlength, pattern and
// inputmode. A value is written in the first form that keeps them, or not
// at all: a box the page would refuse or cut stays empty rather than wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/cdata.h"
#include "engine/core/document_access.h"

namespace kakikomi {

struct PageConstraints {
  std::string type;        // the input type as the browser reports it; empty for other controls
  int max_length = -1;     // in characters; negative: none
  std::string pattern;     // CP932; empty: none
  bool digits = false;     // inputmode=numeric or type=number: digits asked for
  bool read_only = false;  // a box the user cannot type into takes nothing
};

PageConstraints ConstraintsOf(const FormControl& control);

// Whether a browser takes `value` (CP932) in the control as it is: its
// type's syntax, its length and its pattern.
bool Accepts(const PageConstraints& constraints, const std::string& value);

// `value` in the first form the control accepts: as it is; a number without
// its hyphens or spaces, in half-width digits; a name or address without its
// spaces; an address without its building. Nothing when no form fits.
std::optional<std::string> FitValue(const PageConstraints& constraints, const std::string& value,
                                    const CData& data);

// Input types whose value has a syntax of its own, which the text rules'
// values do not have: the box takes only what FitValue or TypedBirthValue
// gives it.
bool IsTypedBox(std::string_view type);

// The birth date as a date box (1975-04-09) or a month box (1975-04) takes
// it; nothing for other types or an incomplete date.
std::optional<std::string> TypedBirthValue(std::string_view type, const CData& data);

}  // namespace kakikomi
