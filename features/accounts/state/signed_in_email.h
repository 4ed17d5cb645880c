#pragma once

#include <QString>
#include <optional>

#include "features/accounts/data/auth_repository.h"
#include "features/accounts/data/user_repository.h"
#include "platform/async/task.h"

namespace qv::accounts {

// A new e-mail is confirmed through its link, away from the app; the user
// document still holds the old one until it learns of it. This reloads the
// signed-in account and writes its e-mail into the document when the one
// stored (`stored`) differs. A failure is the caller's to report.
platform::async::Task<> syncSignedInEmail(AuthRepository auth, UserRepository users, std::optional<QString> stored);

}  // namespace qv::accounts
