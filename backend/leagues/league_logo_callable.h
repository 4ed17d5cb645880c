#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::leagues {

// uploadOrgLogo {orgId, imageBase64, contentType: "image/jpeg"} -> {logoUrl}:
// by an admin of an active league. The image must be strict standard Base64
// of a JPEG (told by its bytes, not by what the request says) within the
// team photo's cap; it goes to the file store under a generated name, and
// the file server's address for it becomes the league's logoUrl.
platform::async::Task<QVariantMap> uploadOrgLogo(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
