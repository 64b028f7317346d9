// Acting inside a modal dialog that the code under test opens with exec():
// the action runs from the dialog's own event loop once the dialog shows.
#pragma once

#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace kakikomi::app::testing {

// Runs `act` on the next visible modal `Dialog` (checked every event-loop
// turn), once.
template <class Dialog>
void WhenModal(std::function<void(Dialog&)> act) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, act] {
    auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start(0);
}

}  // namespace kakikomi::app::testing
