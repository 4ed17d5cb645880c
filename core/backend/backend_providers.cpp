/*
 * Exposes the default backend app's services to the provider system. Each provider looks the app
 * up when its function runs, not when the provider is defined, so BackendApp::initializeDefault
 * must come before the first read; otherwise defaultApp throws std::logic_error. The pointers own
 * nothing: disposing a provider leaves the service running, and shutdownDefault ends their use.
 */
#include "core/backend/backend_providers.h"

namespace qv::core {

const platform::state::Provider<platform::docdb::Database*> firebaseFirestoreProvider(
    "firebaseFirestoreProvider", [](platform::state::Ref&) { return &BackendApp::defaultApp().firestore(); });
const platform::state::Provider<platform::functions::Functions*> firebaseFunctionsProvider(
    "firebaseFunctionsProvider", [](platform::state::Ref&) { return &BackendApp::defaultApp().functions(); });
const platform::state::Provider<platform::auth::Auth*> firebaseAuthProvider("firebaseAuthProvider",
                                                                            [](platform::state::Ref&) {
                                                                              return &BackendApp::defaultApp().auth();
                                                                            });
const platform::state::StreamProvider<QUrl> fileStoreOriginProvider(
    "fileStoreOriginProvider", [](platform::state::Ref&) { return BackendApp::defaultApp().fileStoreOriginChanges(); });

}  // namespace qv::core
