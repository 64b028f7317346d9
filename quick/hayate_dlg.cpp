/*
 * Builds the profile dialog, kept on top: one button per user slot, hidden past the choice's
 * visible count, then a cancel button and, under native Wayland, a notice. A profile button stores
 * the choice's result for its index and accepts; cancel goes through reject, which stores the
 * cancel result.
 */
#include "quick/hayate_dlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "hook/desktop_session.h"

namespace kakikomi::quick {

CHayateDlg::CHayateDlg(const HayateChoice& choice, QWidget* parent)
    : QDialog(parent), choice_(choice) {
  setWindowTitle(QString::fromUtf8("応募手帖クイック入力"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < kUserSlots; ++i) {
    auto* button = new QPushButton(QString::fromStdString(choice.Caption(i)), this);
    button->setObjectName(QString("button%1").arg(kFirstButtonId + i));
    // Without this the focused button would become the default, and Enter would pick that profile.
    button->setAutoDefault(false);
    button->setVisible(i < choice.VisibleButtons());
    connect(button, &QPushButton::clicked, this, [this, i] {
      selected_ = choice_.ResultForButton(i);
      done(QDialog::Accepted);
    });
    layout->addWidget(button);
  }
  auto* cancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
  cancel->setObjectName("cancel");
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &CHayateDlg::reject);
  layout->addWidget(cancel);
  // Said where it shows: the window may not come to the front by itself.
  if (IsNativeWayland(QGuiApplication::platformName().toStdString())) {
    auto* notice = new QLabel(QString::fromUtf8(kNativeWaylandQuickNotice), this);
    notice->setObjectName("sessionNotice");
    notice->setWordWrap(true);
    layout->addWidget(notice);
  }
}

// QDialog also calls reject on Escape, so that path stores the cancel result too.
void CHayateDlg::reject() {
  selected_ = HayateChoice::ResultForCancel();
  QDialog::reject();
}

}  // namespace kakikomi::quick
