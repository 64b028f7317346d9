// The text-field classifier: decides from a text-like control's label what
// profile item it asks for and hands the control to the completion of its
// kind, which records the value in the page element table.
#pragma once

#include <string>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"
#include "engine/text/address_reading_fields.h"

namespace kakikomi {

// The kind of control FillText is handed.
enum TextFieldMode : int {
  kModeTextInput = 0,
  kModeTextArea = 1,
  kModeEmail = 2,
  kModeTel = 3,
};

// What a text-like control asks for. 0 to 15 also index TextAreaSlot.
enum TextKind : int {
  kTextNickName = 0,
  kTextNameRomaji = 1,
  kTextNameHiragana = 2,
  kTextNameKatakana = 3,
  kTextNameKanji = 4,
  kTextZip = 5,
  kTextMobilePhone = 6,
  kTextHomePhone = 7,
  kTextFax = 8,
  kTextMobileMail = 9,
  kTextPcMail = 10,
  kTextAge = 11,
  kTextSex = 12,
  kTextJob = 13,
  kTextBirthDate = 14,
  kTextPrefecture = 15,
  kTextAddress = 16,
  kTextAddressFromCity = 17,
  kTextAddressRest = 18,
  kTextComment = 20,  // never filled
  kTextOpinion = 21,  // never filled
  kTextLoginId = 22,
  kTextKatakanaGivenFirst = 31,  // a pair of name boxes, given name first
  kTextHiraganaGivenFirst = 32,
  kTextKanjiGivenFirst = 33,

  // Not classified: every negative kind leaves the control unrecognised.
  kTextUnclassified = -1,
  kTextCountField = -100,  // a box for a number of mails
  kTextRejected = -101,    // this and below: rejected at once

  // Above kTextHandledAbove: the control is dealt with.
  kTextHandledAbove = 100,
  kTextMobileAccount = 101,   // the mobile mail account in front of a carrier list
  kTextBirthContinued = 102,  // already recorded as the next part of a birth date
  kTextAddressReading = 103,  // the reading of the address: read from the profile's, or left empty
};

// Runs the label rules for one control and returns its TextKind. Consumes
// the label in WorkLabel, keeps it whole in EntryLabel, and updates what the
// rules carry from control to control (LastFieldCode, and a textarea's value
// taken back when a dedicated box for its item turns up). An unlabelled box
// right after a birth year, era or month is handed to the birth-date filler
// here, since only its answer tells whether the box continues the date.
// `index` must be a valid index of the mode's kind. For kTextAddressReading,
// `reading` (when given) receives the part and script the label asks for.
int ClassifyText(const CData& data, PageElementTable& table, int mode, const std::string& label,
                 int index, AddressReadingAsk* reading = nullptr);

// True when the control is dealt with (a value was recorded, or it is to stay
// empty); false lets the dispatcher offer it again with its next label.
bool FillText(const CData& data, PageElementTable& table, int mode, const std::string& label,
              const std::string& tag, int index, const std::string& name);

}  // namespace kakikomi
