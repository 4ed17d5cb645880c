#pragma once

#include <QString>

#include "features/teams/models/uid_map.h"
#include "platform/state/providers.h"

namespace qv::teams {

// What the providers below compute (defined in the source).
platform::async::Task<UidMap<QString>> teamNameByUidOf(platform::state::Ref& ref, QString teamId);
platform::async::Task<UidMap<QString>> teamNamesByUidOf(platform::state::Ref& ref, QString teamId);

// Each member's name as the running season shows it (the roster entry's
// name over the member's own, else "Unnamed player"), in the members' order.
extern const platform::state::FutureProvider<UidMap<QString>>::Family<QString> teamNameByUidProvider;
// Each member's own name, else "Unnamed player"; no roster lookup.
extern const platform::state::FutureProvider<UidMap<QString>>::Family<QString> teamNamesByUidProvider;

}  // namespace qv::teams
