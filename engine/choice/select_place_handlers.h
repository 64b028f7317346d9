// Select handlers for places and categories: prefecture, region, mobile mail
// domain, sex, marital status, blood type, zodiac sign, and occupation,
// industry and job type. None reads the label: each recognises its list by
// the profile's own word occurring in it and by the number of options.
#pragma once

#include <string>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

bool FillSelectToDouHuKen(const std::string& label, const std::string& tag, int select,
                          const std::string& name, PageElementTable& table, const CData& data);
// A list that asks for the prefecture whether or not the profile's is among
// its options: its first option names the prefecture (都道府県を選択), or
// several options are prefectures.
bool ReadsAsPrefectureList(const std::string& tag, const CData& data);
bool FillSelectSex(const std::string& label, const std::string& tag, int select,
                   const std::string& name, PageElementTable& table, const CData& data);
bool FillSelectMobileDomain(const std::string& label, const std::string& tag, int select,
                            const std::string& name, PageElementTable& table, const CData& data);
bool FillSelectRegion(const std::string& label, const std::string& tag, int select,
                      const std::string& name, PageElementTable& table, const CData& data);
bool FillSelectMarriage(const std::string& label, const std::string& tag, int select,
                        const std::string& name, PageElementTable& table, const CData& data);
bool FillSelectSeiza(const std::string& label, const std::string& tag, int select,
                     const std::string& name, PageElementTable& table, const CData& data);
bool FillSelectBloodType(const std::string& label, const std::string& tag, int select,
                         const std::string& name, PageElementTable& table, const CData& data);
// Sets JobDone, IndustryDone and JobTypeDone itself, for the categories it filled.
bool FillSelectJob(const std::string& label, const std::string& tag, int select,
                   const std::string& name, PageElementTable& table, const CData& data);

// One of the three categories a job list may ask: the profile's word and
// its alternate.
struct JobCategory {
  const std::string& word;
  const std::string& alt;
};

// The text of the first option holding a word of each category, or "".
std::string FindCombinedOption(const std::string& list, const JobCategory& first,
                               const JobCategory& second);

}  // namespace kakikomi
