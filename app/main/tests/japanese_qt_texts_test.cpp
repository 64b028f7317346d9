// Qt's own buttons and file dialogs speak Japanese, like the program's texts.
#include "app/main/japanese_qt_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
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
}

}  // namespace
}  // namespace kakikomi::app
