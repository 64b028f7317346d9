// PageElementTable: one document's collected form controls in page order,
// its annotated page text, and the working state that label extraction, the
// dispatcher and the fillers share while they walk the page. Fillers record
// here what is to be written; only the driver's finishing step writes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/cdata.h"
#include "engine/core/document_access.h"

namespace kakikomi {

// Kind codes of ElementKinds.
enum ElementKind : int8_t {
  kKindEnd = -1,
  kKindRadio = 0,
  kKindText = 1,
  kKindCheckbox = 2,
  kKindSelect = 3,
  kKindTextArea = 4,
  kKindPassword = 5,
  kKindOtherInput = 6,
  kKindEmail = 7,
  kKindTel = 8,
};

// ElementForms of the controls no form owns.
inline constexpr int kNoForm = -1;

// Order of MatchCursor entries.
enum MatchCursorKind {
  kCursorSelect = 0,
  kCursorRadio,
  kCursorText,
  kCursorEmail,
  kCursorTel,
  kCursorCheckbox,
  kCursorPassword,
  kCursorTextArea,
};

// The per-kind and per-position arrays hold as many controls as the page
// has, plus this many slots past the last one with their initial values, so
// that a filler may look a few controls ahead without leaving the arrays.
inline constexpr int kSlotMargin = 4;
// Slots a fresh table holds before any collection (for tables laid out by hand).
inline constexpr int kInitialKindSlots = 64;
inline constexpr int kInitialPositionSlots = 128;

struct PageElementTable {
  PageElementTable();

  // Counts per kind.
  int SelectCount = 0, RadioCount = 0, TextCount = 0, EmailCount = 0, TelCount = 0,
      CheckboxCount = 0, TextAreaCount = 0, PasswordCount = 0;

  // Selects.
  std::vector<FormControl*> SelectElements;
  std::vector<std::string> SelectNames;
  std::vector<int> SelectPositions;
  std::vector<int> SelectChoice;  // option index to pick, -1 none

  // Radio inputs.
  std::vector<FormControl*> RadioElements;
  std::vector<std::string> RadioValues, RadioNames;
  std::vector<int> RadioPositions;
  std::vector<uint8_t> RadioCheck;  // 1 = tick

  // Text inputs.
  std::vector<FormControl*> TextElements;
  std::vector<std::string> TextNames;
  std::vector<int> TextMaxLength, TextSize;
  std::vector<int> TextPositions;
  std::vector<std::string> TextValue;  // empty = leave alone

  // Email inputs.
  std::vector<FormControl*> EmailElements;
  std::vector<std::string> EmailNames;
  std::vector<int> EmailPositions;
  std::vector<std::string> EmailValue;

  // Tel inputs.
  std::vector<FormControl*> TelElements;
  std::vector<std::string> TelNames;
  std::vector<int> TelPositions;
  std::vector<std::string> TelValue;

  // Checkbox inputs.
  std::vector<FormControl*> CheckboxElements;
  std::vector<std::string> CheckboxValues, CheckboxNames;
  std::vector<int> CheckboxPositions;
  std::vector<uint8_t> CheckboxCheck;

  // Password inputs.
  std::vector<FormControl*> PasswordElements;
  std::vector<std::string> PasswordNames;
  std::vector<int> PasswordPositions;

  // Textareas.
  std::vector<FormControl*> TextAreaElements;
  std::vector<std::string> TextAreaNames;
  std::vector<int> TextAreaPositions;
  std::vector<std::string> TextAreaValue;

  // Per position: the kind code (-1 after the last control) and the index
  // within the kind (-1 for other inputs).
  std::vector<int8_t> ElementKinds;
  std::vector<int> KindIndex;
  // The control at each position, other inputs included (for tools that show
  // what the engine saw).
  std::vector<FormControl*> PositionElements;
  // Per position: the number of the form the control belongs to, so a value
  // is never moved from one form's box into another's; kNoForm for the
  // controls no form owns, which make one more group after the forms.
  std::vector<int> ElementForms;
  // Per position: the control's index within its form or group.
  std::vector<int> ElementNumbers;
  int PositionCount = 0;
  // Controls of the document that were not collected because the table was
  // full: the page goes on past what is walked.
  int UncollectedCount = 0;
  // The position of the control behind each place mark of the page text.
  std::unordered_map<int, int> PlacePositions;

  // The body HTML, replaced after collection by the annotated text.
  std::string PageText;

  // Dispatcher window.
  int8_t PassNumber = 0;
  int TagStart = -1, TagEnd = -1;
  int ScanFrom = 0, TextFrom = 0;
  std::array<std::string, 3> ControlLabels;
  std::array<std::string, 3> ControlTags;
  // The place marked in each of ControlTags (taken out of the tag), -1 none.
  std::array<int, 3> ControlPlaces{-1, -1, -1};
  std::string WorkLabel, EntryLabel;
  int8_t SkipCount = 0;
  int LastFieldCode = -1;
  std::array<int, 8> MatchCursor{};  // by MatchCursorKind
  // The matchers' normalised form of each collected name, by
  // MatchCursorKind; filled on first use so a page of many unmatched names
  // stays linear.
  std::array<std::vector<std::string>, 8> NormalisedNames;

  // Per-form item state: reset by ResetFormState at each submit or image button.
  uint8_t SexDone = 0, YearDone = 0, YearClosed = 0, MonthDone = 0, DayDone = 0, EraMode = 0,
          AgeDone = 0, JobDone = 0, MarriageDone = 0, BloodTypeDone = 0, SeizaDone = 0,
          IndustryDone = 0, JobTypeDone = 0, ToDouHuKenDone = 0, MobileDomainDone = 0,
          RegionDone = 0;
  uint8_t MailDone = 0, MobileMailDone = 0, NameKanjiDone = 0, NameKanaDone = 0,
          NameKatakanaDone = 0, NameRomajiDone = 0, ZipDone = 0, TelDone = 0, FaxDone = 0,
          MobileDone = 0, NickNameDone = 0;
  std::array<uint8_t, 4> AddressDone{};  // set together by the address filler
  // The address box left the city out for a box further on labelled for it.
  uint8_t CityAskedLater = 0;
  std::array<int8_t, 19> TextAreaSlot;
  uint8_t ThirdDigitChosen = 0, CenturyChosen = 0;
  uint8_t EraInOptions = 0xFF;
  uint8_t RadioJobState = 0, RadioAgeArmed = 0;
  std::string RadioAgeGroup;
  uint8_t CheckboxJobState = 0, CheckboxAgeArmed = 0;
  std::string CheckboxAgeGroup;
  int LastJobCheckbox = -1;

  // Radio and checkbox group state that lives across forms.
  std::string RadioGroupName;
  uint8_t RadioGroupDone = 0, SexLabelMode = 0;
  std::string CheckboxGroupName;
  uint8_t CheckboxGroupDone = 0;
  uint8_t CityInPrevious = 0;  // the address filler's; never reset

  // Page-level flags, set once per page by label extraction.
  uint8_t SexOffered = 0, MarriageOffered = 0, AgeOffered = 0, JobOffered = 0, EraOffered = 0,
          RegionOffered = 0, ToDouHuKenOffered = 0, SeizaOffered = 0, BloodTypeOffered = 0,
          ChoiceSkip = 0;

  uint8_t LastHandlerResult = 0;

  // The page's own statements (engine/signals): whether the rules
  // classified the control being dispatched in any of its passes (then they
  // have spoken and the stated purpose stays silent), and the fields given
  // from stated purposes in this form, each with its autocomplete group.
  uint8_t RulesClassified = 0;
  std::vector<std::pair<std::string, std::string>> StatedGiven;
  // For the box at position RowOf: the position of the first box after it
  // that is a field of its own (read-only, or labelled or stated for another
  // item by the page), where a row of split boxes ends; -1 none.
  int RowOf = -1, RowEndsAt = -1;

  // How a filler dealt with the control being dispatched: by the rules, by
  // the field the page states it asks for (or left empty by it: the profile
  // holds no value of that field, or another box took it already), or by
  // leaving it empty as someone else's.
  enum class Decision : uint8_t {
    kRules,
    kStated,
    kStatedNotInProfile,
    kStatedGivenAlready,
    kOtherPerson
  };
  Decision BoxDecision = Decision::kRules;
  // The page's own label of that box the rules classified it by where the
  // text before it named nothing (a LabelSource); -1 for that text.
  int8_t BoxLabelSource = -1;

  // What each control was offered with, by position, so that a fill can say
  // why a box holds what it holds: the page text before it (pass 0) or its
  // name attribute (pass 1) as the rules read it, whether a filler took the
  // control (a box taken may still stay empty) and how it decided.
  struct Offer {
    int8_t pass = 0;
    std::string text;
    bool taken = false;
    Decision decision = Decision::kRules;
    int8_t label_source = -1;
    int code = -1;  // LastFieldCode after it: the item a taken control was given
  };
  std::unordered_map<int, Offer> Offers;

  // Whose block the walk is in and which controls took which item, for the
  // fillers' block rules (engine/text/other_person_block.h, repeated_rows.h).
  int FormAtWork = -2;          // the form of the control filled last; -2 before the first
  uint8_t OtherPersonOpen = 0;  // a heading named someone else; its form below
  int OtherPersonForm = 0;
  std::string SomeoneElsesGroup;  // the radio or check box group left for someone else
  struct FilledItem {
    int form;
    std::string name;
  };
  std::vector<FilledItem> FilledItems;  // controls that received an item, for the rows after them

  // Keeps the document (and so every control above) alive while the table lives.
  std::shared_ptr<HtmlDocument> Document;

  // Clears the per-form item state at the end of a form.
  void ResetFormState();

  // Fills the table from `document`: controls in form order, then those no
  // form owns, within the limits of `data`, laid out in page order where
  // every control has its place; their attributes; and the body HTML with
  // its place marks as PageText.
  void Collect(const CData& data, std::shared_ptr<HtmlDocument> document);

  // Count of the kind behind a MatchCursorKind.
  int CountOf(MatchCursorKind kind) const;
  // The position of the index-th collected control of a kind, -1 outside.
  int PositionOf(MatchCursorKind kind, int index) const;
  // The control at a position; null outside what was collected, and in
  // tables laid out by hand, which hold no controls.
  const FormControl* ControlAt(int position) const;
  // How many slots the arrays of a kind hold (its count plus the margin).
  int Slots(MatchCursorKind kind) const;
  int PositionSlots() const { return static_cast<int>(ElementKinds.size()); }
  // The positions of a kind's controls, by index within the kind.
  const std::vector<int>& PositionsOf(MatchCursorKind kind) const;

 private:
  // Gives every kind's arrays room for its count (or `least_per_kind`, if
  // more) plus the margin, and the per-position arrays for `positions`.
  void MakeRoom(int least_per_kind, int positions);
};

}  // namespace kakikomi
