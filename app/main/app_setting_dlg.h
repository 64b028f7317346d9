// CAppSettingDlg: "アプリケーションの設定", the settings dialog. It shows the
// settings through AppSettingLogic's choices and hands them back on OK;
// what they mean is decided there.
#pragma once

#include <QDialog>

#include "app/main/app_setting_logic.h"

class QAbstractButton;
class QCheckBox;
class QRadioButton;

namespace kakikomi::app {

class RememberedSitesSection;
class AutoInputSitesSection;

class CAppSettingDlg : public QDialog {
 public:
  explicit CAppSettingDlg(AppSettingLogic* logic, QWidget* parent = nullptr);

  // The controls' state as it is now.
  AppSettingChoices Choices() const;

 protected:
  void accept() override;

 private:
  void Show(const AppSettingChoices& choices);

  AppSettingLogic* logic_;
  QRadioButton* zip_plain_ = nullptr;            // 1005
  QRadioButton* zip_hyphen_ = nullptr;           // 1006
  QRadioButton* tel_plain_ = nullptr;            // 1007
  QRadioButton* tel_hyphen_ = nullptr;           // 1008
  QRadioButton* birth_[kBirthFormatCount] = {};  // 1009-1014
  QRadioButton* sound_on_ = nullptr;             // 1015
  QRadioButton* sound_off_ = nullptr;            // 1016
  QCheckBox* position_ = nullptr;                // 1017
  QCheckBox* quick_input_ = nullptr;             // 1018
  QCheckBox* user_change_ = nullptr;             // 1019
  QRadioButton* drag_drop_ = nullptr;            // 1020
  QRadioButton* click_click_ = nullptr;          // 1021
  RememberedSitesSection* remembered_ = nullptr;
  AutoInputSitesSection* sites_ = nullptr;
};

}  // namespace kakikomi::app
