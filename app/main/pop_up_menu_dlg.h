// CPopUpMenuDlg: the small popup that offers the stored addresses as a column
// of wide buttons, like a menu; one click chooses and closes it.
#pragma once

#include <array>
#include <cstdint>

#include <QDialog>
#include <QString>

class QPushButton;

namespace kakikomi::app {

class CPopUpMenuDlg : public QDialog {
 public:
  static constexpr int kButtons = 12;
  static constexpr int kFirstButtonId = 1121;

  explicit CPopUpMenuDlg(QWidget* parent = nullptr);

  // Filled by the caller before the popup is shown. The first n - 2 labels
  // are addresses; n counts them and the gap and "キャンセル" after them.
  std::array<QString, kButtons> labels;
  int8_t n = 0;
  int x = 0, y = 0;  // top-left corner on the screen
  // The clicked button, or -1 when the popup was closed without a click.
  int8_t chosen = -1;

  QPushButton* Button(int i) const { return buttons_[i]; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Arrange();

  std::array<QPushButton*, kButtons> buttons_{};
  bool arranged_ = false;
};

}  // namespace kakikomi::app
