/*
 * Shows RememberedSitesEditor's rows as a list with erase buttons, inside a group box of the
 * settings dialog. Each button changes the editor first, and ShowRows then rebuilds the whole list
 * from Rows(). Nothing reaches the store before Apply, which hands the editor's message, if there
 * is one, to ShowWarning.
 */
#include "app/main/remembered_sites_section.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/main/warning.h"

namespace kakikomi::app {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

RememberedSitesSection::RememberedSitesSection(CMainData* main, QWidget* parent)
    : QGroupBox(Text("入力を直したページ"), parent), main_(main) {
  setObjectName("remembered_sites");
  auto* grid = new QGridLayout(this);
  auto* note = new QLabel(Text("入力のあとで直した欄を、ページごとに覚えて次の入力に使います。"
                               "覚えるのは項目と形式だけで、入力した文字は残しません。"),
                          this);
  note->setWordWrap(true);
  grid->addWidget(note, 0, 0, 1, 2);

  list_ = new QListWidget(this);
  list_->setObjectName("remembered_site_list");
  // Fixed at five text lines plus a margin, so the list keeps this height however many pages there
  // are.
  list_->setFixedHeight(list_->fontMetrics().height() * 5 + 8);
  // A long address loses its middle, so that its site and the count stay
  // in sight; the whole of it is in the tooltip.
  list_->setTextElideMode(Qt::ElideMiddle);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->addWidget(list_, 1, 0, 2, 1);
  erase_ = new QPushButton(Text("削除(&E)"), this);
  erase_->setObjectName("erase_site");
  grid->addWidget(erase_, 1, 1, Qt::AlignTop);
  erase_all_ = new QPushButton(Text("すべて削除(&A)"), this);
  erase_all_->setObjectName("erase_all_sites");
  grid->addWidget(erase_all_, 2, 1, Qt::AlignTop);

  connect(erase_, &QPushButton::clicked, this, [this] {
    const int row = list_->currentRow();
    editor_.Erase(row);
    ShowRows();
    // The selection stays at the same position, or falls back to the new last row: with 5 rows,
    // erasing row 4 leaves 4 rows, and min(4, 3) selects row 3.
    if (list_->count() > 0) list_->setCurrentRow(std::min(row, list_->count() - 1));
  });
  connect(erase_all_, &QPushButton::clicked, this, [this] {
    editor_.EraseAll();
    ShowRows();
  });
  // Erasing is possible only while a row is chosen; ShowRows sets both buttons again after each
  // rebuild.
  connect(list_, &QListWidget::currentRowChanged, this,
          [this](int row) { erase_->setEnabled(row >= 0); });
  ShowRows();
}

void RememberedSitesSection::ShowRows() {
  list_->clear();
  for (const RememberedSitesEditor::Row& row : editor_.Rows()) {
    const QString site = QString::fromStdString(row.site);
    // Each row is the address followed by its box count, for example "…（2欄）" for a page with 2
    // remembered boxes.
    list_->addItem(Text("%1（%2欄）").arg(site).arg(row.boxes));
    list_->item(list_->count() - 1)->setToolTip(site);
  }
  erase_->setEnabled(list_->currentRow() >= 0);
  erase_all_->setEnabled(list_->count() > 0);
}

void RememberedSitesSection::Apply() {
  const std::string message = editor_.Apply();
  // An empty message means the store was written.
  if (!message.empty()) ShowWarning(*main_, message);
}

}  // namespace kakikomi::app
