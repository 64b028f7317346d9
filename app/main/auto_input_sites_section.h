// The settings dialog's section "自動入力するサイト": the sites automatic
// input fills, with buttons to add and remove one, and the switch that
// fills every site instead. The decisions are AutoInputSitesEditor's.
#pragma once

#include <QGroupBox>

#include "app/main/auto_input_sites_editor.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kakikomi::app {

class AutoInputSitesSection : public QGroupBox {
 public:
  AutoInputSitesSection(CMainData* main, QWidget* parent = nullptr);

  // The dialog's OK: stores the edits; a list that cannot be written is
  // said in a message.
  void Apply();

 private:
  void AddTyped();
  void RemoveChosen();
  void ShowSites();

  CMainData* main_;
  AutoInputSitesEditor editor_;
  QListWidget* list_ = nullptr;
  QLineEdit* typed_ = nullptr;
  QPushButton* remove_ = nullptr;
  QCheckBox* all_sites_ = nullptr;
};

}  // namespace kakikomi::app
