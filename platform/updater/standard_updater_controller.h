#pragma once

#include <memory>

#include "platform/updater/updater.h"

namespace qv::platform::updater {

class UpdateWindow;

// The updater with its window: made once, it starts the updater at once when
// asked to and offers the user-initiated check.
class StandardUpdaterController {
 public:
  // `driver` null: the standard window.
  StandardUpdaterController(bool startUpdater, UpdaterDelegate* updaterDelegate, UpdaterOptions options,
                            UpdaterUserDriver* driver = nullptr);
  ~StandardUpdaterController();

  Updater& updater() { return *m_updater; }
  // The interactive check, with the updater's window.
  void checkForUpdates() { m_updater->checkForUpdates(); }

 private:
  std::unique_ptr<UpdateWindow> m_window;
  std::unique_ptr<Updater> m_updater;
};

}  // namespace qv::platform::updater
