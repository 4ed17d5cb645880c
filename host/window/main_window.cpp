/*
 * Starts the host's main window and keeps its geometry between runs. awake() restores the saved
 * geometry, lets the App fill the window and then registers the plug-ins, stopping before them if
 * the App fails. Closing the window writes the geometry back and quits the application.
 */
#include "host/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QSaveFile>

namespace qv::host {

MainWindow::MainWindow(MainWindowOptions options, platform::channels::ChannelRegistry& messenger)
    : m_options(std::move(options)), m_registry(messenger) {
  setObjectName(QStringLiteral("main_window"));
}

MainWindow::~MainWindow() = default;

bool MainWindow::awake() {
  restoreSavedGeometry();
  // Taken before loadApp runs, since installing a view may resize the window.
  const QRect frame = geometry();
  if (m_options.loadApp && !m_options.loadApp(*this)) return false;
  setGeometry(frame);
  for (const HostPlugin& plugin : m_options.plugins)
    plugin.registerWith(m_registry.registrarForPlugin(plugin.className));
  UpdaterPlugin::registerWith(m_registry.registrarForPlugin(QStringLiteral("UpdaterPlugin")),
                              m_options.updaterController);
  return true;
}

void MainWindow::restoreSavedGeometry() {
  resize(kDefaultSize);
  QFile file(m_options.geometryFile);
  if (m_options.geometryFile.isEmpty() || !file.open(QIODevice::ReadOnly)) return;
  // A damaged file only loses the saved place: restoreGeometry refuses it.
  if (!restoreGeometry(file.read(64 * 1024))) resize(kDefaultSize);
}

void MainWindow::saveGeometryFile() const {
  if (m_options.geometryFile.isEmpty()) return;
  // QSaveFile replaces the old file only on commit, so a write cut short leaves the earlier
  // geometry in place.
  QSaveFile file(m_options.geometryFile);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(saveGeometry());
  file.commit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  saveGeometryFile();
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) QApplication::quit();
}

}  // namespace qv::host
