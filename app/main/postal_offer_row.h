// PostalOfferRow: the profile dialog's line under the postal code - the
// addresses the postal code table has for the code just entered, with
// "住所に入れる" and "入れない", and the warning for an address that does not
// agree with its postal code. PostalOffer decides; this only shows.
#pragma once

#include <functional>

#include <QWidget>

#include "app/main/postal_offer.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kakikomi::app {

class PostalOfferRow : public QWidget {
 public:
  // The dialog's boxes the row watches, and how it reads and shows the form.
  struct Boxes {
    std::function<UserForm()> read;
    std::function<void(const UserForm&)> show;
    QLineEdit *zip_upper, *zip_lower;
    QComboBox* prefecture;
    QLineEdit *city, *town;
  };
  PostalOfferRow(const PostalTable& table, const CData& dictionary, Boxes boxes,
                 QWidget* parent = nullptr);

  // Shows the warning for what the boxes hold now.
  void Refresh();

 private:
  void CodeEdited();
  void Accept();
  void Decline();
  void ShowWhatIsSaid();

  PostalOffer offer_;
  Boxes boxes_;
  QWidget* offer_line_;
  QLabel* caption_;
  QComboBox* choices_;
  QLabel* warning_;
};

}  // namespace kakikomi::app
