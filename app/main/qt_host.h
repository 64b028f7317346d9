// QtHost: the engine's messages, questions and file choices as Qt dialogs
// titled "応募手帖". A fill's worker thread may report too: its message is
// shown by the user-interface thread without the worker waiting for it.
#pragma once

#include <string>

#include "engine/base/host.h"

namespace kakikomi::app {

class QtHost : public Host {
 public:
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  std::string ChooseSaveFile(const std::string& suggested_name) override;
  std::string ChooseOpenFile() override;
  void Beep() override;

  // The stop-sign box of start-up and exit failures.
  static void ShowError(const std::string& text);
};

}  // namespace kakikomi::app
