/*
 * Builds the section's widgets and sends each user action through AutoInputSitesEditor, rebuilding
 * the list from the editor's Sites() after every change so that list rows and editor indexes stay
 * the same. Add and Remove go to the editor first, and a message from it is shown as a warning
 * with the widgets left as they were. The checkbox writes straight into the editor, and Apply
 * passes the result to the editor's Apply, warning when the list could not be written.
 */
#include "app/main/auto_input_sites_section.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/main/warning.h"

namespace kakikomi::app {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

AutoInputSitesSection::AutoInputSitesSection(CMainData* main, QWidget* parent)
    : QGroupBox(Text("自動入力するサイト"), parent), main_(main), editor_(main) {
  setObjectName("auto_input_sites");
  auto* grid = new QGridLayout(this);
  auto* note = new QLabel(Text("自動入力は、次のサイトのページにだけ入力します。"
                               "「応募」やクイック入力で入力したサイトが加わります。"),
                          this);
  note->setWordWrap(true);
  grid->addWidget(note, 0, 0, 1, 2);

  list_ = new QListWidget(this);
  list_->setObjectName("sites");
  // A few lines show; more scroll.
  list_->setFixedHeight(list_->fontMetrics().height() * 5 + 8);
  grid->addWidget(list_, 1, 0);
  remove_ = new QPushButton(Text("削除(&R)"), this);
  remove_->setObjectName("remove_site");
  grid->addWidget(remove_, 1, 1, Qt::AlignTop);

  typed_ = new QLineEdit(this);
  typed_->setObjectName("site_input");
  typed_->setPlaceholderText(Text("例)https://www.example.jp"));
  grid->addWidget(typed_, 2, 0);
  auto* add = new QPushButton(Text("追加(&D)"), this);
  add->setObjectName("add_site");
  grid->addWidget(add, 2, 1);

  all_sites_ = new QCheckBox(Text("すべてのサイトで自動入力する"), this);
  all_sites_->setObjectName("check_all_sites");
  all_sites_->setChecked(editor_.AllSites());
  grid->addWidget(all_sites_, 3, 0, 1, 2);

  connect(add, &QPushButton::clicked, this, &AutoInputSitesSection::AddTyped);
  connect(typed_, &QLineEdit::returnPressed, this, &AutoInputSitesSection::AddTyped);
  connect(remove_, &QPushButton::clicked, this, &AutoInputSitesSection::RemoveChosen);
  // Remove can be pressed only while a row is chosen; the row is -1 when none is.
  connect(list_, &QListWidget::currentRowChanged, this,
          [this](int row) { remove_->setEnabled(row >= 0); });
  connect(all_sites_, &QCheckBox::toggled, this, [this](bool on) { editor_.SetAllSites(on); });
  // The first fill; no row is chosen yet, so this also leaves Remove disabled.
  ShowSites();
}

void AutoInputSitesSection::ShowSites() {
  list_->clear();
  for (const std::string& site : editor_.Sites()) list_->addItem(QString::fromStdString(site));
  // After the rebuild no row is chosen, so Remove stays disabled until the caller chooses a row.
  remove_->setEnabled(list_->currentRow() >= 0);
}

void AutoInputSitesSection::AddTyped() {
  const std::string message = editor_.Add(typed_->text().toStdString());
  // On a warning the typed text stays in the field, so the user can correct it.
  if (!message.empty()) {
    ShowWarning(*main_, message);
    return;
  }
  typed_->clear();
  ShowSites();
  // Choosing the last row also enables Remove through currentRowChanged.
  list_->setCurrentRow(list_->count() - 1);
}

void AutoInputSitesSection::RemoveChosen() {
  const int row = list_->currentRow();
  editor_.Remove(row);
  ShowSites();
  // Keeps the choice at the same position, or on the new last row when the last one was removed:
  // removing row 4 of 5 leaves 4 rows, and row 3 is chosen.
  if (list_->count() > 0) list_->setCurrentRow(std::min(row, list_->count() - 1));
}

void AutoInputSitesSection::Apply() {
  const std::string message = editor_.Apply();
  if (!message.empty()) ShowWarning(*main_, message);
}

}  // namespace kakikomi::app
