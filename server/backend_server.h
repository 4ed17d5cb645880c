#pragma once

#include <QUrl>
#include <functional>
#include <memory>

#include "server/server_settings.h"

namespace qv::platform::auth {
class Auth;
}
namespace qv::platform::docdb {
class Database;
}
namespace qv::platform::remote {
class ServerEndpoint;
}
namespace qv::backend {
class LocalBackend;
}

namespace qv::server {

class DataFolderLock;

// The backend as its own program: the document database with its rules,
// the accounts, every feature's callables, push sending, the outbox and the
// file store, all in the data folder, served to apps over their connections.
class BackendServer {
 public:
  // Throws std::runtime_error for a data folder, key file or TLS files it
  // cannot use, and for a key file that does not open the data folder's
  // signing key.
  explicit BackendServer(const ServerSettings& settings);
  ~BackendServer();

  // Throws std::runtime_error when it cannot listen.
  void listen();
  QUrl url() const;

 private:
  // What a push token registered over a connection does: it is listed on its user's document.
  std::function<void(const QString&, const QString&)> listRegisteredToken();

  std::unique_ptr<DataFolderLock> m_lock;  // first: held before any store opens, let go after all closed
  std::unique_ptr<platform::auth::Auth> m_auth;
  std::shared_ptr<platform::docdb::Database> m_database;
  std::unique_ptr<backend::LocalBackend> m_backend;
  std::unique_ptr<platform::remote::ServerEndpoint> m_endpoint;
};

}  // namespace qv::server
