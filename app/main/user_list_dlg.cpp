/*
 * Shows the stored profiles in a two-column list and forwards each button to UserListLogic, which
 * changes the CMainData slots. After every change the list is rebuilt from the logic's rows, so
 * list row n is always slot n. Add and edit open CUserAddDlg modally. Closing writes the row count
 * back into UserNumber.
 */
#include "app/main/user_list_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/main/help.h"
#include "app/main/user_add_dlg.h"
#include "engine/base/host.h"

namespace kakikomi::app {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

CUserListDlg::CUserListDlg(CMainData* main, CData* data, QWidget* parent)
    : QDialog(parent), main_(main), data_(data), logic_(main, data) {
  setObjectName("userlist136");
  setWindowTitle(Text("ユーザーの追加と削除"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  list_ = new QTreeWidget(this);
  list_->setObjectName("list1168");
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHeaderLabels({Text("ユーザー名"), Text("メールアドレス")});
  list_->header()->setStretchLastSection(false);
  list_->setColumnWidth(0, 162);
  list_->setColumnWidth(1, 193);
  // Leaves room for both columns plus the frame on each side and a small margin.
  list_->setMinimumWidth(162 + 193 + 2 * list_->frameWidth() + 4);
  // A double-click on a row does the same as the edit button.
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Edit(); });

  auto button = [this](const char* text, int id) {
    auto* b = new QPushButton(Text(text), this);
    b->setObjectName(QString("button%1").arg(id));
    // None of the buttons takes Enter by default.
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* add = button("ユーザーの追加(&A)", 1169);
  QPushButton* edit = button("ユーザーの編集(&E)", 1170);
  QPushButton* remove = button("ユーザーの削除(&D)", 1171);
  QPushButton* up = button("上に移動", 1172);
  QPushButton* down = button("下に移動", 1173);
  QPushButton* help = button("ヘルプ(&H)", 1174);
  QPushButton* close = button("閉じる", 1);
  for (QPushButton* move : {up, down})
    move->setToolTip(Text("リスト内のユーザー名の表示順序を変更する"));
  connect(help, &QPushButton::clicked, this, [] { OpenHelpTopic(kHelpUserList); });
  connect(add, &QPushButton::clicked, this, &CUserListDlg::Add);
  connect(edit, &QPushButton::clicked, this, &CUserListDlg::Edit);
  connect(remove, &QPushButton::clicked, this, &CUserListDlg::Delete);
  connect(up, &QPushButton::clicked, this, &CUserListDlg::MoveUp);
  connect(down, &QPushButton::clicked, this, &CUserListDlg::MoveDown);
  connect(close, &QPushButton::clicked, this, &CUserListDlg::reject);

  auto* side = new QVBoxLayout;
  for (QPushButton* b : {add, edit, remove}) side->addWidget(b);
  side->addSpacing(12);
  side->addWidget(up);
  side->addWidget(down);
  side->addStretch(1);
  side->addWidget(help);
  side->addWidget(close);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(side);
  FillList();
}

void CUserListDlg::FillList() {
  list_->clear();
  // Rows come in slot order, so each item's index is its slot.
  for (const UserRow& row : logic_.Rows())
    new QTreeWidgetItem(list_,
                        {QString::fromStdString(row.name), QString::fromStdString(row.mail)});
}

int CUserListDlg::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  // Returns -1 when nothing is selected, and the logic rejects that row.
  return selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.first());
}

void CUserListDlg::SelectRow(int row) {
  // A missing row selects nothing, but the list still takes the focus.
  if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
    list_->setCurrentItem(item);
    item->setSelected(true);
  }
  list_->setFocus();
}

void CUserListDlg::Warn() {
  // Beeps only when Setting1 is set, and shows no message.
  if (main_->Setting1) CurrentHost().Beep();
}

void CUserListDlg::Add() {
  if (!logic_.CanAdd()) {
    Warn();
    CurrentHost().ShowMessage(kTooManyUsers);
    return;
  }
  // Slot 0 is ignored in add mode; the dialog picks the slot after the last profile.
  CUserAddDlg add(main_, data_, false, 0, this);
  add.exec();
  // The list is rebuilt whether the dialog was accepted or cancelled.
  FillList();
}

void CUserListDlg::Edit() {
  const int row = SelectedRow();
  if (!logic_.IsRow(row)) return Warn();
  CUserAddDlg edit(main_, data_, true, static_cast<int8_t>(row), this);
  const bool stored = edit.exec() == QDialog::Accepted;
  FillList();
  SelectRow(row);
  // Only a stored edit refreshes the selected profile's fill values.
  if (stored) logic_.Edited(row);
}

void CUserListDlg::Delete() {
  const int row = SelectedRow();
  if (!logic_.IsRow(row)) return Warn();
  // When the user answers no, nothing changes apart from the flag below.
  if (CurrentHost().AskYesNo(logic_.DeleteQuestion(row))) {
    const bool none_left = logic_.Delete(row);
    FillList();
    if (none_left) {
      Warn();
      CurrentHost().ShowMessage(kAllUsersDeleted);
    }
  }
  // A save follows either way.
  main_->UserDataChanged = 1;
}

void CUserListDlg::MoveUp() {
  const int row = logic_.MoveUp(SelectedRow());
  if (row < 0) return Warn();
  FillList();
  SelectRow(row);
}

void CUserListDlg::MoveDown() {
  const int row = logic_.MoveDown(SelectedRow());
  if (row < 0) return Warn();
  FillList();
  SelectRow(row);
}

void CUserListDlg::reject() {
  // The list holds exactly the stored profiles, so its count minus one is the last slot's index.
  // An empty list sets -1.
  main_->UserNumber = static_cast<int8_t>(list_->topLevelItemCount() - 1);
  QDialog::reject();
}

}  // namespace kakikomi::app
