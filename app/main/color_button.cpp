/*
 * Paints CColorButton itself: the style draws only a flat bevel, then Face() picks a vertical
 * two-colour gradient and a caption colour from the enabled, pressed and hover state. Hover is
 * followed through mouse moves, and after the pointer crosses the edge a timer polls the cursor
 * until the next crossing, so leaving the button is noticed even without more mouse events.
 */
#include "app/main/color_button.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kakikomi::app {

void CColorControl::SetCaptionFont(int point_size, const QString& face, bool bold, bool italic) {
  caption_font = QFont(face, point_size, bold ? QFont::Bold : QFont::Normal, italic);
  has_caption_font = true;
}

CColorButton::CColorButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  face_color = palette().color(QPalette::Button);
  disabled_text_color = palette().color(QPalette::Disabled, QPalette::ButtonText);
  // Read once here; changing hover_interval_ms later does not reach the timer.
  hover_timer_.setInterval(hover_interval_ms);
  connect(&hover_timer_, &QTimer::timeout, this, [this] {
    if (UpdateHover()) hover_timer_.stop();
  });
}

ButtonFace CColorButton::Face() const {
  // The hover colours need both tracking on and the pointer inside.
  const bool hovering = hover_tracking && pointer_inside;
  const QColor start(hovering ? kHoverStartColor : kStartColor);
  const QColor end(kEndColor);
  // Disabled: the end colour fades into the style's face made opaque, with the style's grey
  // caption.
  if (!isEnabled()) {
    QColor face = face_color;
    face.setAlpha(255);
    return {end, face, disabled_text_color};
  }
  const QColor text = hovering ? hover_text_color : text_color;
  // Down reverses the gradient, putting the start colour on top instead of at the bottom.
  if (isDown()) return {start, end, text};
  return {end, start, text};
}

void CColorButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  // The flat frame, pushed in while the button is down.
  QStyleOptionButton option;
  initStyleOption(&option);
  option.features |= QStyleOptionButton::Flat;
  painter.drawPrimitive(QStyle::PE_PanelButtonBevel, option);

  // The gradient stays inside the frame width, so the bevel still shows around it.
  const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  const QRect inner = rect().adjusted(edge, edge, -edge, -edge);
  const ButtonFace face = Face();
  QLinearGradient gradient(inner.topLeft(), inner.bottomLeft());
  gradient.setColorAt(0, face.top);
  gradient.setColorAt(1, face.bottom);
  painter.fillRect(inner, gradient);

  if (text().isEmpty()) return;
  if (has_caption_font) painter.setFont(caption_font);
  painter.setPen(face.text);
  // Clipped so that a long caption does not spill over the frame.
  painter.setClipRect(inner);
  painter.drawText(inner, Qt::AlignCenter, text());
}

void CColorButton::SetHoverTracking(bool on) {
  hover_tracking = on;
  setMouseTracking(on);
  // Turning tracking off forgets the pointer, so the plain colours return on the repaint.
  if (!on) pointer_inside = false;
  update();
}

bool CColorButton::UpdateHover() {
  const bool inside = rect().contains(mapFromGlobal(QCursor::pos()));
  if (inside == pointer_inside) return false;
  pointer_inside = inside;
  update();
  return true;
}

void CColorButton::mouseMoveEvent(QMouseEvent* event) {
  if (hover_tracking && UpdateHover()) hover_timer_.start();
  QPushButton::mouseMoveEvent(event);
}

void CColorButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // A quick second click is a second press, not something else.
  mousePressEvent(event);
}

}  // namespace kakikomi::app
