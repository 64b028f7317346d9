/*
 * Builds a fixed column of twelve buttons in the constructor. It labels, hides and places them
 * from the public fields only at the first show, so the caller must fill labels, n, x and y before
 * showing the popup. A click stores the button's index in chosen and accepts the dialog.
 */
#include "app/main/pop_up_menu_dlg.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>

namespace kakikomi::app {

CPopUpMenuDlg::CPopUpMenuDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("popup134");
  setWindowTitle(QString::fromUtf8("住所を一覧から選ぶ"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // 304 x 18 dialog units: a quarter of the average character width across,
  // an eighth of the line height down.
  const QFontMetrics metrics(font());
  // For example, an average width of 8 and a height of 16 give 304*8/4 = 608 by 18*16/8 = 36
  // pixels.
  const QSize size(304 * metrics.averageCharWidth() / 4, 18 * metrics.height() / 8);
  for (int i = 0; i < kButtons; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString("button%1").arg(kFirstButtonId + i));
    button->setFixedSize(size);
    button->setAutoDefault(false);
    layout->addWidget(button);
    // i is captured by value, so each button reports its own index.
    connect(button, &QPushButton::clicked, this, [this, i] {
      chosen = static_cast<int8_t>(i);
      accept();
    });
    buttons_[i] = button;
  }
}

void CPopUpMenuDlg::Arrange() {
  // Clamping keeps a negative n or an n above 12 from indexing outside buttons_.
  const int used = std::clamp<int>(n, 0, kButtons);
  for (int i = 0; i < kButtons; ++i) {
    buttons_[i]->setText(labels[i]);
    buttons_[i]->setVisible(i < used);
  }
  // A gap after the addresses, then the way out.
  if (used > 2) {
    // With n = 5, buttons 0-2 hold addresses, button 3 is hidden but keeps its room as the gap,
    // and button 4 becomes "キャンセル". With n of 2 or less, there is no gap and no cancel button.
    QSizePolicy keeps_place = buttons_[used - 2]->sizePolicy();
    keeps_place.setRetainSizeWhenHidden(true);
    buttons_[used - 2]->setSizePolicy(keeps_place);
    buttons_[used - 2]->hide();
    buttons_[used - 1]->setText(QString::fromUtf8("キャンセル"));
  }
  move(x, y);
}

void CPopUpMenuDlg::showEvent(QShowEvent* event) {
  // Only the first show arranges the buttons; field changes made after it are not applied.
  if (!arranged_) {
    arranged_ = true;
    Arrange();
  }
  QDialog::showEvent(event);
}

}  // namespace kakikomi::app
