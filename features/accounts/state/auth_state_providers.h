#pragma once

#include <QString>
#include <optional>

#include "core/backend/backend_providers.h"
#include "features/accounts/data/sign_in_methods.h"
#include "features/accounts/models/firestore_user.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_user.h"
#include "platform/state/providers.h"

namespace qv::accounts {

// What the providers below compute (defined in the source).
std::optional<QString> currentUidOf(platform::state::Ref& ref);
platform::async::Stream<std::optional<FirestoreUser>> currentUserStreamOf(platform::state::Ref& ref);
SignInMethods currentSignInMethodsOf(platform::state::Ref& ref);
std::optional<QString> currentDisplayNameOf(platform::state::Ref& ref);
std::optional<QString> currentPhotoUrlOf(platform::state::Ref& ref);
platform::async::Stream<FirestoreUser> userByUidOf(platform::state::Ref& ref, const QString& uid);

// Who is signed in, as the auth service reports it: the current user first,
// then every sign-in and sign-out.
extern const platform::state::StreamProvider<std::optional<platform::auth::AuthUser>> authStateStreamProvider;

// The signed-in uid; none before the auth service has reported and while
// signed out. Actions read it once; views of the user's data watch it.
extern const platform::state::Provider<std::optional<QString>> currentUidProvider;

// The signed-in user's document: none while signed out (or before the auth
// service has reported), loading while the document is missing and while an
// account set-up is pending, then the document each time it changes.
extern const platform::state::StreamProvider<std::optional<FirestoreUser>> currentUserStreamProvider;

// How the signed-in account signs in; empty while signed out.
extern const platform::state::Provider<SignInMethods> currentSignInMethodsProvider;

// The name to show: the document's when it is not empty, else the auth
// user's as it is (none when neither has one).
extern const platform::state::Provider<std::optional<QString>> currentDisplayNameProvider;

// The document's photo; the auth user's is never shown in its place.
extern const platform::state::Provider<std::optional<QString>> currentPhotoUrlProvider;

// Another user's document, live; a read error keeps the last value (or
// loading when none came yet).
extern const platform::state::StreamProvider<FirestoreUser>::Family<QString> userByUidProvider;

}  // namespace qv::accounts
