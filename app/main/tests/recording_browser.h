// A browser side that records what the dialog asks of it, for the widget
// tests: hooks set and removed, and each fill with the profile it carried.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "app/main/browser_side.h"
#include "engine/base/sjis_text.h"

namespace kakikomi::app::testing {

class RecordingBrowser : public BrowserSide {
 public:
  void SetAutoInputHook(QObject* receiver, int) override {
    Record("set");
    receiver_ = receiver;
  }
  void UnSetAutoInputHook() override { Record("unset"); }
  HandFill FillActiveTab(std::unique_ptr<CData> data) override {
    Record("active " + SjisToUtf8(data->NameKanji));
    std::lock_guard lock(mutex_);
    return hand_fill_;
  }
  void FillTab(BrowserTab tab, std::unique_ptr<CData> data, PageFilter filter) override {
    Record("tab " + std::to_string(tab.browser) + "/" + std::to_string(tab.tab) + " " +
           SjisToUtf8(data->NameKanji));
    std::lock_guard lock(mutex_);
    filter_ = std::move(filter);
  }
  void Close() override { Record("close"); }

  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }
  QObject* receiver() const { return receiver_; }
  // What the next "応募" fill answers.
  void AnswerHandFill(HandFill fill) {
    std::lock_guard lock(mutex_);
    hand_fill_ = std::move(fill);
  }
  // The page filter the last automatic fill was given.
  BrowserSide::PageFilter LastFilter() {
    std::lock_guard lock(mutex_);
    return filter_;
  }

 private:
  void Record(const std::string& call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
  }
  std::mutex mutex_;
  std::vector<std::string> calls_;
  QObject* receiver_ = nullptr;
  HandFill hand_fill_{HandFill::Outcome::kFilled, {}};
  BrowserSide::PageFilter filter_;
};

}  // namespace kakikomi::app::testing
