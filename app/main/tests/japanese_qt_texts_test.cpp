// Qt's own buttons and file dialogs speak Japanese, like the program's texts.
#include "app/main/japanese_qt_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QLabel>
#include <QMessageBox>

#include "app/main/qt_host.h"
#include "app/main/tests/modal_helper.h"

namespace kakikomi::app {
namespace {

using testing::WhenModal;

QStringList ButtonTexts(const QWidget& window) {
  QStringList texts;
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isVisible() && !button->text().isEmpty()) texts << button->text();
  return texts;
}

TEST(JapaneseQtTextsTest, QuestionsAndFileDialogsShowJapaneseButtons) {
  ASSERT_TRUE(InstallJapaneseQtTexts(qApp)) << "install " << kQtTranslationsPackage;
  QtHost host;

  QStringList question;
  WhenModal<QMessageBox>([&question](QMessageBox& box) {
    question = ButtonTexts(box);
    box.button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(host.AskYesNo("ユーザー [ 山田　花子 ] を削除しますか。"));
  question.sort();
  EXPECT_EQ(question,
            QStringList({QString::fromUtf8("いいえ(&N)"), QString::fromUtf8("はい(&Y)")}));

  // The backup's open dialog, Qt's own where the desktop offers none.
  QStringList buttons, labels;
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    buttons = ButtonTexts(dialog);
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    dialog.reject();
  });
  EXPECT_EQ(host.ChooseOpenFile(), "");
  EXPECT_TRUE(buttons.contains(QString::fromUtf8("開く(&O)"))) << buttons.join('|').toStdString();
  EXPECT_TRUE(buttons.contains(QString::fromUtf8("キャンセル"))) << buttons.join('|').toStdString();
  EXPECT_TRUE(labels.contains(QString::fromUtf8("ファイル名(&N):")))
      << labels.join('|').toStdString();
  // The list's type column, which Qt's own translation leaves English.
  EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QString::fromUtf8("フォルダー"));
}

// The backup's dialogs hand back the file the user chose, and nothing when
// cancelled.
TEST(JapaneseQtTextsTest, BackupDialogsGiveTheChosenFile) {
  QtHost host;
  const QString chosen = QDir(QDir::tempPath()).filePath("hakobune-backup-test.dat");
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    dialog.selectFile(chosen);
    static_cast<QDialog&>(dialog).accept();  // as its save button does
  });
  EXPECT_EQ(host.ChooseSaveFile("backup.dat"), chosen.toStdString());
  WhenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(host.ChooseSaveFile("backup.dat"), "");
}

}  // namespace
}  // namespace kakikomi::app
