/*
 * Implements BrowserSide by passing each call on to the system hook and the tab-fill functions.
 * The browser link opens when the object is built and closes in Close. The class is in an
 * anonymous namespace, so MakeHookBrowserSide is the only way to get one.
 */
#include "app/main/browser_side.h"
#include "hook/system_hook.h"
#include "hook/tab_fill.h"

namespace kakikomi::app {
namespace {

class HookBrowserSide : public BrowserSide {
 public:
  HookBrowserSide() {
    // The "応募" button works while automatic input is off too.
    OpenBrowserLink();
  }
  void SetAutoInputHook(QObject* receiver, int browser_version) override {
    CSystemHook::SetAutoInputHook(receiver, browser_version);
  }
  void UnSetAutoInputHook() override { CSystemHook::UnSetAutoInputHook(); }
  HandFill FillActiveTab(std::unique_ptr<CData> data) override {
    return FillActiveBrowserTab(std::move(data));
  }
  void FillTab(BrowserTab tab, std::unique_ptr<CData> data, PageFilter filter) override {
    FillBrowserTab(tab, std::move(data), filter);
  }
  void Close() override { CloseBrowserLink(); }
};

}  // namespace

std::unique_ptr<BrowserSide> MakeHookBrowserSide() { return std::make_unique<HookBrowserSide>(); }

}  // namespace kakikomi::app
