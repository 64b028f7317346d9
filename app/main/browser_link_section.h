// BrowserLinkSection: the settings dialog's "ブラウザとの連携" - for each
// browser found, whether it can start quick input and reach this program,
// through whose registration, and how the extension gets into it. It shows
// what is true when the dialog opens, whatever the quick-input box says.
#pragma once

#include <vector>

#include <QGroupBox>

#include "app/main/browser_integration.h"

namespace kakikomi::app {

class BrowserLinkSection : public QGroupBox {
 public:
  explicit BrowserLinkSection(const std::vector<BrowserLinkRow>& rows, QWidget* parent = nullptr);
};

}  // namespace kakikomi::app
