#pragma once

#include <QHostAddress>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "backend/core/backend.h"
#include "backend/core/server_install.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Database;
}
namespace qv::platform::messaging {
class PushGateway;
}

namespace qv::backend {

namespace files {
class FileServer;
class FileStore;
}  // namespace files
namespace mail {
class Outbox;
}
class OutboxActionMailer;
class PushSender;
class SendLimits;

struct LocalBackendOptions {
  QString dataFolder;  // holds outbox/ and files/
  platform::auth::Auth* auth = nullptr;
  std::shared_ptr<platform::docdb::Database> database;  // the app's database; the backend uses its trusted session
  platform::messaging::PushGateway* push = nullptr;
  platform::async::Clock* clock = nullptr;  // the system clock when none
  // Whether a push token is one that user's own session registered: on the
  // server, a connection's registration with the push relay. None: every
  // token (the embedded backend serves one device, its own app's).
  std::function<bool(const QString& token, const QString& uid)> pushTokenHeldBy;
  // Where the HTTP pages listen (loopback, port 0: any) and the origin
  // others reach them at (files::HttpAddressing); the server program's
  // settings name them.
  QHostAddress httpAddress = QHostAddress(QHostAddress::LocalHost);
  quint16 httpPort = 0;
  std::optional<QUrl> httpOrigin;
};

// What every handler works with: the trusted database, the auth service,
// the mail outbox, the file store and its addresses, push sending, time,
// and the limits of what one member can make it send.
struct BackendServices {
  platform::auth::Auth& auth;
  platform::docdb::Database& database;  // trusted: the access rules do not apply
  mail::Outbox& outbox;
  files::FileStore& files;
  files::FileServer& fileServer;
  PushSender& push;
  platform::async::Clock& clock;
  std::function<bool(const QString& token, const QString& uid)> pushTokenHeldBy;  // see LocalBackendOptions
  SendLimits& limits;
};

// The backend embedded in the app: the callables' registry, the loopback
// HTTP server (files and the account action page) and the services handlers
// use. Owns the auth service's mailer while it lives.
class LocalBackend {
 public:
  explicit LocalBackend(LocalBackendOptions options);
  ~LocalBackend();
  LocalBackend(const LocalBackend&) = delete;
  LocalBackend& operator=(const LocalBackend&) = delete;

  // Installs each feature's server side: callables, access rules, indexes.
  void install(std::span<const ServerFeature> features);

  Backend& callables() { return m_callables; }
  BackendServices& services() { return *m_services; }
  QUrl actionPageUrl() const;

 private:
  platform::auth::Auth& m_auth;
  std::shared_ptr<platform::docdb::Database> m_database;
  std::shared_ptr<platform::docdb::Database> m_trusted;
  Backend m_callables;
  std::unique_ptr<mail::Outbox> m_outbox;
  std::unique_ptr<files::FileStore> m_files;
  std::unique_ptr<files::FileServer> m_fileServer;
  std::unique_ptr<OutboxActionMailer> m_mailer;
  std::unique_ptr<PushSender> m_push;
  std::unique_ptr<SendLimits> m_limits;
  std::unique_ptr<BackendServices> m_services;
};

}  // namespace qv::backend
