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
// link is switched off, and every team still linked to it unlinks (the
// team loses its orgId, the league its teamIds); the activity log records
// it. All in one commit.
platform::async::Task<QVariantMap> archiveOrganization(BackendServices& services, CallableRequest request);
// By the owner of an archived league: active again. Teams that unlinked
// stay unlinked.
platform::async::Task<QVariantMap> unarchiveOrganization(BackendServices& services, CallableRequest request);
// By an admin who is not the owner (the owner must hand the league on
// first): the admin record goes and the league leaves the caller's orgIds.
platform::async::Task<QVariantMap> leaveOrganization(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
