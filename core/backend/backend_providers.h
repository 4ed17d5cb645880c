#pragma once

#include "core/backend/backend_app.h"
#include "platform/state/providers.h"

namespace qv::core {

// The default backend app's instances. The app keeps one of each for the
// process, so a provider re-created after nothing watched it yields the same
// instance: the database is always the one bound to "fernhollow", the
// callables client the one of region "us-central1".
extern const platform::state::Provider<platform::docdb::Database*> firebaseFirestoreProvider;
extern const platform::state::Provider<platform::functions::Functions*> firebaseFunctionsProvider;
extern const platform::state::Provider<platform::auth::Auth*> firebaseAuthProvider;
// Where the backend's file store answers now (BackendApp::fileStoreOriginChanges):
// stored files and upload addresses follow it when a server names it late
// or names another after reconnecting.
extern const platform::state::StreamProvider<QUrl> fileStoreOriginProvider;

}  // namespace qv::core
