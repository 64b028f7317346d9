// CUserAddDlg: the dialog in which the user enters a new profile or edits
// one. It checks the input, stores it into a slot of CMainData and derives
// the slot's fill values; the files are written later, by the savers.
// UserProfileForm makes the decisions; this class only moves values.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QDialog>
#include <QString>

#include "app/main/user_profile_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kakikomi::app {

class PostalOfferRow;

class CUserAddDlg : public QDialog {
 public:
  // `edit_mode` false adds a profile after the last one; true edits `slot`.
  CUserAddDlg(CMainData* main, CData* data, bool edit_mode, int8_t slot, QWidget* parent = nullptr);

  QLineEdit* TextBox(int text) const { return edits_[text]; }
  QComboBox* ChoiceBox(int choice) const { return combos_[choice]; }

  // "住所を一覧から選ぶ": another profile's address into the address boxes.
  void ChooseAddress();

 public:
  void accept() override;

 private:
  QLineEdit* AddEdit(int text, int id);
  QComboBox* AddCombo(int choice, int id);
  // The boxes' texts (UTF-8) and the form they make (CP932).
  std::array<std::string, kProfileTextCount> BoxTexts() const;
  UserForm ReadForm() const;
  // Shows, as the user types, what cannot be stored.
  void Warn();
  // Mail addresses, postal codes and phone numbers put whole into one box
  // go into their boxes.
  void SplitWholeValues();
  // Box `text`'s own part of `input`, the others filled; nothing when the
  // box splits nothing or `input` is no whole value.
  std::optional<QString> Split(int text, const QString& input);
  void ShowForm(const UserForm& form);
  void KanaChanged(int kana_text, int romaji_text);

  CMainData* main_;
  CData* data_;
  bool edit_mode_;
  int8_t slot_;
  std::array<QLineEdit*, kProfileTextCount> edits_{};
  std::array<QComboBox*, kChoiceCount> combos_{};
  QLabel* address_link_ = nullptr;
  QLabel* warning_ = nullptr;
  std::array<std::function<std::optional<QString>(const QString&)>, kProfileTextCount> splitters_;
  bool splitting_ = false;
  PostalOfferRow* postal_offer_ = nullptr;
};

}  // namespace kakikomi::app
