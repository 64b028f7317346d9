// A small postal code table for tests, written with the table's own writer:
// a few codes as Japan Post lists them, one with a single town, one with
// several, one shared by two prefectures, one with no town, one with digits
// in its town and its reading.
#pragma once

#include <string>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/data/postal_table_writer.h"

namespace kakikomi::postal_testing {

struct FixtureRow {
  const char* code;
  const char *prefecture, *prefecture_reading, *city, *city_reading, *town, *town_reading;
};

inline constexpr FixtureRow kFixtureRows[] = {
    {"1000001", "東京都", "ﾄｳｷｮｳﾄ", "千代田区", "ﾁﾖﾀﾞｸ", "千代田", "ﾁﾖﾀﾞ"},
    {"1000000", "東京都", "ﾄｳｷｮｳﾄ", "千代田区", "ﾁﾖﾀﾞｸ", "", ""},
    {"4520961", "愛知県", "ｱｲﾁｹﾝ", "清須市", "ｷﾖｽｼ", "春日夢の森", "ﾊﾙﾋﾕﾒﾉﾓﾘ"},
    {"4520961", "愛知県", "ｱｲﾁｹﾝ", "清須市", "ｷﾖｽｼ", "春日八幡", "ﾊﾙﾋﾊﾁﾏﾝ"},
    {"4520961", "愛知県", "ｱｲﾁｹﾝ", "清須市", "ｷﾖｽｼ", "春日宮重町", "ﾊﾙﾋﾐﾔｼｹﾞﾏﾁ"},
    {"4980000", "愛知県", "ｱｲﾁｹﾝ", "弥富市", "ﾔﾄﾐｼ", "", ""},
    {"4980000", "三重県", "ﾐｴｹﾝ", "桑名郡木曽岬町", "ｸﾜﾅｸﾞﾝｷｿｻｷﾁｮｳ", "", ""},
    {"0600042", "北海道", "ﾎｯｶｲﾄﾞｳ", "札幌市中央区", "ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ", "大通西", "ｵｵﾄﾞｵﾘﾆｼ"},
    {"0240341", "岩手県", "ｲﾜﾃｹﾝ", "和賀郡西和賀町", "ﾜｶﾞｸﾞﾝﾆｼﾜｶﾞﾏﾁ", "杉名畑４４地割",
     "ｽｷﾞﾅﾊﾀ44ﾁﾜﾘ"},
    {"5031266", "岐阜県", "ｷﾞﾌｹﾝ", "養老郡養老町", "ﾖｳﾛｳｸﾞﾝﾖｳﾛｳﾁｮｳ", "京ケ脇", "ｷｮｳｶﾞﾜｷ"},
};

inline std::vector<PostalRow> FixtureRows() {
  std::vector<PostalRow> rows;
  for (const FixtureRow& r : kFixtureRows)
    rows.push_back({r.code, Sjis(r.prefecture), Sjis(r.prefecture_reading), Sjis(r.city),
                    Sjis(r.city_reading), Sjis(r.town), Sjis(r.town_reading)});
  return rows;
}

// The fixture table's bytes.
inline std::string FixtureTable() {
  std::string bytes, error;
  WritePostalTable(FixtureRows(), "test fixture", &bytes, &error);
  return bytes;
}

}  // namespace kakikomi::postal_testing
