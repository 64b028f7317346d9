// ClipButton: a palette button (and the editor's preview). It keeps the whole
// value and shows it cut to its width; in drag-and-drop mode pulling it
// starts an ordinary text drag that any application takes.
#pragma once

#include <functional>
#include <string>

#include <QPoint>
#include <QPushButton>

class QMimeData;

namespace kakikomi::app {

// The text of a drag as every desktop program reads it (the value is CP932).
QMimeData* MakeDragData(const std::string& value);

class ClipButton : public QPushButton {
 public:
  explicit ClipButton(QWidget* parent = nullptr);

  // The whole value (CP932); the caption follows it and the button's width.
  void SetValue(const std::string& value);
  const std::string& value() const { return value_; }
  void SetDragMode(bool drag) { drag_mode_ = drag; }
  bool DragMode() const { return drag_mode_; }
  // The width that shows `text` whole: the text and the button's frame.
  int WidthFor(const QString& text) const;
  // Runs the drag instead of QDrag (tests).
  void SetDragRunner(std::function<void(QMimeData*)> run) { run_drag_ = std::move(run); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void UpdateCaption();
  int Padding() const;

  std::string value_;
  bool drag_mode_ = false;
  QPoint press_;
  bool pressed_ = false;
  std::function<void(QMimeData*)> run_drag_;
};

}  // namespace kakikomi::app
