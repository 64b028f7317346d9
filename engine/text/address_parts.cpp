#include "engine/text/address_parts.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/core/label_extraction.h"
#include "engine/signals/label_sources.h"
#include "engine/signals/statement_filler.h"
#include "engine/text/address_fields.h"
#include "engine/text/box_row.h"
#include "engine/text/boxes_ahead.h"
#include "engine/text/field_codes.h"
#include "engine/text/label_text.h"
#include "engine/text/text_field_classifier.h"

namespace kakikomi {
namespace {

constexpr int kPieceCount = kPieceBuilding + 1;
// Boxes after the first one an address may still spread over: city, town,
// block and building after a prefecture box.
constexpr int kMostFollowingBoxes = 4;

bool Holds(const std::string& text, const WordTable& words) {
  return words.FirstContainedIn(text) >= 0;
}

// Position of the first word of `words` in `text`, or -1.
int FirstOf(const std::string& text, const WordTable& words) {
  int first = -1;
  for (size_t i = 0; i < words.size() && i <= words.last; ++i) {
    if (words[i].empty()) continue;
    const int at = Find(text, words[i]);
    if (at >= 0 && (first < 0 || at < first)) first = at;
  }
  return first;
}

int FirstDigit(const std::string& text) {
  for (int at = 0; at < static_cast<int>(text.size()); at += CharLengthAt(text, at))
    if (DigitAt(text, at)) return at;
  return -1;
}

std::string WithoutFalseWords(std::string text, const CData& data) {
  const WordTable& words = data.AddressPartFalseWords;
  for (size_t i = 0; i < words.size() && i <= words.last; ++i)
    text = ReplaceAll(text, words[i], "");
  return text;
}

// The parts an example of the value shows: where it begins and ends.
void ReadExample(std::string example, const CData& data, AddressPartWords& words) {
  // The example runs to the closing bracket around it.
  for (const std::string& close : {std::string(")"), Sjis("）")}) {
    const int at = Find(example, close);
    if (at >= 0) example = example.substr(0, at);
  }
  for (const std::string& mark : {std::string(":"), Sjis("："), std::string(" ")})
    while (example.compare(0, mark.size(), mark) == 0) example = example.substr(mark.size());
  example = WithoutFalseWords(example, data);
  if (example.empty()) return;

  const int digit = FirstDigit(example);
  const int city = FirstOf(example, data.CityLabelWords);
  const int building = FirstOf(example, data.BuildingPartWords);
  const int length = static_cast<int>(example.size());
  const int before_digits = digit < 0 ? length : digit;
  if (FirstOf(example, data.PrefectureNames) == 0)
    words.start = kPiecePrefecture;
  else if (city >= 0 && city < before_digits)
    words.start = kPieceCity;
  else if (digit == 0)
    words.start = kPieceBlock;
  else if (building >= 0 && building < before_digits)
    words.start = kPieceBuilding;
  else if (digit > 0)
    words.start = kPieceTown;

  if (building >= 0)
    words.end = kPieceBuilding;
  else if (digit >= 0)
    words.end = kPieceBlock;
  else if (city >= 0 && Holds(Right(example, 2), data.CityLabelWords))
    words.end = kPieceCity;
  else if (city >= 0)
    words.end = kPieceTown;
  else if (words.start == kPiecePrefecture)
    words.end = kPiecePrefecture;
}

// The first part a text names, by the label words of each part.
int FirstPartNamed(const std::string& text, const CData& d) {
  if (Holds(text, d.PrefectureLabelWords)) return kPiecePrefecture;
  if (Holds(text, d.CityPartWords) || Holds(text, d.CityLabelWords)) return kPieceCity;
  if (Holds(text, d.TownPartWords) || Holds(text, d.TownLabelWords)) return kPieceTown;
  if (Holds(text, d.BlockPartWords)) return kPieceBlock;
  if (Holds(text, d.BuildingPartWords)) return kPieceBuilding;
  return kPieceNone;
}

bool AsksReading(const std::string& text, const CData& d) {
  return Holds(text, d.KatakanaLabelWords) || Holds(text, d.HiraganaLabelWords);
}

// The segment of `text` that labels the box after it (the last) or before
// it (the first); empty when the text holds none.
std::string LabelSegment(const std::string& text, bool last, const CData& data) {
  std::vector<std::string> segments = LabelSegments(text);
  if (last) std::reverse(segments.begin(), segments.end());
  for (const std::string& segment : segments)
    if (IsLabelLike(segment, data)) return segment;
  return {};
}

// What a name says: its words for each part, as attribute words or as the
// label words a Japanese name is written in.
int FirstPartOfName(const std::string& name, const CData& d) {
  if (Holds(name, d.PrefecturePartAttrWords) || Holds(name, d.PrefectureAttrWords))
    return kPiecePrefecture;
  if (Holds(name, d.CityPartAttrWords)) return kPieceCity;
  if (Holds(name, d.TownPartAttrWords)) return kPieceTown;
  if (Holds(name, d.BlockPartAttrWords)) return kPieceBlock;
  if (Holds(name, d.BuildingPartAttrWords)) return kPieceBuilding;
  return FirstPartNamed(WithoutFalseWords(name, d), d);
}

bool Known(const AddressPartWords& w) { return w.start != kPieceNone; }

// One box of the run with everything the page says about it.
struct PartBox {
  int index;
  AddressPartWords before;  // from the page text before it
  AddressPartWords after;   // from the page text after it
  AddressPartWords name;
};

// The start of each box in one reading of the page, or nothing when that
// reading does not give parts in order: labels before the boxes or after
// them, or the names alone. The first box begins at the city unless its
// words name the prefecture (a prefecture box still open).
std::optional<std::vector<int>> Starts(const std::vector<PartBox>& run, bool labels_after,
                                       bool use_text, bool prefecture_open) {
  const int count = static_cast<int>(run.size());
  std::vector<AddressPartWords> says(count);
  for (int k = 0; k < count; ++k) {
    if (use_text) says[k] = labels_after ? run[k].after : run[k].before;
    if (!Known(says[k])) says[k].start = run[k].name.start;
  }

  std::vector<int> starts(count, kPieceNone);
  starts[0] = Known(says[0]) ? says[0].start : kPieceCity;
  if (starts[0] > kPieceCity || (starts[0] == kPiecePrefecture && !prefecture_open))
    return std::nullopt;
  for (int k = 1; k < count; ++k) {
    starts[k] = says[k].start;
    // An example that ends a box tells where the next one begins.
    if (starts[k] == kPieceNone && says[k - 1].end != kPieceNone) starts[k] = says[k - 1].end + 1;
  }

  // Known starts must rise; the boxes between them take the parts just
  // before the next known one, and trailing boxes one part each, except that
  // a second and last box after the city takes the block number on.
  int previous = starts[0];
  for (int k = 1; k < count; ++k) {
    if (starts[k] != kPieceNone) {
      if (starts[k] <= previous || starts[k] >= kPieceCount) return std::nullopt;
      previous = starts[k];
      continue;
    }
    int next = k + 1;
    while (next < count && starts[next] == kPieceNone) ++next;
    int start;
    if (next < count) {
      start = std::max(previous + 1, starts[next] - (next - k));
    } else if (count == 2 && (previous == kPieceCity || previous == kPieceTown)) {
      start = kPieceBlock;
    } else {
      start = previous + 1;
    }
    if (start >= kPieceCount || (next < count && start >= starts[next])) return std::nullopt;
    starts[k] = previous = start;
  }
  return starts;
}

std::string PartValue(int part, const CData& data) {
  switch (part) {
    case kPiecePrefecture:
      return data.ToDouHuKenName;
    case kPieceCity:
      return data.ShiKuGun;
    case kPieceTown:
      return data.ChouSon;
    case kPieceBlock:
      return data.BanChi;
    default:
      return data.Building;
  }
}

// The parts from `from` up to `to` (excluded), the building behind a
// full-width space when something stands before it.
std::string PartsText(int from, int to, const CData& data) {
  std::string text;
  for (int part = from; part < to; ++part) {
    const std::string value = PartValue(part, data);
    if (value.empty()) continue;
    if (part == kPieceBuilding && !text.empty()) text += Sjis("　");
    text += value;
  }
  return text;
}

// What the box holding `from` to the end leaves in LastFieldCode, so that a
// box after the run may still take a trailing part out of it.
int CodeOfLastBox(int from) {
  if (from >= kPieceBuilding) return kAddressBuilding;
  if (from == kPieceBlock) return kAddressBanchiOn;
  return kAddressTownOn;
}

}  // namespace

AddressPartWords AddressPartsOfLabel(const std::string& text, const CData& data) {
  AddressPartWords words;
  words.reading = AsksReading(text, data);
  const int example = FirstOf(text, data.ExampleMarks);
  const std::string label = WithoutFalseWords(example < 0 ? text : text.substr(0, example), data);
  words.start = FirstPartNamed(label, data);
  words.rest = Holds(label, data.AddressRestWords);
  if (example >= 0) {
    AddressPartWords shown;
    for (size_t i = 0; i < data.ExampleMarks.size() && i <= data.ExampleMarks.last; ++i) {
      const int at = Find(text, data.ExampleMarks[i]);
      if (at == example) {
        ReadExample(text.substr(at + data.ExampleMarks[i].size()), data, shown);
        break;
      }
    }
    if (words.start == kPieceNone) words.start = shown.start;
    words.end = shown.end;
  }
  return words;
}

AddressPartWords AddressPartsOfName(const std::string& name, const CData& data) {
  AddressPartWords words;
  words.reading = Holds(name, data.KanaAttrWords) || AsksReading(name, data);
  words.start = FirstPartOfName(name, data);
  words.rest = Holds(name, data.AddressSeriesAttrWords) || Holds(name, data.AddressAttrWords) ||
               Holds(name, data.AddressRestWords);
  return words;
}

int AddressKindOfUnclassified(const std::string& label, const PageElementTable& table,
                              const CData& data) {
  if (table.AddressDone[0]) return kTextUnclassified;
  if (table.PassNumber == 0)
    return Holds(WithoutFalseWords(label, data), data.CityPartWords) && !AsksReading(label, data)
               ? kTextAddressFromCity
               : kTextUnclassified;
  const AddressPartWords words = AddressPartsOfName(label, data);
  return !words.reading && (words.rest || words.start >= kPieceCity) ? kTextAddress
                                                                     : kTextUnclassified;
}

// Whether the page labels the box, in its own <label>, aria or title, for
// an item that is no part of an address: the address stops before it.
bool StatedForAnotherItem(const PageElementTable& table, int box_index, const CData& data) {
  const FormControl* control = BoxControl(table, kBoxText, box_index);
  if (!control) return false;
  for (const StatedLabel& label : StatedLabels(control->Statements())) {
    const AddressPartWords parts = AddressPartsOfLabel(label.text, data);
    if (!Known(parts) && !parts.rest && NamesKnownItem(label.text, data)) return true;
  }
  return false;
}

bool PrefectureListBefore(int position, const PageElementTable& table, const CData& data) {
  if (position <= 0 || position >= table.PositionCount) return false;
  if (table.ElementKinds[position - 1] != kKindSelect) return false;
  // A prefecture list nothing could be picked from still asked for it.
  if (table.LastFieldCode == kFieldPrefecture && table.ToDouHuKenDone != 1) return true;
  const int select = table.KindIndex[position - 1];
  if (select < 0 || select >= table.SelectCount) return false;
  return AddressPartsOfName(AttributeText(table.SelectNames[select]), data).start ==
         kPiecePrefecture;
}

bool SplitAddressOverBoxes(int index, PageElementTable& table, const CData& data) {
  const int position = BoxPosition(table, kBoxText, index);
  if (position < 0) return false;
  const BoxesAhead ahead = TextBoxesAhead(table, index, kMostFollowingBoxes);
  if (ahead.boxes.empty()) return false;

  // The texts around the boxes: texts[k] stands before box k, the last one
  // after the last box.
  std::vector<std::string> texts = {table.ControlLabels[0]};
  for (const BoxAhead& box : ahead.boxes) texts.push_back(box.before);
  texts.push_back(ahead.after);

  auto box_at = [&](int k, int box_index) {
    PartBox box{box_index, {}, {}, {}};
    box.before = AddressPartsOfLabel(LabelSegment(texts[k], true, data), data);
    box.after = AddressPartsOfLabel(LabelSegment(texts[k + 1], false, data), data);
    box.name = AddressPartsOfName(AttributeText(table.TextNames[box_index]), data);
    return box;
  };
  std::vector<PartBox> run = {box_at(0, index)};
  const std::string stem = NameSeriesStem(AttributeText(table.TextNames[index]));
  auto bare = [&](int k, const PartBox& box) {
    return LabelSegment(texts[k], true, data).empty() && !Known(box.name) && !box.name.rest;
  };
  // Right after a prefecture list, a box with no words of its own and one
  // more like it are the rest of the address in two: the city and town, then
  // the block number and building (EC-CUBE's order form).
  const bool bare_after_list = table.LastFieldCode == kFieldPrefecture && position > 0 &&
                               table.ElementKinds[position - 1] == kKindSelect && bare(0, run[0]);
  for (int k = 1; k <= static_cast<int>(ahead.boxes.size()); ++k) {
    PartBox box = box_at(k, ahead.boxes[k - 1].index);
    if (box.before.reading || box.name.reading) break;
    if (StatedForAnotherItem(table, box.index, data)) break;
    if (k == 1 && bare_after_list && bare(k, box)) {
      run.push_back(box);
      continue;
    }
    // A box with a label of its own joins by that label; an unlabelled one
    // by the text after it or by its name.
    const bool labelled = !LabelSegment(texts[k], true, data).empty();
    const bool said_by_label = Known(box.before) || box.before.rest;
    const bool said_otherwise =
        Known(box.after) || Known(box.name) || box.name.rest ||
        (!stem.empty() && NameSeriesStem(AttributeText(table.TextNames[box.index])) == stem);
    if (labelled ? !said_by_label : !said_otherwise) break;
    run.push_back(box);
  }
  if (run.size() < 2) return false;

  const bool prefecture_open = table.ToDouHuKenDone != 1 && !data.ToDouHuKenName.empty() &&
                               !PrefectureListBefore(position, table, data);
  std::optional<std::vector<int>> starts;
  for (const auto& [labels_after, use_text] :
       {std::pair{false, true}, std::pair{true, true}, std::pair{false, false}}) {
    starts = Starts(run, labels_after, use_text, prefecture_open);
    if (starts) break;
  }
  if (!starts) return false;

  // The prefecture goes into the first box unless a control took it already
  // or the box's own words ask for the address from the city on.
  std::vector<int>& s = *starts;
  const std::string first_name = AttributeText(table.TextNames[index]);
  const bool city_first = Holds(LabelSegment(texts[0], true, data), data.CityPartWords) ||
                          Holds(first_name, data.CityPartWords) ||
                          Holds(first_name, data.CityPartAttrWords);
  if (prefecture_open && !city_first) s[0] = kPiecePrefecture;
  const int count = static_cast<int>(run.size());
  for (int k = 0; k < count; ++k) {
    const int to = k + 1 < count ? s[k + 1] : kPieceCount;
    table.TextValue[run[k].index] = PartsText(s[k], to, data);
  }
  table.AddressDone.fill(1);
  if (prefecture_open) table.ToDouHuKenDone = 1;
  table.LastFieldCode = CodeOfLastBox(s[count - 1]);
  table.MatchCursor[kCursorText] += count - 1;
  table.SkipCount = static_cast<int8_t>(count - 1);
  return true;
}

}  // namespace kakikomi
