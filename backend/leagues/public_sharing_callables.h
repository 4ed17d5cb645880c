#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

// A league's public read-only link, /l/<shareId>: the share id is the only
// key to it, so it is long and from the cryptographic random source, and
// it lives on the league as publicShareId (indexed, so the public view
// finds its league with one equality query).
namespace qv::backend::leagues {

inline constexpr int kShareIdLength = 32;

// A fresh share id: kShareIdLength letters and digits (about 190 bits).
QString generateShareId();

// enableOrgPublicSharing {orgId} -> {shareId}: by an admin of an active
// league. The league's share id; a new one when it has none. Two admins
// enabling at once get the same id.
platform::async::Task<QVariantMap> enableOrgPublicSharing(BackendServices& services, CallableRequest request);
// disableOrgPublicSharing {orgId} -> {}: by an admin of an active league.
// The share id goes, and every link made with it stops working.
platform::async::Task<QVariantMap> disableOrgPublicSharing(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::leagues
