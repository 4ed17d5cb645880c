#pragma once

#include <QVariantMap>

#include <optional>

#include "backend/core/callable_request.h"
#include "features/leagues/models/organization.h"
#include "features/teams/models/team_enums.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::platform::docdb {
class DocumentReference;
class WriteBatch;
}  // namespace qv::platform::docdb

namespace qv::backend::leagues {

// The request's "sport": a known sport's stored name, else refused with
// "invalid-argument".
qv::teams::TeamSport requireLeagueSport(const QVariantMap& data);

// Adds to `batch` a league its owner founds: the league document at
// `league`, the owner's admin record, the league on the owner's user
// document and the activity entry.
void addFoundedLeague(BackendServices& services, platform::docdb::WriteBatch& batch,
                      const platform::docdb::DocumentReference& league, const qv::leagues::Organization& organization,
                      const std::optional<QString>& ownerName);

// createOrganization {name, sport, colorHex} -> {orgId}: any signed-in user
// founds an active league and becomes its owner. The name is trimmed and
// must keep 1 to 50 characters, the sport must be a known sport's stored
// name and the colour "#" and six hexadecimal digits. In one commit the
// league, its owner's admin record, the league on the owner's user document
// and the activity entry land together.
platform::async::Task<QVariantMap> createOrganization(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
