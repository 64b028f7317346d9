// CColorButton: the main dialog's push button with a vertical colour
// gradient and centred text instead of the style's face. CColorControl holds
// the colours and the caption font it draws with.
#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QTimer>

namespace kakikomi::app {

class CColorControl {
 public:
  virtual ~CColorControl() = default;
  // Point size, face, bold (weight 700) and italic; replaces the old font.
  virtual void SetCaptionFont(int point_size, const QString& face, bool bold, bool italic);

  QColor text_color{255, 255, 255};
  QColor face_color;           // the style's button face
  QColor disabled_text_color;  // the style's grey text
  QColor hover_text_color{0, 0, 0};
  bool hover_tracking = false;
  bool pointer_inside = false;
  int hover_interval_ms = 10;
  bool has_caption_font = false;
  QFont caption_font;
};

// The gradient of one state, top to bottom, and the caption's colour.
struct ButtonFace {
  QColor top, bottom, text;
};

class CColorButton : public QPushButton, public CColorControl {
 public:
  static constexpr QRgb kEndColor = 0xFF00A6D8;
  static constexpr QRgb kStartColor = 0xFF3DD2FF;
  static constexpr QRgb kHoverStartColor = 0xFFB67600;

  explicit CColorButton(const QString& text, QWidget* parent = nullptr);

  // Colours the caption and the gradient by the pointer; off by default.
  void SetHoverTracking(bool on);

  // What paintEvent draws for the current state.
  ButtonFace Face() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool UpdateHover();
  QTimer hover_timer_;
};

}  // namespace kakikomi::app
