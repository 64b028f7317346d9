/*
 * Checks that CColorButton paints a vertical gradient whose ends swap while pressed and whose
 * bottom turns to the face colour when disabled. It also checks that the caption and bottom
 * colours follow the hover state. Pixels are read from a grab of the widget, so the checks see
 * what is actually drawn.
 */
#include "app/main/color_button.h"

#include <gtest/gtest.h>

#include <QImage>

namespace kakikomi::app {
namespace {

// Samples the middle column at a fraction of the height. On the 120 by 60 button below, 0.1 reads
// row 6 and 0.9 reads row 54.
QColor Pixel(CColorButton& button, double height_fraction) {
  const QImage image = button.grab().toImage();
  return image.pixelColor(image.width() / 2, static_cast<int>(image.height() * height_fraction));
}

// Close enough: the gradient is sampled a few pixels inside its ends.
bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
         std::abs(a.blue() - b.blue()) < 24;
}

TEST(CColorButtonTest, PressingReversesTheGradientAndDisablingEndsInTheFace) {
  CColorButton button{QString()};  // no caption over the sampled pixels
  button.resize(120, 60);
  const QColor end(CColorButton::kEndColor), start(CColorButton::kStartColor);

  EXPECT_TRUE(Near(Pixel(button, 0.1), end));
  EXPECT_TRUE(Near(Pixel(button, 0.9), start));
  button.setDown(true);
  EXPECT_TRUE(Near(Pixel(button, 0.1), start));
  EXPECT_TRUE(Near(Pixel(button, 0.9), end));
  button.setDown(false);

  button.setEnabled(false);
  EXPECT_TRUE(Near(Pixel(button, 0.1), end));
  EXPECT_TRUE(Near(Pixel(button, 0.9), button.face_color));
  EXPECT_EQ(button.Face().text, button.disabled_text_color);
}

TEST(CColorButtonTest, CaptionColourFollowsTheState) {
  CColorButton button(QString::fromUtf8("応募"));
  EXPECT_EQ(button.Face().text, QColor(255, 255, 255));
  // Hover colours need both tracking on and the pointer inside. Switching tracking off restores
  // the normal bottom colour even though pointer_inside stays true.
  button.SetHoverTracking(true);
  button.pointer_inside = true;
  EXPECT_EQ(button.Face().text, QColor(0, 0, 0));
  EXPECT_EQ(button.Face().bottom, QColor(CColorButton::kHoverStartColor));
  button.SetHoverTracking(false);
  EXPECT_EQ(button.Face().bottom, QColor(CColorButton::kStartColor));

  button.SetCaptionFont(14, "Noto Sans CJK JP", true, true);
  EXPECT_EQ(button.caption_font.pointSize(), 14);
  EXPECT_EQ(button.caption_font.weight(), QFont::Bold);
  EXPECT_TRUE(button.caption_font.italic());
}

}  // namespace
}  // namespace kakikomi::app
