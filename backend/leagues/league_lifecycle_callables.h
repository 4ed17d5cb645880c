#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

// How a league ends for its people, each {orgId} -> {}.
namespace qv::backend::leagues {

// By the owner of an active league: the league turns archived, its public
// link is switched off, its games still to be played are cancelled (each
// with its teams' entries), and every team still linked to it unlinks (the
// team loses its orgId, the league its teamIds); the activity log records
// it. One commit while the writes fit a batch.
platform::async::Task<QVariantMap> archiveOrganization(BackendServices& services, CallableRequest request);
// By the owner of an archived league: active again. Teams that unlinked
// stay unlinked.
platform::async::Task<QVariantMap> unarchiveOrganization(BackendServices& services, CallableRequest request);
// By an admin who is not the owner (the owner must hand the league on
// first): the admin record goes and the league leaves the caller's orgIds.
platform::async::Task<QVariantMap> leaveOrganization(BackendServices& services, CallableRequest request);
// By the owner, active or archived: every team naming the league unlinks,
// the league leaves every user's orgIds, its invite codes' index entries
// go, then the league goes with everything under it (admins, seasons,
// divisions, games, brackets, announcements, activity log, invites). The
// teams keep their own rosters, schedules and history.
platform::async::Task<QVariantMap> deleteOrganization(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
