// The host program: the application object and the main window, which loads
// the App library into itself, registers the native services and serves the
// updater channel.
#include <QApplication>
#include <QDir>

#include "app/app_library.h"
#include "host/window/main_window.h"
#include "platform/channels/updater_channel.h"
#include "platform/device/app_directories.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvale"));
  QApplication::setOrganizationName(QStringLiteral("Quorvale"));

  qv::host::MainWindowOptions options;
  options.geometryFile = QDir(qv::platform::device::dataFolder()).filePath(QStringLiteral("main-window.geometry"));
  options.loadApp = [](QMainWindow& window) { return qv::app::start(window); };
  qv::host::MainWindow window(std::move(options), qv::platform::channels::hostChannelRegistry());
  if (!window.awake()) return 1;
  window.show();
  return QApplication::exec();
}
