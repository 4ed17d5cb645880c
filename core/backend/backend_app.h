#pragma once

#include <QString>
#include <memory>
#include <vector>

class QTemporaryDir;

#include "backend/core/server_install.h"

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
class Functions;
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
  platform::async::Clock* clock = nullptr;  // the system clock when none
  // Installed into the embedded backend before anything can call it.
  std::vector<backend::ServerFeature> serverFeatures;
};

// The process's default backend app: the document database bound to the
// named database "fernhollow", the authentication service (whose signed-in
// user every database access runs as), the embedded backend and the
// callables client for region "us-central1". Created once at start-up; the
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
  backend::LocalBackend& backend() const { return *m_backend; }

 private:
  explicit BackendApp(const BackendAppOptions& options);

  std::unique_ptr<QTemporaryDir> m_scratch;  // outbox and files when in memory
  std::unique_ptr<platform::auth::Auth> m_auth;
  std::shared_ptr<platform::docdb::Database> m_database;
  std::unique_ptr<backend::LocalBackend> m_backend;
  std::unique_ptr<platform::functions::Functions> m_functions;
};

}  // namespace qv::core
