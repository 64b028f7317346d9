/*
 * Converts CP932 text between kana forms. It walks the text a character at a time and replaces
 * each character found in lookup maps. Pair builds those maps from parallel UTF-8 rows, and
 * TheMaps builds all of them once, on first use. WideKatakana also looks one character ahead, to
 * merge a half-width kana and a following voiced or semi-voiced mark into one full-width kana.
 */
#include "engine/data/kana_forms.h"

#include <map>
#include <utility>

#include "engine/base/sjis_text.h"

namespace kakikomi {
namespace {

// Parallel rows, character for character.
constexpr std::string_view kHalfWidth =
    "｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
constexpr std::string_view kFullWidth =
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマ"
    "ミ"
    "ムメモヤユヨラリルレロワン゛゜";
constexpr std::string_view kVoicedBase = "ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎｳ";
constexpr std::string_view kVoiced = "ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ";
constexpr std::string_view kSemiVoicedBase = "ﾊﾋﾌﾍﾎ";
constexpr std::string_view kSemiVoiced = "パピプペポ";
constexpr std::string_view kAscii =
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
constexpr std::string_view kWideAscii =
    "　！＂＃＄％＆＇（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮ"
    "ＯＰＱＲＳＴＵＶＷＸ"
    "ＹＺ［＼］＾＿｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～";
constexpr std::string_view kKatakanaRow =
    "ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトドナニヌネノハ"
    "バ"
    "パヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲン";
constexpr std::string_view kHiraganaRow =
    "ぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとどなにぬねのは"
    "ば"
    "ぱひびぴふぶぷへべぺほぼぽまみむめもゃやゅゆょよらりるれろゎわゐゑをん";

// The characters of two rows, paired in CP932.
using CharMap = std::map<std::string, std::string, std::less<>>;
// Pairs characters by position, not byte offset, since CP932 characters are one or two bytes long.
// It stops at the end of the shorter row. For a repeated `from` character, emplace keeps the first
// pairing.
CharMap Pair(std::string_view from_utf8, std::string_view to_utf8) {
  const std::string from = Sjis(from_utf8), to = Sjis(to_utf8);
  CharMap map;
  for (size_t i = 0, j = 0; i < from.size() && j < to.size();) {
    const int a = CharLengthAt(from, i), b = CharLengthAt(to, j);
    map.emplace(from.substr(i, a), to.substr(j, b));
    i += a;
    j += b;
  }
  return map;
}

struct Maps {
  CharMap wide = [] {
    CharMap map = Pair(kHalfWidth, kFullWidth);
    // merge leaves a key already present in the kana map in place.
    map.merge(Pair(kAscii, kWideAscii));
    return map;
  }();
  CharMap voiced = Pair(kVoicedBase, kVoiced);
  CharMap semi_voiced = Pair(kSemiVoicedBase, kSemiVoiced);
  CharMap hiragana = Pair(kKatakanaRow, kHiraganaRow);
  std::string voiced_mark = Sjis("ﾞ"), semi_voiced_mark = Sjis("ﾟ");
};

const Maps& TheMaps() {
  // A function-local static is built on the first call, and the language makes that initialization
  // run once even with several threads.
  static const Maps maps;
  return maps;
}

const std::string* Lookup(const CharMap& map, std::string_view c) {
  auto it = map.find(c);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

std::string WideKatakana(std::string_view text) {
  const Maps& m = TheMaps();
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const int n = CharLengthAt(text, i);
    const std::string_view c = text.substr(i, n);
    i += n;
    // At the end of the text this is an empty view, which matches neither mark.
    const std::string_view next = text.substr(i, i < text.size() ? CharLengthAt(text, i) : 0);
    const std::string* joined = next == m.voiced_mark        ? Lookup(m.voiced, c)
                                : next == m.semi_voiced_mark ? Lookup(m.semi_voiced, c)
                                                             : nullptr;
    // A joined kana consumes its mark too, e.g. ｶ then ﾞ becomes ガ. A mark after a kana with no
    // voiced form is not joined; it is widened on its own to ゛ on the next pass.
    if (joined) {
      out += *joined;
      i += next.size();
    } else if (const std::string* wide = Lookup(m.wide, c)) {
      out += *wide;
    } else {
      // A character in no map, such as a kanji or an already full-width character, is copied
      // unchanged.
      out += c;
    }
  }
  return out;
}

std::string HiraganaOf(std::string_view text) {
  const Maps& m = TheMaps();
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const int n = CharLengthAt(text, i);
    const std::string_view c = text.substr(i, n);
    const std::string* hiragana = Lookup(m.hiragana, c);
    // Only full-width katakana are keys, so half-width katakana pass through unchanged.
    out += hiragana ? std::string_view(*hiragana) : c;
    i += n;
  }
  return out;
}

}  // namespace kakikomi
