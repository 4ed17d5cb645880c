// Renders one view of the app to a PNG on the offscreen platform, for
// looking at what a screen shows:
//   quorvale_screenshot NAME OUT.png [WIDTHxHEIGHT] [DELAY_MS]
// NAME is "main" (the main window as the host opens it) or a view name the
// App library knows (qv::app::createView).
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/app_library.h"

namespace {

QSize parseSize(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('x'));
  if (parts.size() != 2) return {};
  return QSize(parts[0].toInt(), parts[1].toInt());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: quorvale_screenshot NAME OUT.png [WIDTHxHEIGHT] [DELAY_MS]\n");
    return 2;
  }
  const QString name = args[1];
  const QString out = args[2];
  const QSize size = args.size() > 3 ? parseSize(args[3]) : QSize(1200, 800);
  // How long the view runs before it is grabbed: past its transitions, or
  // past a timer it shows something after.
  const int delayMs = args.size() > 4 ? args[4].toInt() : 400;
  if (!size.isValid() || size.isEmpty()) {
    std::fprintf(stderr, "bad size '%s'; expected WIDTHxHEIGHT\n", qPrintable(args[3]));
    return 2;
  }

  std::unique_ptr<QWidget> view;
  if (name == QLatin1String("main")) {
    auto window = std::make_unique<QMainWindow>();
    if (!qv::app::start(*window)) return 1;
    view = std::move(window);
  } else {
    QString error;
    view.reset(qv::app::createView(name, &error));
    if (!view) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 2;
    }
  }
  view->resize(size);
  view->show();
  int status = 0;
  QTimer::singleShot(delayMs, [&] {
    if (!view->grab().save(out)) {
      std::fprintf(stderr, "could not write %s\n", qPrintable(out));
      status = 1;
    }
    QApplication::quit();
  });
  QApplication::exec();
  return status;
}
