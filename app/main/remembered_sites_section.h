// The settings dialog's section "入力を直したページ": the pages where the
// user corrected a fill and the correction is remembered, with buttons to
// erase one or all. The decisions are RememberedSitesEditor's.
#pragma once

#include <QGroupBox>

#include "app/main/remembered_sites_editor.h"
#include "engine/data/main_data.h"

class QListWidget;
class QPushButton;

namespace kakikomi::app {

class RememberedSitesSection : public QGroupBox {
 public:
  RememberedSitesSection(CMainData* main, QWidget* parent = nullptr);

  // The dialog's OK: erases what the user chose; a store that cannot be
  // written is said in a message.
  void Apply();

 private:
  void ShowRows();

  CMainData* main_;
  RememberedSitesEditor editor_;
  QListWidget* list_ = nullptr;
  QPushButton* erase_ = nullptr;
  QPushButton* erase_all_ = nullptr;
};

}  // namespace kakikomi::app
