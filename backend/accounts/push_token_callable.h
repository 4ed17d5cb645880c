#pragma once

#include <QString>
#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::accounts {

// The devices one account keeps in fcmTokens; a new one pushes out the oldest.
constexpr int kMaxPushTokensPerUser = 10;

// `registerPushToken` {uid, token}: lists a device's push token on the caller's
// users/{uid}, the only way one gets there (the document's rules let a
// client only remove its tokens); uid must be the caller. The token must be one the caller's own
// session registered (BackendServices::pushTokenHeldBy), so a token copied
// from a team mate's document takes nobody's pushes. "not-found" while the
// caller has no user document.
platform::async::Task<QVariantMap> registerPushToken(BackendServices& services, CallableRequest request);

// Lists the token on uid's document and removes it from any other account
// that listed it: a device takes the pushes of the account signed in on it.
// False, listing nothing, for a user without a document yet (the app
// registers again after writing it).
platform::async::Task<bool> listPushToken(platform::docdb::Database& trusted, QString token, QString uid);

}  // namespace qv::backend::accounts
