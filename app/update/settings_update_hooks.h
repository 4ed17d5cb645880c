#pragma once

#include <optional>

#include "app/update/background_updates.h"
#include "features/accounts/views/about/update_hooks.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"

namespace qv::app {

// The update state the settings area shows: what the latest check to end
// found, whichever check it was. The app's check of its release
// (latestUpdateCheckProvider: on start and again later, a failed re-check
// keeping the result before it) and the interactive check of the host's
// updater, whose window and this state then say the same, a failure too.
// None before any check has an answer.
class UpdateStateNotifier : public platform::state::Notifier<std::optional<accounts::UpdateState>> {
 public:
  std::optional<accounts::UpdateState> build() override;
  void desktopCheckEnded(const DesktopCheckResult& result);
};
extern const platform::state::NotifierProvider<UpdateStateNotifier> updateStateNotifierProvider;
// Its state, as the settings area watches it.
extern const platform::state::Provider<std::optional<accounts::UpdateState>> updateStateProvider;

// What the settings area's about screen and version footer show of the
// update check: the state above, this version's release notes, the update
// chip and the interactive check on the host's updater.
accounts::UpdateHooks settingsUpdateHooks();

}  // namespace qv::app
