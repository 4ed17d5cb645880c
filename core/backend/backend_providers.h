#pragma once

#include "core/backend/backend_app.h"
#include "platform/state/providers.h"

namespace qv::core {

// The default backend app's instances. The app keeps one of each for the
// process, so a provider re-created after nothing watched it yields the same
// instance: the database is always the one bound to "fernhollow", the
// callables client the one of region "us-central1".
inline const auto firebaseFirestoreProvider = platform::state::Provider<platform::docdb::Database*>(
    "firebaseFirestoreProvider", [](platform::state::Ref&) { return &BackendApp::defaultApp().firestore(); });
inline const auto firebaseFunctionsProvider = platform::state::Provider<platform::functions::Functions*>(
    "firebaseFunctionsProvider", [](platform::state::Ref&) { return &BackendApp::defaultApp().functions(); });
inline const auto firebaseAuthProvider = platform::state::Provider<platform::auth::Auth*>(
    "firebaseAuthProvider", [](platform::state::Ref&) { return &BackendApp::defaultApp().auth(); });

}  // namespace qv::core
