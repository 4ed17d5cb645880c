#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "host/window/plugin_registry.h"
#include "host/window/updater_plugin.h"

namespace qv::host {

struct MainWindowOptions {
  // Where the window's size and position are kept between runs.
  QString geometryFile;
  // Puts the App library's view into the window; false when the App could
  // not start.
  std::function<bool(QMainWindow&)> loadApp;
  std::vector<HostPlugin> plugins = generatedPlugins();
  UpdaterPlugin::ControllerFactory updaterController = UpdaterPlugin::standardController;
};

// The host's main window. Closing it ends the program, whatever other
// window (the updater's) is open.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr QSize kDefaultSize{1200, 800};

  MainWindow(MainWindowOptions options, platform::channels::ChannelRegistry& messenger);
  ~MainWindow() override;

  // In order: the saved geometry (else the default size), the App's view,
  // that geometry again (installing the view sizes the window to it), the
  // plug-ins in their fixed order and the updater plug-in last. False when
  // the App could not start.
  bool awake();

  const PluginRegistry& plugins() const { return m_registry; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void restoreSavedGeometry();
  void saveGeometryFile() const;

  MainWindowOptions m_options;
  PluginRegistry m_registry;
};

}  // namespace qv::host
