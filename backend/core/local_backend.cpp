/*
 * Builds the embedded backend in the order its parts need each other. The outbox and file store
 * come first, then the HTTP server, whose address the mailer needs for its links, then the trusted
 * database session and the push sender that works on it. BackendServices gathers references to
 * these parts, and install() hands them to each feature together with the callables registry and
 * the access rules.
 */
#include "backend/core/local_backend.h"

#include <QDir>
#include <stdexcept>

#include "backend/core/account_action_page.h"
#include "backend/core/outbox_action_mailer.h"
#include "backend/core/push_sender.h"
#include "backend/core/send_limits.h"
#include "backend/files/file_server.h"
#include "backend/files/file_store.h"
#include "backend/files/loopback_http_server.h"
#include "backend/mail/outbox.h"
#include "platform/async/clock.h"
#include "platform/auth/auth.h"
#include "platform/docdb/database.h"
#include "platform/messaging/push_gateway.h"

namespace qv::backend {

namespace {

// Checks the pointer inside the initializer list, before m_callables is built from the reference.
platform::auth::Auth& required(platform::auth::Auth* auth) {
  if (!auth) throw std::invalid_argument("the local backend needs the auth service");
  return *auth;
}

// getFileStoreOrigin {} -> {origin}: where stored files and uploads are
// reached, which an app on another machine cannot work out from its
// connection alone.
platform::async::Task<QVariantMap> fileStoreOriginAnswer(QUrl origin) {
  // The coroutine holds `origin` by value, so the answer does not depend on the caller's
  // temporary.
  co_return QVariantMap{{QStringLiteral("origin"), origin.toString(QUrl::FullyEncoded)}};
}

}  // namespace

LocalBackend::LocalBackend(LocalBackendOptions options)
    : m_auth(required(options.auth)), m_database(std::move(options.database)), m_callables(m_auth) {
  if (!m_database) throw std::invalid_argument("the local backend needs the database");
  platform::async::Clock& clock = options.clock ? *options.clock : platform::async::Clock::system();
  platform::messaging::PushGateway& push = options.push ? *options.push : platform::messaging::PushGateway::instance();
  const QDir data(options.dataFolder);
  m_outbox = std::make_unique<mail::Outbox>(data.filePath("outbox"), clock);
  m_files = std::make_unique<files::FileStore>(data.filePath("files"), clock);
  m_fileServer = std::make_unique<files::FileServer>(
      *m_files, files::HttpAddressing{
                    .address = options.httpAddress, .port = options.httpPort, .publicOrigin = options.httpOrigin});
  addAccountActionPage(m_fileServer->http(), m_auth);
  m_mailer = std::make_unique<OutboxActionMailer>(*m_outbox, actionPageUrl());
  m_auth.setActionMailer(m_mailer.get());
  m_trusted = m_database->trusted();
  m_push = std::make_unique<PushSender>(*m_trusted, push);
  auto heldBy = options.pushTokenHeldBy;
  if (!heldBy) heldBy = [](const QString&, const QString&) { return true; };
  m_limits = std::make_unique<SendLimits>(clock);
  m_callables.registerCallable(QStringLiteral("getFileStoreOrigin"),
                               [this](CallableRequest) { return fileStoreOriginAnswer(m_fileServer->baseUrl()); });
  // Comes last because it binds references to the objects made above. The values follow the order
  // of the struct's fields.
  m_services.reset(new BackendServices{m_auth, *m_trusted, *m_outbox, *m_files, *m_fileServer, *m_push, clock,
                                       std::move(heldBy), *m_limits});
}

// Members are destroyed after this body, so auth lets go of the mailer before it is freed.
LocalBackend::~LocalBackend() { m_auth.setActionMailer(nullptr); }

void LocalBackend::install(std::span<const ServerFeature> features) {
  // Lives only for this call, so a feature must not keep a pointer to it.
  ServerInstall install{m_callables, m_database->rules(), *m_trusted, *m_services};
  for (ServerFeature feature : features) feature(install);
}

QUrl LocalBackend::actionPageUrl() const { return QUrl(m_fileServer->baseUrl().toString() + "/auth/action"); }

}  // namespace qv::backend
