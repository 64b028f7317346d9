// CUserListDlg: the list of stored profiles, where the user adds, edits,
// deletes and reorders them. The slots' order is the users' order
// everywhere. UserListLogic makes the decisions; this class only shows them.
#pragma once

#include <QDialog>

#include "app/main/user_list_logic.h"

class QTreeWidget;

namespace kakikomi::app {

class CUserListDlg : public QDialog {
 public:
  CUserListDlg(CMainData* main, CData* data, QWidget* parent = nullptr);

  QTreeWidget* List() const { return list_; }

  void Add();
  void Edit();
  void Delete();
  void MoveUp();
  void MoveDown();

 public:
  void reject() override;

 private:
  void FillList();
  int SelectedRow() const;
  void SelectRow(int row);
  void Warn();

  CMainData* main_;
  CData* data_;
  UserListLogic logic_;
  QTreeWidget* list_ = nullptr;
};

}  // namespace kakikomi::app
