// What the main dialog needs of the browsers: the auto-input hook that
// reports pages to fill, and the fills themselves. The program uses the hook
// library; the tests put a recorder in its place.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/cdata.h"
#include "hook/browser_tab.h"

class QObject;

namespace kakikomi::app {

class BrowserSide {
 public:
  virtual ~BrowserSide() = default;
  virtual void SetAutoInputHook(QObject* receiver, int browser_version) = 0;
  virtual void UnSetAutoInputHook() = 0;
  // Decides by the address of the tab's top document whether to fill it.
  using PageFilter = std::function<bool(const std::string& url)>;

  // Both run on a fill's worker thread and return when the fill is done.
  virtual HandFill FillActiveTab(std::unique_ptr<CData> data) = 0;
  virtual void FillTab(BrowserTab tab, std::unique_ptr<CData> data, PageFilter filter) = 0;
  // The program ends: fills still waiting for a page give up.
  virtual void Close() = 0;
};

// The hook library's browser link.
std::unique_ptr<BrowserSide> MakeHookBrowserSide();

}  // namespace kakikomi::app
