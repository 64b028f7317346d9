#include "app/main/qt_host.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <QTreeView>

namespace kakikomi::app {
namespace {

const QString kTitle = QString::fromUtf8("応募手帖");
const QString kBackupFilter = QString::fromUtf8("データ ファイル (*.dat)");

bool OnUserInterfaceThread() { return qApp && QThread::currentThread() == qApp->thread(); }

void ShowBox(QMessageBox::Icon icon, QString text) {
  // Some messages break their lines the old way, "\n\r"; the box needs only
  // the line feeds.
  text.remove(QChar('\r'));
  // Above the always-on-top dialog, not hidden behind it.
  QMessageBox box(icon, kTitle, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

// The backup's file dialog: the desktop's own where it offers one, else Qt's,
// with its type and date columns wide enough for their Japanese texts.
std::string ChooseBackupFile(QFileDialog::AcceptMode mode, const QString& suggested_name) {
  QFileDialog dialog(QApplication::activeWindow(), kTitle, suggested_name, kBackupFilter);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  if (auto* details = dialog.findChild<QTreeView*>()) {
    constexpr int kTypeColumn = 2, kDateColumn = 3;
    const int character = details->fontMetrics().horizontalAdvance(QString::fromUtf8("あ"));
    details->header()->resizeSection(kTypeColumn, character * 6);
    details->header()->resizeSection(kDateColumn, character * 9);
    dialog.resize(dialog.sizeHint().expandedTo(QSize(character * 48, character * 28)));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

void QtHost::ShowMessage(const std::string& text) {
  const QString message = QString::fromStdString(text);
  if (OnUserInterfaceThread()) {
    ShowBox(QMessageBox::Warning, message);
  } else if (qApp) {
    QMetaObject::invokeMethod(
        qApp, [message] { ShowBox(QMessageBox::Warning, message); }, Qt::QueuedConnection);
  }
}

void QtHost::ShowError(const std::string& text) {
  ShowBox(QMessageBox::Critical, QString::fromStdString(text));
}

bool QtHost::AskYesNo(const std::string& text) {
  // Only the user-interface thread asks; a fill never does.
  if (!OnUserInterfaceThread()) return false;
  QMessageBox box(QMessageBox::Warning, kTitle, QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

std::string QtHost::ChooseSaveFile(const std::string& suggested_name) {
  if (!OnUserInterfaceThread()) return {};
  return ChooseBackupFile(QFileDialog::AcceptSave, QString::fromStdString(suggested_name));
}

std::string QtHost::ChooseOpenFile() {
  if (!OnUserInterfaceThread()) return {};
  return ChooseBackupFile(QFileDialog::AcceptOpen, QString());
}

void QtHost::Beep() { QApplication::beep(); }

}  // namespace kakikomi::app
