// CStandardTextDlg: the editor of the six groups of standard texts that the
// palette's pages 1-6 offer. Names and texts are limited in CP932 bytes, as
// the stores count them; the decisions are StandardTextLogic's.
#pragma once

#include <array>

#include <QDialog>

#include "app/clipboard/standard_text_logic.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kakikomi::app {

class ClipButton;

// Keeps `edit` within `limit` CP932 bytes, cutting what is typed or pasted
// beyond it.
void LimitBytes(QLineEdit* edit, size_t limit);

class CStandardTextDlg : public QDialog {
 public:
  // Opens at `top_left`, 500 pixels wide and `height` tall.
  CStandardTextDlg(CMainData* main, QPoint top_left, int height, QWidget* parent = nullptr);

  void accept() override;
  void ApplyChanges();

 private:
  GroupTexts Boxes() const;
  // What the boxes hold that cannot be stored, said as the user types.
  std::optional<std::string> Unstorable() const;
  void Warn();
  // True, after the message, when the boxes cannot be stored as they are.
  bool Refused() const;
  void Fill();
  void GroupChosen(int position);

  CMainData* main_;
  StandardTextLogic logic_;
  QComboBox* groups_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* warning_ = nullptr;
  std::array<QLineEdit*, kClipBoardTextsPerGroup> texts_{};
  std::array<ClipButton*, kClipBoardTextsPerGroup> previews_{};
};

}  // namespace kakikomi::app
