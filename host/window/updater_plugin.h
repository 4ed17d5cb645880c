#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/async/task.h"
#include "platform/channels/method_call.h"
#include "platform/channels/value.h"
#include "platform/updater/standard_updater_controller.h"

namespace qv::host {

class PluginRegistrar;

// The host's side of the updater channel: one instance answers every call.
// The updater controller is made on the first call of any of the three
// methods and held from then on; the feed address is the last one set.
class UpdaterPlugin final : public platform::updater::UpdaterDelegate {
 public:
  using ControllerFactory =
      std::function<std::unique_ptr<platform::updater::StandardUpdaterController>(platform::updater::UpdaterDelegate*)>;

  explicit UpdaterPlugin(ControllerFactory makeController);
  ~UpdaterPlugin() override;

  // Serves the updater channel on the registrar's messenger.
  static void registerWith(const PluginRegistrar& registrar, ControllerFactory makeController = standardController);
  // The updater over the build's feed on the site host, at this build's version.
  static std::unique_ptr<platform::updater::StandardUpdaterController> standardController(
      platform::updater::UpdaterDelegate* delegate);

  // Answers at once, but for the interactive check: that answers once the
  // check (or the one it joined) has ended, with its outcome.
  platform::async::Task<platform::channels::Value> handle(platform::channels::MethodCall call);

  std::optional<QString> feedUrlString() const override { return m_feedUrl; }
  platform::updater::StandardUpdaterController* controller() const { return m_controller.get(); }

 private:
  platform::updater::StandardUpdaterController& ensureController();

  ControllerFactory m_makeController;
  std::unique_ptr<platform::updater::StandardUpdaterController> m_controller;
  std::optional<QString> m_feedUrl;
};

}  // namespace qv::host
