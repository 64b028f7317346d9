/*
 * Lays out an offer line (caption, address list, "住所に入れる", "入れない") above a dark red warning label.
 * The whole row is hidden while neither has anything to show. Typing in a postal code box rebuilds
 * the offer through PostalOffer::CodeEntered. Any change to the code, prefecture, city or town
 * boxes recomputes the warning. The form is read and written only through the Boxes callbacks.
 */
#include "app/main/postal_offer_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kakikomi::app {

PostalOfferRow::PostalOfferRow(const PostalTable& table, const CData& dictionary, Boxes boxes,
                               QWidget* parent)
    : QWidget(parent), offer_(table, dictionary), boxes_(std::move(boxes)) {
  setObjectName("postalOffer");
  offer_line_ = new QWidget(this);
  caption_ = new QLabel(offer_line_);
  choices_ = new QComboBox(offer_line_);
  choices_->setObjectName("postalChoices");
  choices_->setMaxVisibleItems(20);
  auto* accept = new QPushButton(QString::fromUtf8("住所に入れる"), offer_line_);
  accept->setObjectName("postalAccept");
  accept->setAutoDefault(false);
  auto* decline = new QPushButton(QString::fromUtf8("入れない"), offer_line_);
  decline->setObjectName("postalDecline");
  decline->setAutoDefault(false);
  auto* line = new QHBoxLayout(offer_line_);
  line->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : {static_cast<QWidget*>(caption_), static_cast<QWidget*>(choices_),
                          static_cast<QWidget*>(accept), static_cast<QWidget*>(decline)})
    line->addWidget(widget);
  line->addStretch(1);

  warning_ = new QLabel(this);
  warning_->setObjectName("postalWarning");
  QPalette colors = warning_->palette();
  colors.setColor(QPalette::WindowText, QColor(176, 0, 0));
  warning_->setPalette(colors);
  warning_->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(offer_line_);
  layout->addWidget(warning_);
  offer_line_->hide();
  warning_->hide();
  // The row starts hidden: nothing is said until an edit or a Refresh.
  hide();

  connect(accept, &QPushButton::clicked, this, &PostalOfferRow::Accept);
  connect(decline, &QPushButton::clicked, this, &PostalOfferRow::Decline);
  // Only the user's typing brings an offer; a form shown or taken over
  // brings only the warning.
  for (QLineEdit* zip : {boxes_.zip_upper, boxes_.zip_lower}) {
    // textEdited fires only for the user's own typing, while textChanged also fires when the
    // dialog sets the text. So only typing starts an offer, and both kinds of change update the
    // warning.
    connect(zip, &QLineEdit::textEdited, this, &PostalOfferRow::CodeEdited);
    connect(zip, &QLineEdit::textChanged, this, &PostalOfferRow::Refresh);
  }
  for (QLineEdit* box : {boxes_.city, boxes_.town})
    connect(box, &QLineEdit::textChanged, this, &PostalOfferRow::Refresh);
  connect(boxes_.prefecture, &QComboBox::currentIndexChanged, this, &PostalOfferRow::Refresh);
}

void PostalOfferRow::Refresh() {
  // The form is read afresh each time, so the warning always matches the boxes as they are now.
  const QString warning = QString::fromStdString(offer_.Warning(boxes_.read()));
  warning_->setText(warning);
  warning_->setVisible(!warning.isEmpty());
  ShowWhatIsSaid();
}

// isHidden is used rather than isVisible, because isVisible stays false for the children while
// this row is hidden, and the row could then never show itself again.
void PostalOfferRow::ShowWhatIsSaid() {
  // Hidden whole, the row takes no room in the dialog.
  setVisible(!offer_line_->isHidden() || !warning_->isHidden());
}

void PostalOfferRow::CodeEdited() {
  offer_.CodeEntered(boxes_.read());
  // The old list is cleared first, so an empty offer leaves no stale addresses behind.
  choices_->clear();
  const std::vector<std::string> captions = offer_.Captions();
  for (const std::string& caption : captions) choices_->addItem(QString::fromStdString(caption));
  // With three addresses, the caption reads "この郵便番号の住所（3件）:".
  caption_->setText(
      captions.size() > 1
          ? QString::fromUtf8("この郵便番号の住所（%1件）:").arg(static_cast<int>(captions.size()))
          : QString::fromUtf8("この郵便番号の住所:"));
  offer_line_->setVisible(offer_.Offering());
  ShowWhatIsSaid();
}

void PostalOfferRow::Accept() {
  UserForm form = boxes_.read();
  // The form is shown back only when the index was inside the offer. An empty list gives index -1,
  // and the form stays untouched.
  if (offer_.Accept(choices_->currentIndex(), &form)) boxes_.show(form);
  offer_line_->hide();
  // Refresh recomputes the warning for the address just taken in, and also brings the row's
  // visibility up to date after the offer line was hidden.
  Refresh();
}

void PostalOfferRow::Decline() {
  offer_.Decline();
  // Declining changes no box, so the warning stays as it is and only the row's visibility is
  // rechecked.
  offer_line_->hide();
  ShowWhatIsSaid();
}

}  // namespace kakikomi::app
