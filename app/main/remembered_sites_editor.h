// RememberedSitesEditor: what the settings section "入力を直したページ"
// decides, apart from its widgets - the pages whose corrections are
// remembered, the ones the user erases, and erasing them for good on OK.
#pragma once

#include <string>
#include <vector>

namespace kakikomi::app {

inline constexpr const char* kCorrectionsNotErased = "覚えた修正を削除できませんでした。";

class RememberedSitesEditor {
 public:
  struct Row {
    std::string site;
    size_t boxes = 0;  // boxes remembered on the page
  };

  // Opens with the pages as stored now.
  RememberedSitesEditor();

  // The pages not erased yet, the one corrected last first.
  const std::vector<Row>& Rows() const { return rows_; }
  void Erase(int index);
  void EraseAll();

  // OK: the erased pages are forgotten; with "erase all", every page is,
  // including one remembered while the dialog was open. Returns the
  // message to show when the store could not be written, else the empty
  // text.
  std::string Apply();

 private:
  std::vector<Row> rows_;
  std::vector<std::string> erased_;
  bool all_ = false;
};

}  // namespace kakikomi::app
