// Field codes kept in LastFieldCode: the item filled last on the page, so a
// following unlabelled box can be taken as the next part of the same item.
// Choice items are numbered from 1010, text items from 2010.
#pragma once

namespace kakikomi {

enum FieldCode : int {
  kFieldNone = -1,

  // Choice items the text rules continue or set themselves.
  kFieldSex = 1010,
  kFieldBirthYear = 1020,
  kFieldEraYear = 1030,
  kFieldBirthMonth = 1040,
  kFieldEra = 1060,
  kFieldAge = 1070,
  kFieldJob = 1080,
  kFieldPrefecture = 1150,

  // Text items.
  kFieldPcMail = 2010,
  kFieldMobileMail = 2030,
  kFieldNameKanji = 2040,
  kFieldNameHiragana = 2060,
  kFieldNameKatakana = 2080,
  kFieldNameRomaji = 2100,
  kFieldZip = 2120,
  kFieldAddressPartsFirst = 2140,  // 2140 to 2178: an address part was just filled
  kFieldAddressPartsLast = 2178,
  kFieldHomePhone = 2180,
  kFieldFax = 2210,
  kFieldMobilePhone = 2240,
  kFieldNickName = 2270,
};

inline bool IsAddressPartCode(int code) {
  return code >= kFieldAddressPartsFirst && code <= kFieldAddressPartsLast;
}

}  // namespace kakikomi
