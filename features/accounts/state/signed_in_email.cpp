/*
 * Copies the signed-in account's current e-mail into the user document when they differ.
 */
#include "features/accounts/state/signed_in_email.h"

namespace qv::accounts {

platform::async::Task<> syncSignedInEmail(AuthRepository auth, UserRepository users, std::optional<QString> stored) {
  const std::optional<platform::auth::AuthUser> user = co_await auth.reloadedUser();
  // When `stored` is none, an existing e-mail counts as different and is written.
  if (!user || !user->email || user->email == stored) co_return;
  co_await users.saveEmail(user->uid, *user->email);
}

}  // namespace qv::accounts
