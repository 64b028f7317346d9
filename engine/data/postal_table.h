// PostalTable: the addresses of Japan Post's postal codes with their
// readings, from the table file the build makes (postal_table_format.h).
// The file is opened at the first lookup and read in place, so a lookup from
// a cold start reads a few pages of it. A missing or damaged file answers
// nothing and says so once on stderr: it never gives a wrong address.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kakikomi {

// One address the table holds for a postal code. Texts are CP932; the
// readings are full-width katakana, empty where Japan Post gives none.
struct PostalAddress {
  std::string ToDouHuKen, ShiKuGun, ChouSon;
  std::string ToDouHuKenKana, ShiKuGunKana, ChouSonKana;
};

// Seven ASCII digits from a code written 1000001 or 100-0001; empty for
// anything else.
std::string PostalCodeDigits(std::string_view code);

class PostalTable {
 public:
  explicit PostalTable(std::string path);
  ~PostalTable();
  PostalTable(const PostalTable&) = delete;
  PostalTable& operator=(const PostalTable&) = delete;

  // The addresses of `code` (as PostalCodeDigits reads it), in the table's
  // order; empty for a code the table does not hold, a text that is no code,
  // or a table that cannot be used. Safe to call from several threads.
  std::vector<PostalAddress> Lookup(std::string_view code) const;
  // Whether the file opened and passed its checks (opens it if need be);
  // false from the first damage a lookup finds on.
  bool Usable() const;
  // What the table was made from, as its header names it.
  std::string Source() const;
  const std::string& path() const { return path_; }

 private:
  struct Mapping;
  void Open() const;
  // Marks the table unusable and says why, once.
  void Refuse(const std::string& reason) const;
  const Mapping* Mapped() const;

  std::string path_;
  mutable std::once_flag opened_;
  mutable std::unique_ptr<Mapping> mapping_;
  mutable std::atomic<bool> usable_{false};
  mutable std::atomic<bool> refused_{false};
};

}  // namespace kakikomi
