#pragma once

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

class QTemporaryDir;

#include "backend/core/server_install.h"
#include "core/backend/backend_placement.h"

#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/auth/password_hasher.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::auth {
class Auth;
}
namespace qv::platform::docdb {
class Database;
}
namespace qv::platform::functions {
class CallableTransport;
class Functions;
}  // namespace qv::platform::functions
namespace qv::platform::messaging {
class RemotePush;
}
namespace qv::platform::remote {
class WebSocketChannel;
}
namespace qv::backend {
class LocalBackend;
}

namespace qv::core {

struct BackendAppOptions {
  // Holds the document store, the accounts, the session, the outbox and
  // uploaded files; empty keeps the store and accounts in memory and the
  // outbox and files in a temporary folder of their own (tests).
  QString dataFolder;
  platform::auth::PasswordHasher::Strength hashStrength = platform::auth::PasswordHasher::Strength::moderate;
  // The embedded accounts' AuthOptions::sharedPassword (the demo seed's).
  QString sharedPassword;
  platform::async::Clock* clock = nullptr;  // the system clock when none
  // Installed into the embedded backend before anything can call it.
  std::vector<backend::ServerFeature> serverFeatures;
  // Where the backend runs: none chooses by the build (backendServerForBuild);
  // an empty URL embeds it in this process; any other reaches that server,
  // and the data folder then holds nothing of the backend's.
  std::optional<BackendServer> server;
};

// The process's default backend app: the document database bound to the
// named database "fernhollow", the authentication service (whose signed-in
// user every database access runs as), the backend (embedded, or a server
// reached over one connection) and the callables client for region
// "us-central1". Created once at start-up; the
// service providers hand out its instances.
class BackendApp {
 public:
  ~BackendApp();
  BackendApp(const BackendApp&) = delete;
  BackendApp& operator=(const BackendApp&) = delete;

  static bool exists();
  // Creates the default app unless one exists; either way returns it.
  static BackendApp& initializeDefault(const BackendAppOptions& options);
  // Throws std::logic_error before initializeDefault.
  static BackendApp& defaultApp();
  // Ends the default app (at exit, and between tests).
  static void shutdownDefault();

  static constexpr const char* kAppName = "[DEFAULT]";
  static constexpr const char* kRegion = "us-central1";

  platform::docdb::Database& firestore() const { return *m_database; }
  platform::auth::Auth& auth() const { return *m_auth; }
  platform::functions::Functions& functions() const { return *m_functions; }
  // Throws std::logic_error when the backend runs on a server.
  backend::LocalBackend& backend() const;
  // The connection to the server; null when the backend is embedded.
  platform::remote::WebSocketChannel* connection() const { return m_channel.get(); }
  // Where the file store answers: the embedded backend's file server, or
  // the origin the server names (getFileStoreOrigin, asked on every
  // connection, since a server restarted behind another front door may name
  // another), or until it has answered, the server's host.
  QUrl fileStoreOrigin() const;
  // fileStoreOrigin() at once, then each origin the server names that
  // differs from the one before.
  platform::async::Stream<QUrl> fileStoreOriginChanges() const;

 private:
  struct ServerFileOrigin {
    std::optional<QUrl> named;
    platform::async::StreamController<QUrl> changes;
  };
  static platform::async::Task<> learnFileStoreOrigin(platform::functions::Functions* functions,
                                                      std::shared_ptr<ServerFileOrigin> origin);

  explicit BackendApp(const BackendAppOptions& options);
  void embedBackend(const BackendAppOptions& options, platform::async::Clock& clock);
  void reachServer(const BackendServer& server, const QString& dataFolder, platform::async::Clock& clock);
  // "http(s)://<the server's host>": the file store's origin until the server names one.
  QUrl serverHostOrigin() const;

  std::unique_ptr<QTemporaryDir> m_scratch;  // outbox and files when in memory
  std::unique_ptr<platform::remote::WebSocketChannel> m_channel;
  std::unique_ptr<platform::functions::CallableTransport> m_remoteCallables;
  std::unique_ptr<platform::auth::Auth> m_auth;
  std::shared_ptr<platform::docdb::Database> m_database;
  std::unique_ptr<backend::LocalBackend> m_backend;
  std::unique_ptr<platform::functions::Functions> m_functions;
  // On a server: the push tokens of this process registered over the connection.
  std::unique_ptr<platform::messaging::RemotePush> m_remotePush;
  platform::async::Subscription m_signIns;
  // On a server: the file store's origin once the server has named it, and
  // its listeners; shared with the call that asks, which may end after this app.
  std::shared_ptr<ServerFileOrigin> m_serverFileOrigin = std::make_shared<ServerFileOrigin>();
};

}  // namespace qv::core
