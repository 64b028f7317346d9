#include "tools/cli_host.h"

#include <cstdio>
#include <fstream>
#include <string_view>

namespace kakikomi::cli {
namespace {

// One line per message, whatever the dialog text looked like. The texts are
// UTF-8, whose bytes never contain a line feed except as a line feed.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// How far into a page zero bytes mark it as binary data.
constexpr size_t kSniffBytes = 4096;

bool LooksBinary(std::string_view head) {
  // A UTF-16 page is full of zero bytes, and announces itself with its mark.
  if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF") return false;
  return head.find('\0') != std::string_view::npos;
}

}  // namespace

std::shared_ptr<StandaloneDocument> CliHost::LoadPage(const std::string& path, std::string* error) {
  std::shared_ptr<StandaloneDocument> page = StandaloneDocument::Load(path, error);
  if (!page) return nullptr;
  // The model has read the file; only its start is looked at again.
  std::ifstream in(path, std::ios::binary);
  std::string bytes(kSniffBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.empty()) {
    *error = path + ": empty file, not a page";
    return nullptr;
  }
  if (LooksBinary(bytes)) {
    *error = path + ": binary data, not a page";
    return nullptr;
  }
  return page;
}

void CliHost::ShowMessage(const std::string& text) {
  std::fprintf(stderr, "kakikomi: %s\n", OneLine(text).c_str());
}

bool CliHost::AskYesNo(const std::string&) {
  // --yes is the answer given in advance; without it the command itself
  // says what was not done, in one line.
  if (!yes_) declined_ = true;
  return yes_;
}

}  // namespace kakikomi::cli
