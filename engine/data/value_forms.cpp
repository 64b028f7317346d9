/*
 * Builds, from one profile, the flat list of every form its values can take in a page's box, and
 * looks values and forms up in that list. ProfileValueForms runs the Add groups in a fixed order
 * (names, mail, zip, address, phones, birth, words) through a FormList, which drops empty values
 * and adds a full-width twin of plain ASCII values. That list order is what MatchValueForm falls
 * back on when several forms share one value. Literal text written in UTF-8 here is converted with
 * Sjis or Utf8ToSjis before it is joined to profile values.
 */
#include "engine/data/value_forms.h"

#include <cctype>
#include <string_view>

#include "engine/base/sjis_text.h"
#include "engine/data/birth_date_text.h"
#include "engine/data/kana_forms.h"
#include "engine/data/reg_read.h"

namespace kakikomi {
namespace {

using Member = std::string PrivateData::*;

// A name in one script: its two items and the derived values of each.
struct NameScript {
  // The format name, the two item names recorded in a form, and the CData members read through
  // member pointers.
  const char* format;
  const char* sei_item;
  const char* mei_item;
  Member sei, mei;
};
// Hiragana and katakana share the SeiKana and MeiKana items; only the format and the member read
// tell them apart.
constexpr NameScript kNameScripts[] = {
    {"kanji", "SeiKanji", "MeiKanji", &PrivateData::SeiKanji, &PrivateData::MeiKanji},
    {"hiragana", "SeiKana", "MeiKana", &PrivateData::SeiKana, &PrivateData::MeiKana},
    {"katakana", "SeiKana", "MeiKana", &PrivateData::SeiKatakana, &PrivateData::MeiKatakana},
    {"romaji", "SeiRomaji", "MeiRomaji", &PrivateData::SeiRomaji, &PrivateData::MeiRomaji},
};

// How a whole name is joined: the full-width space the fillers write, a
// half-width one, or nothing.
struct Join {
  const char* suffix;
  const char* utf8;
};
// The empty suffix makes the bare format name the unjoined whole, so kanji gives "kanji-space",
// "kanji-halfspace" and "kanji".
constexpr Join kNameJoins[] = {{"-space", "　"}, {"-halfspace", " "}, {"", ""}};

// Romaji as stored and in the cases pages ask for.
enum class Case { kStored, kUpper, kLower, kCapitalised };
struct RomajiCase {
  const char* suffix;
  Case how;
};
// Only the romaji script gets the case variants; AddNames skips the others.
constexpr RomajiCase kRomajiCases[] = {{"", Case::kStored},
                                       {"-upper", Case::kUpper},
                                       {"-lower", Case::kLower},
                                       {"-capitalised", Case::kCapitalised}};

std::string InCase(std::string text, Case how) {
  bool word_start = true;
  for (char& c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) return text;  // not plain romaji: left as it is
    if (how == Case::kUpper || (how == Case::kCapitalised && word_start))
      c = static_cast<char>(std::toupper(u));
    else if (how == Case::kLower || how == Case::kCapitalised)
      c = static_cast<char>(std::tolower(u));
    // A word starts after a space or hyphen, so kCapitalised turns "yamada taro-jiro" into "Yamada
    // Taro-Jiro".
    word_start = c == ' ' || c == '-';
  }
  return text;
}

// A phone number's three parts.
struct Phone {
  const char* family;
  const char* items[3];
  Member parts[3];
};
constexpr Phone kPhones[] = {
    {"tel", {"Tel1", "Tel2", "Tel3"}, {&PrivateData::Tel1, &PrivateData::Tel2, &PrivateData::Tel3}},
    {"mobile",
     {"Mobile1", "Mobile2", "Mobile3"},
     {&PrivateData::Mobile1, &PrivateData::Mobile2, &PrivateData::Mobile3}},
    {"fax", {"Fax1", "Fax2", "Fax3"}, {&PrivateData::Fax1, &PrivateData::Fax2, &PrivateData::Fax3}},
};

// The birth date's formats, in the order of the settings' choices.
constexpr const char* kDateFormats[kBirthFormatCount] = {
    "slash-padded", "slash", "hyphen-padded", "hyphen", "digits", "kanji", "dot-padded"};

std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
  std::string out;
  // {"03","1234","5678"} joined with "-" gives "03-1234-5678"; empty parts still get their
  // separators.
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? between : "") + parts[i];
  return out;
}

// True only when every byte is printable ASCII (0x20 to 0x7E) and at least one is a letter or
// digit: "03" passes, "-" alone does not.
bool AllAsciiWithAlnum(const std::string& text) {
  bool alnum = false;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F) return false;
    alnum = alnum || std::isalnum(u);
  }
  return alnum;
}

// Printable ASCII in its full-width form, as pages that want full-width
// digits and letters take it.
std::string FullWidth(const std::string& ascii) {
  std::string utf8;
  for (char c : ascii) {
    const auto u = static_cast<unsigned char>(c);
    // Space maps to U+3000 and the rest shift into U+FF01 to U+FF5E: '!' gives U+FF01, 'A' (0x41)
    // gives U+FF21.
    const char32_t wide = u == ' ' ? U'\u3000' : char32_t{0xFF01} + (u - 0x21);
    // Every result lies from U+3000 up, so the three-byte UTF-8 form always fits it.
    utf8 += static_cast<char>(0xE0 | (wide >> 12));
    utf8 += static_cast<char>(0x80 | ((wide >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (wide & 0x3F));
  }
  return Utf8ToSjis(utf8);
}

class FormList {
 public:
  explicit FormList(std::vector<ValueForm>* out) : out_(out) {}

  // Adds the form unless its value is empty; values of plain letters and
  // digits come in full width too.
  void Add(const char* family, std::string item, std::string format, std::string value) {
    if (value.empty()) return;
    const bool wide = AllAsciiWithAlnum(value);
    // Converted before `value` is moved into the list below.
    std::string wide_value = wide ? FullWidth(value) : std::string();
    out_->push_back({{item, format}, family, std::move(value)});
    // The twin keeps the same item and family, with "-fullwidth" added to the format.
    if (wide) out_->push_back({{std::move(item), format + "-fullwidth"}, family, wide_value});
  }

 private:
  std::vector<ValueForm>* out_;
};

std::string Word(const WordTable& table, int index) {
  // An index outside the table, such as -1 for no choice, gives an empty word, which Add then
  // drops.
  if (index < 0 || index > table.last || static_cast<size_t>(index) >= table.size()) return {};
  return table[index];
}

void AddNames(const CData& d, FormList& list) {
  for (const NameScript& s : kNameScripts) {
    const bool romaji = std::string_view(s.format) == "romaji";
    for (const RomajiCase& c : kRomajiCases) {
      if (!romaji && c.how != Case::kStored) continue;
      const std::string format = std::string(s.format) + c.suffix;
      const std::string sei = InCase(d.*s.sei, c.how), mei = InCase(d.*s.mei, c.how);
      list.Add("name", s.sei_item, format, sei);
      list.Add("name", s.mei_item, format, mei);
      // Whole-name forms need both parts; each part alone was still added above.
      if (sei.empty() || mei.empty()) continue;
      // The whole name's item joins both items, for example "SeiKanji+MeiKanji".
      const std::string both = std::string(s.sei_item) + "+" + s.mei_item;
      for (const Join& j : kNameJoins)
        list.Add("name", both, format + j.suffix, sei + Sjis(j.utf8) + mei);
      // Romaji names are often asked given name first.
      if (romaji)
        list.Add("name", std::string(s.mei_item) + "+" + s.sei_item, format + "-givenfirst",
                 mei + " " + sei);
    }
  }
  list.Add("nickname", "NickName", "text", d.NickName);
}

void AddMail(const CData& d, FormList& list) {
  // The address form is added only when both account and domain are set.
  if (!d.MailAccount.empty() && !d.MailDomain.empty())
    list.Add("mail", "MailAccount+MailDomain", "address", d.MailAddress);
  list.Add("mail", "MailAccount", "text", d.MailAccount);
  list.Add("mail", "MailDomain", "text", d.MailDomain);
  if (!d.MobileMailAccount.empty() && !d.MobileMailDomain.empty())
    list.Add("mobile-mail", "MobileMailAccount+MobileMailDomain", "address", d.MobileMailAddress);
  list.Add("mobile-mail", "MobileMailAccount", "text", d.MobileMailAccount);
  list.Add("mobile-mail", "MobileMailDomain", "text", d.MobileMailDomain);
}

void AddZip(const CData& d, FormList& list) {
  // Joined zip forms need both halves.
  if (!d.ZipUpper.empty() && !d.ZipLower.empty()) {
    list.Add("zip", "ZipUpper+ZipLower", "plain", d.ZipPlain);
    list.Add("zip", "ZipUpper+ZipLower", "hyphen", d.ZipHyphen);
  }
  list.Add("zip", "ZipUpper", "text", d.ZipUpper);
  list.Add("zip", "ZipLower", "text", d.ZipLower);
}

// Calls `add(items, value, first, last)` for every run of neighbouring
// parts that are all non-empty: the items joined with "+", the values
// joined without a space.
template <size_t N, typename Add>
void ForEachRun(const char* const (&items)[N], const std::string (&parts)[N], Add add) {
  for (size_t first = 0; first < N; ++first) {
    std::string item, value;
    // A run stops at the first empty part: for parts A, B, empty, D, E the runs are A, A+B, B, D,
    // D+E and E.
    for (size_t last = first; last < N && !parts[last].empty(); ++last) {
      item += (last > first ? "+" : "") + std::string(items[last]);
      value += parts[last];
      add(item, value, first, last);
    }
  }
}

// Every run of neighbouring address parts, as pages split the address over
// one to five boxes; a run that ends with the building has it after a
// full-width space too, as the whole address is written.
void AddAddress(const CData& d, FormList& list) {
  const char* const items[] = {"ToDouHuKen", "ShiKuGun", "ChouSon", "BanChi", "Building"};
  const std::string parts[] = {d.ToDouHuKenName, d.ShiKuGun, d.ChouSon, d.BanChi, d.Building};
  ForEachRun(items, parts,
             [&](const std::string& item, const std::string& value, size_t first, size_t last) {
               // A single part is "text"; a run of several is "joined".
               list.Add("address", item, first == last ? "text" : "joined", value);
               if (last == std::size(parts) - 1 && first < last) {
                 // The run's value minus the building: ChouSon+BanChi+Building "X1-2Bldg" becomes
                 // "X1-2", a full-width space, then "Bldg".
                 const std::string before = value.substr(0, value.size() - parts[last].size());
                 list.Add("address", item, "space", before + Sjis("　") + parts[last]);
               }
             });
  list.Add("address", "ToDouHuKen", "short", Word(d.PrefectureNames, d.ToDouHuKenIndex));
  // The address read, where the postal code table knows it.
  const char* const read_items[] = {"ToDouHuKen", "ShiKuGun", "ChouSon"};
  // The readings are stored in katakana; hiragana is derived from them.
  const std::string readings[] = {d.ToDouHuKenKana, d.ShiKuGunKana, d.ChouSonKana};
  ForEachRun(read_items, readings,
             [&](const std::string& item, const std::string& value, size_t, size_t) {
               list.Add("address", item, "reading-katakana", value);
               list.Add("address", item, "reading-hiragana", HiraganaOf(value));
             });
}

void AddPhones(const CData& d, FormList& list) {
  for (const Phone& p : kPhones) {
    const std::string a = d.*p.parts[0], b = d.*p.parts[1], c = d.*p.parts[2];
    for (int i = 0; i < 3; ++i) list.Add(p.family, p.items[i], "text", d.*p.parts[i]);
    // Each part was added alone above; the joined forms need all three.
    if (a.empty() || b.empty() || c.empty()) continue;
    const std::string whole = Joined({p.items[0], p.items[1], p.items[2]}, "+");
    const std::string rest = Joined({p.items[1], p.items[2]}, "+");
    // With "03", "1234" and "5678": plain "0312345678", hyphen "03-1234-5678", then without the
    // first part "12345678" and "1234-5678".
    list.Add(p.family, whole, "plain", a + b + c);
    list.Add(p.family, whole, "hyphen", Joined({a, b, c}, "-"));
    list.Add(p.family, rest, "plain", b + c);
    list.Add(p.family, rest, "hyphen", b + "-" + c);
  }
}

// Decides by the number, so 3 with "3" gives "03" while 12 stays "12".
std::string TwoDigits(int n, const std::string& text) { return n < 10 ? "0" + text : text; }

void AddBirth(const CData& d, FormList& list) {
  // Without a month or day no birth form is added at all, not even the year.
  if (d.Month < 1 || d.Day < 1) return;  // no birth date stored
  list.Add("birth", "BirthYear", "western", d.YearHankaku);
  list.Add("birth", "BirthYear", "era-year", d.EraYearHankaku);
  list.Add("birth", "BirthYear", "era", Word(d.EraNames, d.Era) + d.EraYearHankaku);
  list.Add("birth", "BirthMonth", "number", d.MonthHankaku);
  list.Add("birth", "BirthMonth", "two-digit", TwoDigits(d.Month, d.MonthHankaku));
  list.Add("birth", "BirthDay", "number", d.DayHankaku);
  list.Add("birth", "BirthDay", "two-digit", TwoDigits(d.Day, d.DayHankaku));
  const std::string date = "BirthYear+BirthMonth+BirthDay";
  // Format index f names the date by kDateFormats[f] and writes it with BirthDateText(f, d), so
  // both lists share one order.
  for (int f = 0; f < kBirthFormatCount; ++f)
    list.Add("birth", date, kDateFormats[f], BirthDateText(f, d));
  list.Add("age", date, "age", d.AgeHankaku);
  list.Add("zodiac", "BirthMonth+BirthDay", "zodiac", Word(d.ZodiacKanjiNames, d.SeizaIndex));
  list.Add("zodiac", "BirthMonth+BirthDay", "zodiac-kana", Word(d.ZodiacKanaNames, d.SeizaIndex));
}

// Answers to choices that some pages ask in a box.
void AddWords(const CData& d, FormList& list) {
  list.Add("sex", "Sex", "word", Word(d.SexNames, d.SexIndex));
  list.Add("blood", "BloodType", "text", Word(d.BloodTypeNames, d.BloodTypeIndex));
  // Index 0 takes the married words, 1 the unmarried words; any other index adds nothing.
  const WordTable& marriage = d.MarriageIndex == 0 ? d.MarriedWords : d.UnmarriedWords;
  if (d.MarriageIndex == 0 || d.MarriageIndex == 1)
    list.Add("marriage", "Marriage", "word", Word(marriage, 0));
  list.Add("job", "Job", "word", Word(d.JobNames, d.JobIndex));
  list.Add("job", "Industry", "word", Word(d.IndustryNames, d.IndustryIndex));
  list.Add("job", "JobType", "word", Word(d.JobTypeNames, d.JobTypeIndex));
  list.Add("login", "LoginId", "text", d.LoginId);
}

// The text without the spaces around it, half or full width.
std::string Trimmed(const std::string& text) {
  const std::string wide_space = Sjis("　");
  size_t begin = std::string::npos, end = 0;
  for (size_t at = 0; at < text.size();) {
    // Steps one character at a time, so the full-width space is compared only where a character
    // starts.
    const size_t length = static_cast<size_t>(CharLengthAt(text, at));
    const bool space =
        text[at] == ' ' || text[at] == '\t' || text.compare(at, length, wide_space) == 0;
    if (!space) {
      if (begin == std::string::npos) begin = at;
      end = at + length;
    }
    at += length;
  }
  // Spaces inside are kept; only those before the first and after the last other character go.
  return begin == std::string::npos ? std::string() : text.substr(begin, end - begin);
}

}  // namespace

// The order of these calls is the list order that breaks ties in MatchValueForm.
std::vector<ValueForm> ProfileValueForms(const CData& data) {
  std::vector<ValueForm> forms;
  FormList list(&forms);
  AddNames(data, list);
  AddMail(data, list);
  AddZip(data, list);
  AddAddress(data, list);
  AddPhones(data, list);
  AddBirth(data, list);
  AddWords(data, list);
  return forms;
}

std::string ValueOfForm(const std::vector<ValueForm>& forms, const ItemForm& form) {
  for (const ValueForm& f : forms)
    if (f.form == form) return f.value;
  return {};
}

const ValueForm* MatchValueForm(const std::vector<ValueForm>& forms, const std::string& text,
                                const std::string& family_before) {
  const std::string value = Trimmed(text);
  // Text that is empty or only spaces matches nothing.
  if (value.empty()) return nullptr;
  const ValueForm* first = nullptr;
  for (const ValueForm& f : forms) {
    if (f.value != value) continue;
    // A form of the box before's family wins at once; otherwise the first in list order does, so a
    // value equal to both Tel1 and Fax1 goes to fax only when the box before was fax's.
    if (!family_before.empty() && family_before == f.family) return &f;
    if (!first) first = &f;
  }
  return first;
}

}  // namespace kakikomi
