/*
 * A push button that holds a whole CP932 value and shows it cut to its current width, recut on
 * every value change and resize. The press and move events decide when a drag starts in drag mode,
 * and the drag carries the value as UTF-8 text.
 */
#include "app/clipboard/clip_button.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include "app/clipboard/clip_board_logic.h"
#include "engine/base/sjis_text.h"

namespace kakikomi::app {

QMimeData* MakeDragData(const std::string& value) {
  auto* data = new QMimeData;
  // The whole value, however long: no fixed-size block to copy it into.
  const QString text = QString::fromStdString(SjisToUtf8(value));
  data->setText(text);
  // Also set under an explicit UTF-8 charset type for readers that ask for that format.
  data->setData("text/plain;charset=utf-8", text.toUtf8());
  return data;
}

ClipButton::ClipButton(QWidget* parent) : QPushButton(parent) {
  // The caption is cut to the width the layout gives, never the reverse.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setMinimumHeight(20);
}

void ClipButton::SetValue(const std::string& value) {
  value_ = value;
  UpdateCaption();
}

int ClipButton::Padding() const {
  // What the style adds around a caption, as it sizes a button to its text.
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  // Sizing a button with empty text leaves only the style's frame and margins.
  return style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), this).width();
}

int ClipButton::WidthFor(const QString& text) const {
  return QFontMetrics(font()).horizontalAdvance(text) + Padding();
}

void ClipButton::UpdateCaption() {
  const QFontMetrics metrics(font());
  const auto measure = [&metrics](std::string_view text) {
    return metrics.horizontalAdvance(QString::fromStdString(SjisToUtf8(text)));
  };
  // The measure turns each CP932 candidate into UTF-8 and measures it in the button's font.
  setText(QString::fromStdString(SjisToUtf8(CutCaption(value_, width(), Padding(), measure))));
}

void ClipButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  // Recut after the base class has applied the new width.
  UpdateCaption();
}

void ClipButton::mousePressEvent(QMouseEvent* event) {
  // Only a left press can start a drag; the press point is kept to measure the pull.
  pressed_ = event->button() == Qt::LeftButton;
  press_ = event->position().toPoint();
  QPushButton::mousePressEvent(event);
}

void ClipButton::mouseMoveEvent(QMouseEvent* event) {
  const bool pulled =
      (event->position().toPoint() - press_).manhattanLength() >= QApplication::startDragDistance();
  // In any other case the normal button handling runs, so click mode and short moves still click.
  if (!drag_mode_ || !pressed_ || !pulled || value_.empty()) {
    QPushButton::mouseMoveEvent(event);
    return;
  }
  pressed_ = false;
  // The press ends here, so one press starts at most one drag and the button is no longer drawn
  // pressed.
  setDown(false);
  QMimeData* data = MakeDragData(value_);
  if (run_drag_) {
    run_drag_(data);
    return;
  }
  auto* drag = new QDrag(this);
  // QDrag takes ownership of the mime data, and exec blocks until the drop ends.
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction);
}

}  // namespace kakikomi::app
