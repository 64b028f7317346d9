/*
 * Implements the tag: a frameless tool-tip window with a pale yellow fill and a label showing the
 * waiting text. The hook's messages arrive as events. The show and hide messages toggle the tag. A
 * move message places it 20 pixels right of the pointer, but only while ClickPaste says the tag
 * follows. A click message hides it once ClickPaste accepts the click, unless the click filter
 * claims that point.
 */
#include "app/clipboard/tag_window.h"

#include <algorithm>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "app/clipboard/click_paste.h"
#include "hook/system_hook.h"

namespace kakikomi::app {

CTagWindow::CTagWindow(ClickPaste* paste)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      paste_(paste),
      label_(new QLabel(this)) {
  setObjectName("tagWindow");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet("CTagWindow { background: #ffffe1; border: 1px solid #808080; }");
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, QColor(0xff, 0xff, 0xe1));
  setPalette(colors);
  resize(120, 22);
}

void CTagWindow::SetText(const QString& text) { label_->setText(text); }
QString CTagWindow::text() const { return label_->text(); }

void CTagWindow::ShowTag() {
  // As wide as the text, but never more than a sixth of the screen.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the limit is 170 pixels; on a 1920-pixel-wide screen it is 320.
  const int limit = screen ? screen->geometry().width() / 6 : 170;
  const QFontMetrics metrics(label_->font());
  const int width = std::min(metrics.horizontalAdvance(label_->text()), limit);
  // The label sits 2 pixels in from the frame's corner, and the window is 6 pixels larger each
  // way, which leaves room for the 1-pixel border around it.
  label_->setGeometry(2, 2, width + 1, metrics.height() + 1);
  resize(width + 6, metrics.height() + 6);
  show();
}

bool CTagWindow::event(QEvent* event) {
  switch (static_cast<int>(event->type())) {
    case kTagShowMessage:
      ShowTag();
      return true;
    case kTagHideMessage:
      hide();
      return true;
    case kClipMoveMessage:
      if (paste_->TagFollows()) {
        const QPoint at = static_cast<PointerEvent*>(event)->globalPosition();
        move(at.x() + 20, at.y());
        show();
      }
      return true;
    case kClipClickMessage: {
      const QPoint at = static_cast<PointerEvent*>(event)->globalPosition();
      // The filter is tested first, so a click it ignores never reaches TagClicked and the text
      // keeps waiting.
      if (!(ignored_ && ignored_(at)) && paste_->TagClicked()) hide();
      return true;
    }
    default:
      return QWidget::event(event);
  }
}

}  // namespace kakikomi::app
