/*
 * Builds the table of a page's fillable form controls that the fillers index by position and by
 * kind. Collect walks each form's controls, then the controls no form owns; it drops hidden inputs
 * and anything past the total or per-kind limits, and orders the rest by page place when every
 * control has one. Each kept control then gets a position and a per-kind index, and its name,
 * value and sizes are copied into parallel arrays that MakeRoom grows but never shrinks; the page
 * text with place marks is read last. ResetFormState clears the per-form flags the fillers set,
 * and the lookup methods bound-check every index.
 */
#include "engine/core/page_element_table.h"

#include <algorithm>
#include <type_traits>

namespace kakikomi {

PageElementTable::PageElementTable() {
  // MakeRoom adds kSlotMargin back, so the kind arrays start at kInitialKindSlots slots and the
  // position arrays at kInitialPositionSlots.
  MakeRoom(kInitialKindSlots - kSlotMargin, kInitialPositionSlots - kSlotMargin);
  ResetFormState();
}

// Each kind's arrays get max(that kind's count, least_per_kind) + kSlotMargin slots; the position
// arrays get positions + kSlotMargin.
void PageElementTable::MakeRoom(int least_per_kind, int positions) {
  // New slots take the initial values; slots already there keep theirs.
  auto fit = [](auto& array, int count, auto initial) {
    const size_t slots = static_cast<size_t>(count) + kSlotMargin;
    // resize only ever grows the array, and elements already there keep their values.
    if (array.size() < slots) array.resize(slots, initial);
  };
  auto fit_kind = [&](int count, auto&... arrays) {
    // The fold applies fit to every array passed, each filled with its element type's
    // value-initialised value (0, empty string or nullptr).
    count = std::max(count, least_per_kind);
    (fit(arrays, count, typename std::decay_t<decltype(arrays)>::value_type{}), ...);
  };
  fit_kind(SelectCount, SelectElements, SelectNames, SelectPositions);
  // SelectChoice is fitted on its own because its new slots take -1, not 0.
  fit(SelectChoice, std::max(SelectCount, least_per_kind), -1);
  fit_kind(RadioCount, RadioElements, RadioValues, RadioNames, RadioPositions, RadioCheck);
  fit_kind(TextCount, TextElements, TextNames, TextMaxLength, TextSize, TextPositions, TextValue);
  fit_kind(EmailCount, EmailElements, EmailNames, EmailPositions, EmailValue);
  fit_kind(TelCount, TelElements, TelNames, TelPositions, TelValue);
  fit_kind(CheckboxCount, CheckboxElements, CheckboxValues, CheckboxNames, CheckboxPositions,
           CheckboxCheck);
  fit_kind(PasswordCount, PasswordElements, PasswordNames, PasswordPositions);
  fit_kind(TextAreaCount, TextAreaElements, TextAreaNames, TextAreaPositions, TextAreaValue);
  // A slot past the collected controls reads as kind kKindEnd, kind index -1, no control, form 0
  // and number -1.
  fit(ElementKinds, positions, kKindEnd);
  fit(KindIndex, positions, -1);
  fit(PositionElements, positions, nullptr);
  fit(ElementForms, positions, 0);
  fit(ElementNumbers, positions, -1);
}

void PageElementTable::ResetFormState() {
  SexDone = YearDone = YearClosed = MonthDone = DayDone = EraMode = 0;
  AgeDone = JobDone = MarriageDone = BloodTypeDone = SeizaDone = 0;
  IndustryDone = JobTypeDone = ToDouHuKenDone = MobileDomainDone = RegionDone = 0;
  MailDone = MobileMailDone = NameKanjiDone = NameKanaDone = NameKatakanaDone = 0;
  NameRomajiDone = ZipDone = TelDone = FaxDone = MobileDone = NickNameDone = 0;
  AddressDone.fill(0);
  CityAskedLater = 0;
  TextAreaSlot.fill(-1);
  ThirdDigitChosen = CenturyChosen = 0;
  // Unlike the other flags, which start at 0, EraInOptions starts at 0xFF.
  EraInOptions = 0xFF;
  RadioJobState = RadioAgeArmed = CheckboxJobState = CheckboxAgeArmed = 0;
  RadioAgeGroup.clear();
  CheckboxAgeGroup.clear();
  LastJobCheckbox = -1;
  StatedGiven.clear();
}

const std::vector<int>& PageElementTable::PositionsOf(MatchCursorKind kind) const {
  // kCursorTextArea, and any value outside the enum, both fall through to TextAreaPositions.
  switch (kind) {
    case kCursorSelect:
      return SelectPositions;
    case kCursorRadio:
      return RadioPositions;
    case kCursorText:
      return TextPositions;
    case kCursorEmail:
      return EmailPositions;
    case kCursorTel:
      return TelPositions;
    case kCursorCheckbox:
      return CheckboxPositions;
    case kCursorPassword:
      return PasswordPositions;
    case kCursorTextArea:
      break;
  }
  return TextAreaPositions;
}

// Every array of a kind is as long as its positions.
int PageElementTable::Slots(MatchCursorKind kind) const {
  return static_cast<int>(PositionsOf(kind).size());
}

int PageElementTable::PositionOf(MatchCursorKind kind, int index) const {
  // The index must be below both the collected count and the slot count: with TextCount 3, index 3
  // gives -1 even though margin slots exist.
  if (index < 0 || index >= std::min(CountOf(kind), Slots(kind))) return -1;
  return PositionsOf(kind)[index];
}

const FormControl* PageElementTable::ControlAt(int position) const {
  // Positions in the margin beyond PositionCount hold no control, so they return nullptr like
  // negative positions do.
  if (position < 0 || position >= PositionCount ||
      position >= static_cast<int>(PositionElements.size()))
    return nullptr;
  return PositionElements[position];
}

int PageElementTable::CountOf(MatchCursorKind kind) const {
  switch (kind) {
    case kCursorSelect:
      return SelectCount;
    case kCursorRadio:
      return RadioCount;
    case kCursorText:
      return TextCount;
    case kCursorEmail:
      return EmailCount;
    case kCursorTel:
      return TelCount;
    case kCursorCheckbox:
      return CheckboxCount;
    case kCursorPassword:
      return PasswordCount;
    case kCursorTextArea:
      return TextAreaCount;
  }
  // A kind outside the enum counts as 0.
  return 0;
}

namespace {

// The input kind for a reported type, compared exactly as the browser
// reports it; hidden inputs are not collected at all.
constexpr int8_t kNotCollected = -2;
// Types are compared exactly, so an unrecognised or differently cased type counts as another
// input: it takes a position but gets no kind index.
int8_t InputKind(const std::string& type) {
  if (type == "radio") return kKindRadio;
  // A date, month or number box takes typed text: the page's constraints
  // give the value its form there.
  if (type == "text" || type == "date" || type == "month" || type == "number") return kKindText;
  if (type == "checkbox") return kKindCheckbox;
  if (type == "password") return kKindPassword;
  if (type == "email") return kKindEmail;
  if (type == "tel") return kKindTel;
  if (type == "hidden") return kNotCollected;
  return kKindOtherInput;
}

}  // namespace

void PageElementTable::Collect(const CData& data, std::shared_ptr<HtmlDocument> document) {
  Document = std::move(document);
  // A null document returns before the counts, positions or PageText are touched.
  if (!Document) return;

  struct Collected {
    FormControl* control;
    int8_t kind;
    int form, number;
  };
  std::vector<Collected> collected;
  // Both arrays are indexed by kind value. The empty slot at index 6 has no count or limit, so
  // only MaxElements holds that kind back. Text boxes are limited to two fewer than data.MaxTexts.
  int* counts[] = {&RadioCount,    &TextCount, &CheckboxCount, &SelectCount, &TextAreaCount,
                   &PasswordCount, nullptr,    &EmailCount,    &TelCount};
  const int limits[] = {data.MaxRadios,
                        data.MaxTexts - 2,
                        data.MaxCheckboxes,
                        data.MaxSelects,
                        data.MaxTextAreas,
                        data.MaxPasswords,
                        0,
                        data.MaxEmails,
                        data.MaxTels};

  // 1. Walk every form's controls in form order, then the controls no form
  // owns as one more group.
  auto walk = [&](HtmlForm* form, int form_number) {
    if (!form) return;
    const int length = form->Length();
    for (int j = 0; j < length; ++j) {
      FormControl* control = form->Item(j);
      if (!control) continue;
      int8_t kind = kKindOtherInput;
      switch (control->Tag()) {
        case ControlTag::kSelect:
          kind = kKindSelect;
          break;
        case ControlTag::kTextArea:
          kind = kKindTextArea;
          break;
        case ControlTag::kInput:
          kind = InputKind(control->Type());
          break;
        case ControlTag::kOther:
          // A non-form tag is skipped outright, without counting towards UncollectedCount.
          continue;
      }
      if (kind == kNotCollected) continue;
      // A control is dropped when the total has reached MaxElements or its kind's count has
      // reached its limit. With MaxRadios 20, the 21st radio is counted as uncollected and the
      // walk goes on, so later controls of other kinds can still be kept.
      const bool full = static_cast<int>(collected.size()) >= data.MaxElements ||
                        (counts[kind] && *counts[kind] >= limits[kind]);
      if (full) {
        ++UncollectedCount;
        continue;
      }
      // `j` is the control's index within its own form and becomes its ElementNumbers entry.
      collected.push_back({control, kind, form_number, j});
      if (counts[kind]) ++*counts[kind];
    }
  };
  const int form_count = Document->FormCount();
  for (int f = 0; f < form_count; ++f) walk(Document->Form(f), f);
  // Controls no form owns are recorded with form number kNoForm.
  walk(Document->UnownedControls(), kNoForm);
  // The fillers take a box's neighbours in the table for its neighbours on
  // the page, so where the model knows every control's place the table
  // follows the page: controls no form owns often stand before a form or
  // between two.
  if (std::all_of(collected.begin(), collected.end(),
                  [](const Collected& c) { return c.control->Place() >= 0; }))
    std::stable_sort(collected.begin(), collected.end(),
                     [](const Collected& a, const Collected& b) {
                       // The sort is stable, so controls with equal places keep their walk order.
                       // Without a place for every control, the walk order stands.
                       return a.control->Place() < b.control->Place();
                     });

  PositionCount = static_cast<int>(collected.size());
  // The kind counts were raised during the walk, so MakeRoom(0, …) fits each kind's arrays to its
  // own count plus the margin, and the position arrays to PositionCount plus the margin.
  MakeRoom(0, PositionCount);

  // 2. Positions, and the attributes of each kind.
  int next[9] = {};
  for (int position = 0; position < PositionCount; ++position) {
    const Collected& c = collected[position];
    // Kind indices are handed out in position order, so after sorting they follow page order too.
    // Other inputs get -1 and fill none of the kind arrays.
    const int i = c.kind == kKindOtherInput ? -1 : next[c.kind]++;
    ElementKinds[position] = c.kind;
    KindIndex[position] = i;
    PositionElements[position] = c.control;
    ElementForms[position] = c.form;
    ElementNumbers[position] = c.number;
    // Only controls with a known place are entered in PlacePositions.
    if (const int place = c.control->Place(); place >= 0) PlacePositions.emplace(place, position);
    FormControl& control = *c.control;
    switch (c.kind) {
      case kKindSelect:
        SelectElements[i] = c.control;
        SelectPositions[i] = position;
        SelectNames[i] = control.Name();
        break;
      case kKindRadio:
        RadioElements[i] = c.control;
        RadioPositions[i] = position;
        RadioValues[i] = control.Value();
        RadioNames[i] = control.Name();
        break;
      case kKindText:
        TextElements[i] = c.control;
        TextPositions[i] = position;
        TextNames[i] = control.Name();
        // Maximum length and size are recorded only for text boxes, a kind that includes date,
        // month and number inputs.
        TextMaxLength[i] = control.MaxLength();
        TextSize[i] = control.Size();
        break;
      case kKindEmail:
        EmailElements[i] = c.control;
        EmailPositions[i] = position;
        EmailNames[i] = control.Name();
        break;
      case kKindTel:
        TelElements[i] = c.control;
        TelPositions[i] = position;
        TelNames[i] = control.Name();
        break;
      case kKindCheckbox:
        CheckboxElements[i] = c.control;
        CheckboxPositions[i] = position;
        CheckboxValues[i] = control.Value();
        CheckboxNames[i] = control.Name();
        break;
      case kKindPassword:
        PasswordElements[i] = c.control;
        PasswordPositions[i] = position;
        PasswordNames[i] = control.Name();
        break;
      case kKindTextArea:
        TextAreaElements[i] = c.control;
        TextAreaPositions[i] = position;
        TextAreaNames[i] = control.Name();
        break;
      default:
        break;
    }
  }

  // 3. Page text, with the place marks that tie its tags to the controls.
  PageText = Document->BodyInnerHtmlWithPlaces();
}

}  // namespace kakikomi
