// Another X client for the clipboard hook's tests: a window with one text
// box at a fixed place. It owns the X clipboard with the text it is given,
// reports on stdout when it is ready, each press on the box and each change
// of the box's text, and prints the text once more when its stdin closes.
#include <stdio.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

namespace {

void Say(const QString& line) {
  const QByteArray bytes = (line + '\n').toUtf8();
  fwrite(bytes.data(), 1, bytes.size(), stdout);
  fflush(stdout);
}

class PressReporter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress)
      Say(QStringLiteral("pressed %1").arg(static_cast<QMouseEvent*>(event)->button()));
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString clip = argc > 1 ? QString::fromUtf8(argv[1]) : QString();

  QLineEdit box;
  box.setWindowFlag(Qt::FramelessWindowHint);
  box.setGeometry(100, 100, 300, 40);
  PressReporter reporter;
  box.installEventFilter(&reporter);
  QObject::connect(&box, &QLineEdit::textChanged, [](const QString& text) { Say("text " + text); });
  box.show();
  box.activateWindow();

  QClipboard* clipboard = QApplication::clipboard();
  auto ready = [&] {
    if (!box.windowHandle() || !box.windowHandle()->isExposed() || clipboard->text() != clip)
      return false;
    const QRect where(box.mapToGlobal(QPoint(0, 0)), box.size());
    Say(QStringLiteral("ready %1 %2 %3 %4")
            .arg(where.x())
            .arg(where.y())
            .arg(where.width())
            .arg(where.height()));
    return true;
  };
  clipboard->setText(clip);
  // The window is mapped and the clipboard owned a few event rounds later.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (ready()) poll.stop();
  });
  poll.start(20);

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    if (read(STDIN_FILENO, buffer, sizeof buffer) > 0) return;
    input.setEnabled(false);
    Say("final " + box.text());
    app.quit();
  });
  return app.exec();
}
