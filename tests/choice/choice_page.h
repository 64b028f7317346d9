// Runs a small page through collection, label extraction and the dispatcher
// with the real radio and check box fillers (text and select fillers answer
// "not handled"), and tells which buttons were ticked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/choice/checkbox_filler.h"
#include "engine/choice/radio_filler.h"
#include "engine/core/field_dispatcher.h"
#include "engine/core/form_input_eng.h"
#include "engine/core/label_extraction.h"
#include "engine/dom/standalone_document.h"

namespace kakikomi::choice_testing {

// A profile with every choice item set: 男, 41 years, 既婚, 昭和, 大阪
// (近畿), さそり, O, 公務員 in 教育 doing 事務.
inline CData Profile() {
  CData data;
  CFormInputEng::ReadData(&data);
  data.SexIndex = 0;
  data.Age = 41;
  data.MarriageIndex = 0;
  data.Era = 2;
  data.ToDouHuKenIndex = 26;
  data.SeizaIndex = 10;
  data.BloodTypeIndex = 2;
  data.JobIndex = 3;
  data.JobWord = data.JobNames[3];
  data.JobWord2 = data.JobAltNames[3];
  data.IndustryIndex = 16;
  data.IndustryWord = data.IndustryNames[16];
  data.IndustryWord2 = data.IndustryAltNames[16];
  data.JobTypeIndex = 10;
  data.JobTypeWord = data.JobTypeNames[10];
  data.JobTypeWord2 = data.JobTypeAltNames[10];
  return data;
}

struct ChoiceCall {
  char kind;  // 'r' radio, 'c' check box
  int index;
  bool result;
};

struct ChoiceRun {
  std::shared_ptr<StandaloneDocument> document;
  std::unique_ptr<PageElementTable> table = std::make_unique<PageElementTable>();
  std::vector<ChoiceCall> calls;

  // Value attributes of the ticked buttons, in index order.
  std::vector<std::string> TickedRadios() const {
    std::vector<std::string> out;
    for (int i = 0; i < table->RadioCount; ++i)
      if (table->RadioCheck[i] == 1) out.push_back(table->RadioValues[i]);
    return out;
  }
  std::vector<std::string> TickedCheckboxes() const {
    std::vector<std::string> out;
    for (int i = 0; i < table->CheckboxCount; ++i)
      if (table->CheckboxCheck[i] == 1) out.push_back(table->CheckboxValues[i]);
    return out;
  }
  // What the filler answered for the button of that kind and index.
  bool Answer(char kind, int index) const {
    for (const ChoiceCall& call : calls)
      if (call.kind == kind && call.index == index) return call.result;
    ADD_FAILURE() << "no call for " << kind << index;
    return false;
  }
};

// `body` is UTF-8 markup placed inside the page's body, in a form of its own
// unless it brings its forms. A line break follows, since the page text scan
// keeps no text after the last tag.
inline ChoiceRun FillChoices(const std::string& body, const CData& data) {
  ChoiceRun run;
  std::string error;
  const bool has_form = body.find("<form") != std::string::npos;
  const std::string forms = has_form ? body : "<form>" + body + "</form>";
  run.document = StandaloneDocument::FromBytes(
      "<html><head><meta charset=\"utf-8\"></head><body>" + forms + "<br></body></html>", "",
      &error);
  EXPECT_TRUE(run.document) << error;
  if (!run.document) return run;
  PageElementTable& table = *run.table;
  table.Collect(data, run.document);
  table.PageText = AnnotatePageText(table.PageText, table, data);

  FillerSet fillers;
  fillers.text = [](const CData&, PageElementTable&, int, const std::string&, const std::string&,
                    int, const std::string&) { return false; };
  fillers.select = [](const std::string&, const std::string&, int, const std::string&,
                      PageElementTable&, const CData&) { return false; };
  auto recorded = [&run](char kind, auto filler) {
    return [&run, kind, filler](const std::string& label, const std::string& tag, int index,
                                const std::string& name, PageElementTable& t, const CData& d) {
      const bool result = filler(label, tag, index, name, t, d);
      run.calls.push_back({kind, index, result});
      return result;
    };
  };
  fillers.radio = recorded('r', FillRadio);
  fillers.checkbox = recorded('c', FillCheckbox);
  WalkControls(table, data, fillers);
  return run;
}

using Values = std::vector<std::string>;

}  // namespace kakikomi::choice_testing
