/*
 * RegistryFile loads one named key of a JSON settings file into a map of typed byte values. Reads
 * of those values are limited by a capacity. Open keeps the rest of the file as JSON text, and
 * Save parses that text again, puts the key back, and replaces the whole file. Values are stored
 * as lowercase hexadecimal, and string values carry a trailing zero byte. DeleteRegistryKey edits
 * the file directly, following the registry's rules for names and subkeys.
 */
#include "engine/data/registry_file.h"

#include <nlohmann/json.hpp>

#include "engine/data/safe_file.h"

namespace kakikomi {
namespace {

// Far more than the few hundred bytes the program writes.
constexpr size_t kMaxFileSize = 1 << 20;

// Two lowercase digits per byte; 0x3A becomes "3a".
std::string ToHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// Either case is accepted. An odd length or any non-hex character rejects the whole value, so "0g"
// yields nothing.
std::optional<std::string> FromHex(const std::string& hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// Returns a null JSON value, not an object, when the file is missing, too large, unparseable or
// not an object. Callers only check is_object.
nlohmann::json ParseFile(const std::string& path) {
  std::string text;
  if (!ReadSmallFile(path, kMaxFileSize, &text)) return nlohmann::json();
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return nlohmann::json();
  return root;
}

// Without a slash the folder is "."; "a/b/c.json" gives "a/b".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Only ASCII letters change, so other bytes, such as those of a multibyte name, compare unchanged.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// With the replace handler, invalid UTF-8 becomes U+FFFD instead of making dump throw.
std::string Serialise(const nlohmann::json& root) {
  // Value names are ASCII; replace anything else rather than fail the save.
  return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

// Both members are cleared first, so after a failed open the object is empty and can still be
// filled and saved.
bool RegistryFile::Open(const std::string& path, const std::string& key) {
  values_.clear();
  other_keys_.clear();
  nlohmann::json root = ParseFile(path);
  if (!root.is_object()) return false;
  auto found = root.find(key);
  const bool has_key = found != root.end() && found->is_object();
  if (has_key) {
    for (const auto& [name, value] : found->items()) {
      if (!value.is_object()) continue;
      auto type = value.find("type");
      auto data = value.find("data");
      if (type == value.end() || data == value.end() || !type->is_string() || !data->is_string())
        continue;
      const std::string type_name = type->get<std::string>();
      if (type_name != "string" && type_name != "bytes") continue;
      std::optional<std::string> bytes = FromHex(data->get<std::string>());
      if (!bytes) continue;
      values_[name] = Value{type_name == "string", std::move(*bytes)};
    }
  }
  // The key is erased even when it is not an object. Save then writes it back as an object without
  // leaving two copies.
  if (found != root.end()) root.erase(found);
  other_keys_ = root.dump();
  return has_key;
}

std::optional<std::string> RegistryFile::GetBytes(const std::string& name, size_t capacity) const {
  auto found = values_.find(name);
  // An empty value also counts as missing, which lets callers read its first byte without a check.
  if (found == values_.end() || found->second.is_string || found->second.bytes.empty() ||
      found->second.bytes.size() > capacity)
    return std::nullopt;
  return found->second.bytes;
}

std::optional<std::string> RegistryFile::GetString(const std::string& name, size_t capacity) const {
  auto found = values_.find(name);
  if (found == values_.end() || !found->second.is_string || found->second.bytes.size() > capacity)
    return std::nullopt;
  const std::string& bytes = found->second.bytes;
  // The capacity includes the stored terminator: "abc" is held as 4 bytes. The text ends at the
  // first zero byte.
  return bytes.substr(0, bytes.find('\0'));
}

void RegistryFile::SetBytes(const std::string& name, const std::string& bytes) {
  values_[name] = Value{false, bytes};
}

void RegistryFile::SetInt32(const std::string& name, int value) {
  const uint32_t v = static_cast<uint32_t>(value);
  std::string bytes;
  // Little-endian: 0x01020304 is stored as 04 03 02 01, and -1 as ff ff ff ff.
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  SetBytes(name, bytes);
}

void RegistryFile::SetString(const std::string& name, const std::string& text) {
  // Text after an embedded zero byte is dropped and one terminator is added, so "ab" is stored as
  // "616200".
  values_[name] = Value{true, text.substr(0, text.find('\0')) + '\0'};
}

bool RegistryFile::Save(const std::string& path, const std::string& key) const {
  // After a failed Open, other_keys_ is empty and fails to parse, so the file is rebuilt from a
  // fresh object.
  nlohmann::json root = nlohmann::json::parse(other_keys_, nullptr, false);
  if (!root.is_object()) root = nlohmann::json::object();
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [name, value] : values_)
    values[name] = {{"type", value.is_string ? "string" : "bytes"}, {"data", ToHex(value.bytes)}};
  root[key] = std::move(values);
  if (!EnsurePrivateFolder(FolderOf(path))) return false;
  return ReplaceFile(path, Serialise(root));
}

bool DeleteRegistryKey(const std::string& path, const std::string& key) {
  // A missing file already lacks the key, so it counts as success.
  if (!FileExists(path)) return true;
  nlohmann::json root = ParseFile(path);
  // A damaged file cannot be told apart from one that holds the key.
  if (!root.is_object()) return false;
  const std::string wanted = Lower(key);
  std::string found;
  for (const auto& item : root.items()) {
    const std::string name = Lower(item.key());
    // Any key whose name starts with this one plus a backslash is a subkey, and while one exists
    // nothing is deleted. Deleting "Software\\X" while "software\\x\\y" exists returns false.
    if (name.rfind(wanted + "\\", 0) == 0) return false;
    // The key's spelling as found in the file is kept, since erasing needs the exact name.
    if (name == wanted) found = item.key();
  }
  if (found.empty()) return true;
  root.erase(found);
  if (root.empty()) return RemoveFile(path);
  return ReplaceFile(path, Serialise(root));
}

std::optional<int> Int32FromBytes(const std::optional<std::string>& bytes) {
  // Only exactly four bytes are accepted.
  if (!bytes || bytes->size() != 4) return std::nullopt;
  uint32_t v = 0;
  // The bytes are read from the last to the first, so byte 3 becomes the most significant.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>((*bytes)[i]);
  return static_cast<int>(v);
}

}  // namespace kakikomi
