/*
 * Builds the updater over the driver it is given or, without one, over a window it owns, and
 * starts it when asked.
 */
#include "platform/updater/standard_updater_controller.h"

#include "platform/updater/update_window.h"

namespace qv::platform::updater {

StandardUpdaterController::StandardUpdaterController(bool startUpdater, UpdaterDelegate* updaterDelegate,
                                                     UpdaterOptions options, UpdaterUserDriver* driver) {
  if (!driver) {
    m_window = std::make_unique<UpdateWindow>();
    driver = m_window.get();
  }
  m_updater = std::make_unique<Updater>(updaterDelegate, *driver, std::move(options));
  if (startUpdater) m_updater->start();
}

// Defined here, where UpdateWindow is a complete type for unique_ptr to delete. The updater goes
// first, then the window it refers to.
StandardUpdaterController::~StandardUpdaterController() = default;

}  // namespace qv::platform::updater
