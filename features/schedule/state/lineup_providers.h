#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "features/schedule/data/lineup_repository.h"
#include "features/schedule/models/lineup.h"
#include "platform/device/share_service.h"
#include "platform/state/providers.h"

namespace qv::schedule {

class LineupSharing;

LineupRepository lineupRepositoryOf(platform::state::Ref& ref);
platform::async::Stream<std::optional<Lineup>> eventLineupOf(platform::state::Ref& ref, const QString& teamId,
                                                             const QString& seasonId, const QString& eventId);

extern const platform::state::Provider<LineupRepository> lineupRepositoryProvider;
// An event's lineup; none without a document or when the read is refused.
extern const platform::state::StreamProvider<std::optional<Lineup>>::Family<QString, QString, QString>
    eventLineupProvider;
// Where a printed lineup is saved (on the desktop, a save panel); tests put
// a recording service in.
extern const platform::state::Provider<platform::device::ShareService*> lineupFileShareProvider;
// The team chat's side of sharing a lineup; none until the chat's client
// install provides it.
extern const platform::state::Provider<std::shared_ptr<LineupSharing>> lineupSharingProvider;

}  // namespace qv::schedule
