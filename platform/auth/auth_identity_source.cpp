/*
 * Keeps the uid of the latest auth state and calls the handler when it differs, so a state with
 * the same uid passes silently. The uid is stored first, and the handler already reads the new
 * one.
 */
#include "platform/auth/auth_identity_source.h"

namespace qv::platform::auth {

AuthIdentitySource::AuthIdentitySource(Auth& auth) {
  m_subscription = auth.authStateChanges().listen([this](const std::optional<AuthUser>& user) {
    const std::optional<QString> uid = user ? std::optional(user->uid) : std::nullopt;
    if (uid == m_uid) return;
    m_uid = uid;
    // The current user arrives as soon as listen is called, before a handler can have been set.
    if (m_handler) m_handler();
  });
}

}  // namespace qv::platform::auth
