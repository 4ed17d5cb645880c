#pragma once

#include <optional>

#include "features/accounts/views/about/update_hooks.h"
#include "platform/state/providers.h"

namespace qv::app {

// Whether the app is up to date by the latest check that succeeded: true for
// no update, false for an optional or required one, none before any.
std::optional<bool> upToDateOf(platform::state::Ref& ref);
extern const platform::state::Provider<std::optional<bool>> upToDateProvider;

// What the settings area's about screen and version footer show of the
// update check: the state above, this version's release notes, the update
// chip and the interactive check on the host's updater.
accounts::UpdateHooks settingsUpdateHooks();

}  // namespace qv::app
