// A second start brings the running program's window to the front: the
// request reaches the running program, which answers it, and the window
// comes back from being minimised; an open modal window comes first.
#include "app/main/show_request.h"

#include <gtest/gtest.h>

#include <future>

#include <QDialog>
#include <QTest>

namespace kakikomi::app {
namespace {

TEST(ShowRequestTest, ASecondStartsRequestReachesTheRunningProgram) {
  int shown = 0;
  ShowRequestListener listener([&shown] { ++shown; });
  ASSERT_TRUE(listener.listening());
  // The asking side blocks for the answer, as a second start does.
  auto asked = std::async(std::launch::async, [] { return AskRunningInstanceToShow(); });
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000));
  EXPECT_TRUE(asked.get());
  EXPECT_EQ(shown, 1);
}

TEST(ShowRequestTest, TheWindowComesBackFromBeingMinimisedAndAModalWindowComesFirst) {
  QDialog window;
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  BringToFront(&window);
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());

  QDialog modal;
  modal.setWindowModality(Qt::ApplicationModal);
  modal.show();
  modal.showMinimized();
  window.showMinimized();
  BringToFront(&window);
  EXPECT_FALSE(modal.isMinimized());
  EXPECT_TRUE(window.isMinimized());

  // A window the program has hidden on purpose stays hidden.
  modal.hide();
  window.hide();
  BringToFront(&window);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace kakikomi::app
