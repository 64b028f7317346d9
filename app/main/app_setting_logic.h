// AppSettingLogic: what the settings dialog "アプリケーションの設定" decides -
// which control shows which setting, what OK changes and marks for saving,
// the quick-input registration with its message, and what the main dialog
// does after OK (the engine's formats, re-derivation, restart).
#pragma once

#include <functional>
#include <string>

#include "app/main/browser_integration.h"
#include "engine/core/cdata.h"
#include "engine/data/main_data.h"

namespace kakikomi::app {

inline constexpr int kBirthFormatCount = 6;
inline constexpr const char* kQuickInputOnNotice =
    "応募手帖クイック入力を有効にするには、現在開いているブラウザを再起動してください。";
inline constexpr const char* kQuickInputOffNotice =
    "応募手帖クイック入力を無効にするには、現在開いているブラウザを再起動してください。";
inline constexpr const char* kRestartNotice =
    "設定の変更を有効にするために応募手帖を再起動します。";

// The dialog's controls as values; each names the control that is chosen
// or ticked when it is true.
struct AppSettingChoices {
  bool zip_without_hyphen = true;  // 1005 "ハイフンを入れない。" (else 1006)
  bool tel_without_hyphen = true;  // 1007 (else 1008)
  int birth_format = 0;            // radio 1009 + birth_format; -1 = none of them
  bool warning_sound = true;       // 1015 "警告音を鳴らす。" (else 1016)
  bool remember_position = false;  // 1017
  bool quick_input = true;         // 1018
  bool user_change_input = false;  // 1019
  bool drag_and_drop = false;      // 1020 (else 1021 click and click)
  bool operator==(const AppSettingChoices&) const = default;
};

// The message that tells the user how turning quick input on (`enable`) or
// off went: the request to restart the browser, or what failed.
std::string RegistrationMessage(bool enable, const Registration& registration);

// What the main dialog does once the settings dialog ended with OK.
struct SettingsAccepted {
  bool restart = false;          // the clipboard method changed
  bool refresh_palette = false;  // the birth format changed the shown values
};

class AppSettingLogic {
 public:
  // Registers (true) or unregisters (false) quick input with the browsers.
  using Registrar = std::function<Registration(bool enable)>;

  // `click_and_click_usable` is false where the pointer cannot be watched
  // (a Wayland session): the palette then works by drag and drop whatever
  // is stored, and the dialog shows that.
  AppSettingLogic(CMainData* main, CData* data, Registrar registrar,
                  bool click_and_click_usable = true)
      : main_(main),
        data_(data),
        registrar_(std::move(registrar)),
        click_and_click_usable_(click_and_click_usable) {}

  // The settings the dialog's sections edit.
  CMainData* main() const { return main_; }

  // The controls as the dialog opens: the method in use, not only the one stored.
  AppSettingChoices Current() const;
  bool ClickAndClickUsable() const { return click_and_click_usable_; }
  // OK: takes the choices over and marks the settings for saving. Quick
  // input is registered or unregistered when its box changed; the setting
  // follows only when that worked, so that the box shows the truth and a
  // second OK tries again.
  void Apply(const AppSettingChoices& choices);
  // After OK: the fill formats reach the engine, a new birth format is
  // derived again, and a restart is announced when one is needed.
  SettingsAccepted Accept();
  // Tells whether a browser found cannot start quick input. With it, OK
  // with the box left ticked registers again where one cannot, so that a
  // ticked box is never only a wish.
  void SetQuickInputCheck(std::function<bool()> unreached) {
    quick_input_unreached_ = std::move(unreached);
  }

 private:
  void ChangeQuickInput(bool enable);

  CMainData* main_;
  CData* data_;
  Registrar registrar_;
  bool click_and_click_usable_;
  std::function<bool()> quick_input_unreached_;
};

}  // namespace kakikomi::app
