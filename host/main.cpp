// The host program: creates the application object and the main window and
// hands the window to the App library.
#include <QApplication>
#include <QMainWindow>

#include "app/app_library.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvale"));
  QApplication::setOrganizationName(QStringLiteral("Quorvale"));

  QMainWindow window;
  window.resize(1200, 800);
  if (!qv::app::start(window)) return 1;
  window.show();
  return QApplication::exec();
}
