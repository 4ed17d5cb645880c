#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/accounts/models/account_setup.h"

namespace qv::platform::auth {
struct AuthUser;
}

namespace qv::accounts {

// A set in insertion order.
using SignInMethods = QList<SignInMethod>;

// "password", the Google and the Apple provider's ids; anything else is other.
SignInMethod signInMethodForProviderId(const QString& providerId);

// anonymous first for an anonymous user, then each linked provider in the
// auth user's order, duplicates collapsed.
SignInMethods signInMethodsOf(const platform::auth::AuthUser& user);

// The method that confirms it's the user again: password, else google, else
// apple; none for an anonymous or other-only account.
std::optional<SignInMethod> primarySignInMethod(const SignInMethods& methods);

}  // namespace qv::accounts
