#include "engine/text/address_fields.h"

#include "engine/base/sjis_text.h"
#include "engine/text/address_parts.h"
#include "engine/text/asked_formats.h"
#include "engine/text/box_row.h"
#include "engine/text/boxes_ahead.h"
#include "engine/text/field_codes.h"
#include "engine/text/label_text.h"
#include "engine/text/split_boxes.h"

namespace kakikomi {
namespace {

// Codes of the address family that no box is given but whose ranges decide
// what a following box may take.
constexpr int kAddressWholeLast = 2149;
constexpr int kAddressRestFirst = 2152, kAddressRestLast = 2159;

// A postal-code pair is two boxes joined by a short hyphen text; a wide box
// right after the code with nothing between is another item.
constexpr int kShortJoinBytes = 5;
constexpr int kWideBoxSize = 25;
// A box of at most this many characters has no room for the hyphen.
constexpr int kZipDigits = 7;
// The widest postal code box, 123-4567: too short for any address.
constexpr int kZipWidth = 8;

bool AnyWordIn(const WordTable& table, const std::string& text) {
  return table.FirstContainedIn(text) >= 0;
}

// Words of a label that asks for a job title, which a "post" name attribute
// can be mistaken for.
bool AsksForJobTitle(const std::string& before) {
  return EndsNear(before, Sjis("役職")) || StartsNear(before, Sjis("職名"));
}

bool StartsWithHyphen(const std::string& text, const CData& data) {
  for (size_t i = 0; i <= data.HyphenChars.last && i < data.HyphenChars.size(); ++i)
    if (StartsNear(text, data.HyphenChars[i])) return true;
  return false;
}

// The address pieces the boxes are filled from.
struct AddressPieces {
  std::string zip, pref, city, town, block, bldg;
  // The building behind its full-width space; nothing at all without a
  // building, so an address never ends in a stray space.
  std::string building_tail;
};

// The page text holds 東京 where the profile says 東京都 (label extraction
// shortens it), so a prefecture is looked for in a tag in that form.
std::string PrefectureAsPageHoldsIt(const std::string& pref) {
  return ReplaceAll(pref, Sjis("東京都"), Sjis("東京"));
}

// The parts the text boxes right after this one are labelled for: a postal
// code or prefecture box of its own further down (a form that asks the
// address first) takes that part itself.
struct PartsAskedLater {
  bool prefecture = false, zip = false, city = false;
};

// Whether a label asks for the city alone (市区町村), not the address from
// the city on (市区町村・番地).
bool AsksCityAlone(const std::string& label, const CData& data) {
  return data.CityPartWords.FirstContainedIn(label) >= 0 &&
         data.TownAreaWords.FirstContainedIn(label) < 0 &&
         data.BlockPartWords.FirstContainedIn(label) < 0 &&
         data.BuildingLabelWords.FirstContainedIn(label) < 0;
}
PartsAskedLater AskedLater(int textarea, int index, const PageElementTable& table,
                           const CData& data) {
  constexpr int kBoxesLookedAt = 4;
  PartsAskedLater asked;
  if (textarea) return asked;
  for (const BoxAhead& box : TextBoxesAhead(table, index, kBoxesLookedAt).boxes) {
    const std::string label = LastSegment(box.before);
    asked.prefecture |= data.PrefectureLabelWords.FirstContainedIn(label) >= 0;
    asked.zip |= data.ZipLabelWords.FirstContainedIn(label) >= 0;
    asked.city |= AsksCityAlone(label, data);
  }
  return asked;
}

// The first address box: everything not filled yet. Returns the value.
std::string FillFirstBox(int textarea, int part, std::string label, int index,
                         PageElementTable& table, const CData& data, const AddressPieces& p) {
  std::string value = p.city + p.town + p.block + p.building_tail;
  table.AddressDone.fill(1);
  const int position = textarea ? -1 : BoxPosition(table, kBoxText, index);
  const bool prefecture_open =
      table.ToDouHuKenDone != 1 && !PrefectureListBefore(position, table, data);
  // The boxes ahead are read only where a part might still go in here.
  const PartsAskedLater later =
      prefecture_open || part == 0 ? AskedLater(textarea, index, table, data) : PartsAskedLater{};
  // A form in the western order asks the city after the street (住所, then
  // 市区町村): this box starts at the town, unless the prefecture goes in.
  if (part == 0 && later.city && !(prefecture_open && !later.prefecture)) {
    value = p.town + p.block + p.building_tail;
    table.CityAskedLater = 1;
  }
  if (prefecture_open && !later.prefecture) {
    value = p.pref + value;
    table.ToDouHuKenDone = 1;
    if (table.ZipDone != 1 && !later.zip) {
      // Nobody writes the code glued to the address: a space parts them.
      value = p.zip + Sjis("　") + value;
      table.ZipDone = 1;
    }
  }
  if (table.ControlLabels[0].empty()) label = FirstSegment(table.ControlLabels[1]);

  if (part == 1) {
    table.LastFieldCode = IsBanchiText(label, data)                   ? kAddressFromCityBanchi
                          : IsTownText(label, data, table.PassNumber) ? kAddressFromCityTown
                                                                      : kAddressFromCity;
    return value;
  }
  table.LastFieldCode = kAddressWhole;
  // A text box right before the prefecture list that holds the user's
  // prefecture is the postal code box.
  if (part == 0 && textarea == 0 && !p.pref.empty()) {
    if (position >= 0 && position + 1 < table.PositionSlots() &&
        table.ElementKinds[position + 1] == kKindSelect &&
        Contains(table.ControlTags[1], PrefectureAsPageHoldsIt(p.pref))) {
      value = TextMaxLength(table, index) > kZipDigits ? data.ZipUpper + "-" + data.ZipLower
                                                       : data.ZipUpper + data.ZipLower;
      table.ZipDone = 1;
      table.LastFieldCode = kFieldZip;
    }
  }
  return value;
}

// A following address box: moves the trailing parts the label asks for out
// of the previous box. Returns the value, empty when nothing moved.
std::string FillFollowingBox(int textarea, std::string label, int index, PageElementTable& table,
                             const CData& data, const AddressPieces& p) {
  const std::string next = FirstSegment(table.ControlLabels[1]);
  const int position = textarea ? (index >= 0 && index < table.Slots(kCursorTextArea)
                                       ? table.TextAreaPositions[index]
                                       : -1)
                                : BoxPosition(table, kBoxText, index);
  if (table.ControlLabels[0].empty()) {
    label = next;
  } else if (next.size() > 1 && position > 0 && table.PassNumber == 0 &&
             Contains(label, Sjis("市区")) && table.ElementKinds[position - 1] == kKindText) {
    // The previous box already holds the city, so this box's own label
    // stands after it.
    const int previous = table.KindIndex[position - 1];
    if (previous >= 0 && previous < table.Slots(kCursorText) &&
        Contains(table.TextValue[previous], p.city))
      table.CityInPrevious = 1;
  }
  if (table.CityInPrevious) label = next;
  // A box that asks for the city alone has nothing to take from the box
  // before, which holds the city already: 町村 in 市区町村 is no town.
  if (AsksCityAlone(LastSegment(label), data)) return {};

  std::string value;
  // Moves `moved` out of the previous box; this box records `recorded`.
  auto take = [&](const std::string& moved, const std::string& recorded, int code) {
    if (!RemoveFromPrevious(moved, textarea, index, table)) return false;
    value = recorded;
    table.LastFieldCode = code;
    return true;
  };
  const std::string town_on = p.town + p.block + p.building_tail;
  const std::string block_on = p.block + p.building_tail;
  const std::string& building = p.building_tail;
  const int pass = table.PassNumber;
  const bool banchi = IsBanchiText(label, data);
  const bool building_label = IsBuildingText(label, data, pass);
  const bool rest = IsAddressRestText(label, data);

  const int code = table.LastFieldCode;
  if (code == kAddressFromCity) {
    take(town_on, town_on, kAddressTownOn);
  } else if (code == kAddressFromCityBanchi) {
    take(building, p.bldg, kAddressBuilding);
  } else if (code == kAddressFromCityTown) {
    if (building_label && !banchi)
      take(building, p.bldg, kAddressBuilding);
    else if (IsTownAreaText(label, data))
      take(town_on, town_on, kAddressTownOn);
    else
      take(block_on, block_on, kAddressTownOn);
  } else if (code == kFieldAddressPartsFirst ||
             (code >= kAddressWhole && code <= kAddressWholeLast)) {
    if (IsTownText(label, data, pass))
      take(town_on, town_on, kAddressTownOnTown);
    else if (banchi)
      take(block_on, block_on, kAddressTownOn);
    else if (building_label || rest)
      take(building, p.bldg, kAddressBuilding);
  } else if (code == kAddressTownOn || code == kAddressTownOnTown) {
    const bool moved = (banchi && take(block_on, block_on, kAddressBanchiOn)) ||
                       (building_label && take(building, p.bldg, kAddressBuilding));
    if (!moved && rest) take(building, p.bldg, kAddressBuilding);
  } else if (code >= kAddressRestFirst && code <= kAddressRestLast) {
    if (rest) take(building, p.bldg, kAddressBuilding);
  } else if (code == kAddressBanchiOn) {
    if (building_label) take(building, p.bldg, kAddressBuilding);
  }
  return value;
}

}  // namespace

bool FillZip(int mode, int index, PageElementTable& table, const CData& data) {
  if (BoxPosition(table, mode, index) < 0) return false;
  const std::string& between = table.ControlLabels[1];
  bool pair = false;
  if (BoxRow(table, mode, index, 1)) {
    if (table.PassNumber == 0 && between.empty())
      pair = !(mode == kBoxText && table.TextSize[index + 1] > kWideBoxSize);
    if (static_cast<int>(between.size()) < kShortJoinBytes && StartsWithHyphen(between, data))
      pair = true;
  }
  // The boxes' sizes and names speak where the marks between them do not.
  const RowSays row = PostalCodeRow(mode, index, table, data);
  if (row != RowSays::kNothing) pair = row == RowSays::kSplit;
  if (table.PassNumber == 1 && AsksForJobTitle(table.ControlLabels[0])) return false;

  if (pair) {
    RecordRow(table, mode, index, {data.ZipUpper, data.ZipLower});
  } else if (mode == kBoxTel) {
    table.TelValue[index] = HyphenatedExampleShown(table, data) ? data.ZipHyphen : data.ZipPlain;
  } else {
    const int hint = HyphensAsked(table, data);
    const bool plain =
        hint == 1 || (hint == 0 && data.ZipNoHyphen) || TextMaxLength(table, index) <= kZipDigits;
    table.TextValue[index] = plain ? data.ZipPlain : data.ZipHyphen;
  }
  return true;
}

bool FillAddress(int textarea, int part, const std::string& label, int index,
                 PageElementTable& table, const CData& data) {
  if (index < 0 || index >= (textarea ? table.Slots(kCursorTextArea) : table.Slots(kCursorText)))
    return false;
  AddressPieces pieces;
  // The postal mark is left out where the page prints it right before the box.
  if (table.ZipDone == 0)
    pieces.zip = (EndsNear(table.ControlLabels[0], Sjis("〒")) ? "" : Sjis("〒")) + data.ZipUpper +
                 "-" + data.ZipLower;
  pieces.pref = data.ToDouHuKenName;
  pieces.city = data.ShiKuGun;
  pieces.town = data.ChouSon;
  pieces.block = data.BanChi;
  pieces.bldg = data.Building;
  if (!pieces.bldg.empty()) pieces.building_tail = Sjis("　") + pieces.bldg;

  // A chain of address boxes never runs on into another form.
  const int position =
      textarea ? table.TextAreaPositions[index] : BoxPosition(table, kBoxText, index);
  const bool continues = IsAddressPartCode(table.LastFieldCode) && position > 0 &&
                         table.ElementForms[position - 1] == table.ElementForms[position];
  // A box too short for an address (a postal code box under a heading that
  // speaks of the address) is not the address box.
  if (!continues && !textarea && TextMaxLength(table, index) <= kZipWidth &&
      !(position + 1 < table.PositionCount && table.ElementKinds[position + 1] == kKindSelect))
    return false;
  // The city a box before left to this one.
  if (table.CityAskedLater && !textarea && (part == 1 || AsksCityAlone(LastSegment(label), data))) {
    table.TextValue[index] = pieces.city;
    table.CityAskedLater = 0;
    table.LastFieldCode = kFieldNone;
    return !pieces.city.empty();
  }
  // The first of a run of address boxes spreads the parts over the run.
  if (!continues && !textarea && SplitAddressOverBoxes(index, table, data)) return true;
  const std::string value = continues
                                ? FillFollowingBox(textarea, label, index, table, data, pieces)
                                : FillFirstBox(textarea, part, label, index, table, data, pieces);
  if (value.empty()) return false;
  (textarea ? table.TextAreaValue[index] : table.TextValue[index]) = value;
  return true;
}

int HyphenHint(const std::string& text, const CData& data) {
  const std::string copy = ReplaceAll(ReplaceAll(text, Sjis("メール"), ""), "e-m", "");
  if (data.NoHyphenWords.FirstContainedIn(copy) >= 0) return 1;
  if (Contains(copy, Sjis("必要"))) return 2;
  return AnyWordIn(data.HyphenChars, copy) ? 2 : 0;
}

bool RemoveFromPrevious(const std::string& value, int textarea, int index,
                        PageElementTable& table) {
  int position = -1;
  if (textarea)
    position =
        index >= 0 && index < table.Slots(kCursorTextArea) ? table.TextAreaPositions[index] : -1;
  else
    position = BoxPosition(table, kBoxText, index);
  if (position <= 0 || position >= table.PositionSlots()) return false;
  // The box before this one closes another form: its address stays whole.
  if (table.ElementForms[position - 1] != table.ElementForms[position]) return false;
  const int previous = table.KindIndex[position - 1];
  std::string* slot = nullptr;
  if (table.ElementKinds[position - 1] == kKindText && previous >= 0 &&
      previous < table.Slots(kCursorText))
    slot = &table.TextValue[previous];
  else if (table.ElementKinds[position - 1] == kKindTextArea && previous >= 0 &&
           previous < table.Slots(kCursorTextArea))
    slot = &table.TextAreaValue[previous];
  if (!slot || value.empty() || !Contains(*slot, value)) return false;
  *slot = ReplaceAll(*slot, value, "");
  return true;
}

bool IsTownText(const std::string& text, const CData& data, int pass) {
  return (pass == 1 && AnyWordIn(data.TownAttrWords, text)) || AnyWordIn(data.TownLabelWords, text);
}
bool IsTownAreaText(const std::string& text, const CData& data) {
  return AnyWordIn(data.TownAreaWords, text);
}
bool IsBanchiText(const std::string& text, const CData& data) {
  return AnyWordIn(data.BanchiLabelWords, text);
}
bool IsBuildingText(const std::string& text, const CData& data, int pass) {
  return (pass == 1 && AnyWordIn(data.BuildingAttrWords, text)) ||
         AnyWordIn(data.BuildingLabelWords, text);
}
bool IsAddressRestText(const std::string& text, const CData& data) {
  return AnyWordIn(data.AddressRestWords, text);
}

}  // namespace kakikomi
