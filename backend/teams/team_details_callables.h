#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::teams {

// uploadTeamPhoto {teamId, imageBase64, contentType: "image/jpeg"} ->
// {photoUrl}: by staff. The JPEG goes to the file store under a generated
// name and its address becomes the team's photoUrl.
platform::async::Task<QVariantMap> uploadTeamPhoto(BackendServices& services, CallableRequest request);
// changeTeamSport {teamId, sport} -> {}: by an admin. Positions belong to a
// sport, so a new sport clears every position on the running season's
// roster in the same commit; the same sport writes nothing.
platform::async::Task<QVariantMap> changeTeamSport(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::teams
