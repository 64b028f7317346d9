// CTagWindow: the small window that follows the pointer and shows the text
// waiting to be pasted. It never takes the focus or a click, so the click
// that pastes lands in the field under it.
#pragma once

#include <functional>

#include <QWidget>

class QLabel;

namespace kakikomi::app {

class ClickPaste;

inline constexpr int kTagShowMessage = 34520;
inline constexpr int kTagHideMessage = 34521;

class CTagWindow : public QWidget {
 public:
  explicit CTagWindow(ClickPaste* paste);

  void SetText(const QString& text);
  QString text() const;
  // Clicks that the palette does not count (its own buttons) leave the tag up.
  void SetClickFilter(std::function<bool(QPoint)> ignored) { ignored_ = std::move(ignored); }

 protected:
  bool event(QEvent* event) override;

 private:
  void ShowTag();

  ClickPaste* paste_;
  QLabel* label_;
  std::function<bool(QPoint)> ignored_;
};

}  // namespace kakikomi::app
