/*
 * Lays out the BrowserLinkRow texts in a grid under four bold headings, one grid line per browser
 * in the order given, or shows a single notice when there are no rows.
 */
#include "app/main/browser_link_section.h"

#include <QGridLayout>
#include <QLabel>

namespace kakikomi::app {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

BrowserLinkSection::BrowserLinkSection(const std::vector<BrowserLinkRow>& rows, QWidget* parent)
    : QGroupBox(QString::fromUtf8("ブラウザとの連携"), parent) {
  setObjectName("browserLinks");
  auto* grid = new QGridLayout(this);
  if (rows.empty()) {
    grid->addWidget(new QLabel(QString::fromUtf8("対応するブラウザが見つかりません。"), this), 0,
                    0);
    return;
  }
  const char* headings[] = {"ブラウザ", "クイック入力", "応募・自動入力", "拡張機能"};
  for (int column = 0; column < 4; ++column) {
    auto* heading = new QLabel(QString::fromUtf8(headings[column]), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, 0, column);
  }
  int line = 1;
  for (const BrowserLinkRow& row : rows) {
    int column = 0;
    // Cells go in the struct's field order, which matches the heading order above.
    for (const std::string* cell :
         {&row.browser, &row.quick_input, &row.fill_button, &row.extension})
      grid->addWidget(new QLabel(Text(*cell), this), line, column++);
    ++line;
  }
  grid->setHorizontalSpacing(12);
}

}  // namespace kakikomi::app
