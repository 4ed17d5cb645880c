/*
 * Puts a server endpoint and its client apps into one test process, talking over a real loopback
 * connection. LoopbackServer builds the services on a fake clock and listens as soon as it is
 * constructed; a LoopbackApp then connects to a URL and signs its requests with the ID token of
 * its own accounts. Declaration order matters in both structs, since members hold plain pointers
 * to one another.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_action_mailer.h"
#include "platform/auth/remote_accounts.h"
#include "platform/docdb/database.h"
#include "platform/functions/callable_transport.h"
#include "platform/functions/functions_exception.h"
#include "platform/messaging/local_messaging.h"
#include "platform/messaging/push_gateway.h"
#include "platform/messaging/remote_push.h"
#include "platform/remote/server_endpoint.h"
#include "platform/remote/websocket_channel.h"

namespace qv::platform::remote::testing {

// 2026-01-05 09:00 UTC.
constexpr std::chrono::seconds kStart{1767603600};

// Keeps the codes instead of mailing them, in sending order, so a test can take the latest and
// finish the reset or the change. Recipients are not kept.
struct RecordingMailer final : auth::AuthActionMailer {
  void sendPasswordReset(const QString&, const QString& code, const std::optional<QString>&) override {
    resetCodes.append(code);
  }
  void sendEmailChangeConfirmation(const QString&, const QString& code) override { changeCodes.append(code); }
  QStringList resetCodes;
  QStringList changeCodes;
};

// dispatch is no coroutine, so the exception leaves the call itself rather than the awaited task.
struct NoCallables final : functions::CallableTransport {
  async::Task<QVariantMap> dispatch(QString, QVariantMap, std::optional<QString>, functions::CallOrigin) override {
    throw functions::FunctionsException(QStringLiteral("not-found"), QStringLiteral("No callables here."));
  }
};

// QV_REMOTE_TESTDATA must be defined by the build as a string literal naming the test data
// directory.
inline QByteArray testFile(const char* name) {
  QFile file(QDir(QStringLiteral(QV_REMOTE_TESTDATA)).filePath(QLatin1String(name)));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing test file");
  return file.readAll();
}

// A certificate for 127.0.0.1 that only these tests trust (pinned).
inline QList<QSslCertificate> loopbackCertificate() {
  return QSslCertificate::fromData(testFile("tls/loopback_cert.pem"), QSsl::Pem);
}

inline QSslConfiguration loopbackTls() {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificateChain(loopbackCertificate());
  tls.setPrivateKey(QSslKey(testFile("tls/loopback_key.pem"), QSsl::Ec, QSsl::Pem));
  // As a server, this asks the connecting app for no certificate; checking the server's own is up
  // to the app.
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  return tls;
}

// The server's side in this process: accounts, an empty database (every
// access denied), no callables and a push gateway of its own, served on a
// free loopback port.
struct LoopbackServer {
  explicit LoopbackServer(std::optional<QSslConfiguration> tls = std::nullopt) {
    auth::AuthOptions options;
    // Keeps password hashing cheap, so tests that sign in stay quick.
    options.hashStrength = auth::PasswordHasher::Strength::minimal;
    options.clock = &clock;
    accounts = std::make_unique<auth::Auth>(options);
    accounts->setActionMailer(&mailer);
    docdb::DatabaseOptions databaseOptions;
    databaseOptions.clock = &clock;
    database = docdb::Database::open(databaseOptions);
    EndpointOptions endpointOptions;
    endpointOptions.tls = std::move(tls);
    endpoint = std::make_unique<ServerEndpoint>(EndpointServices{*database, *accounts, callables, clock, push},
                                                endpointOptions);
    endpoint->listen();
  }

  // Members are destroyed in reverse order: the endpoint goes before the services it was built on,
  // and the clock and mailer outlive the accounts that were given their addresses.
  async::FakeClock clock{std::chrono::system_clock::time_point(kStart)};
  RecordingMailer mailer;
  std::unique_ptr<auth::Auth> accounts;
  std::shared_ptr<docdb::Database> database;
  NoCallables callables;
  messaging::PushGateway push;
  std::unique_ptr<ServerEndpoint> endpoint;
};

// Signed out gives no token, which the server treats as a signed-out caller. The accounts must
// outlive the task, which holds only a pointer.
inline async::Task<std::optional<QString>> idTokenOf(auth::Auth* accounts) {
  if (!accounts->currentUser()) co_return std::nullopt;
  const QString token = co_await accounts->getIdToken();
  co_return token;
}

inline async::Task<bool> allowNotifications() { co_return true; }

// An app's accounts and push client over its own connection.
struct LoopbackApp {
  LoopbackApp(const QUrl& url, async::Clock& clock, QList<QSslCertificate> pinned = {}, QString sessionPath = {})
      : channel(ChannelOptions{.url = url, .pinnedCertificates = std::move(pinned)}) {
    auth::AuthOptions options;
    options.clock = &clock;
    options.sessionPath = std::move(sessionPath);
    options.remote = std::make_shared<auth::RemoteAccounts>(channel);
    accounts = std::make_unique<auth::Auth>(options);
    // Accounts and channel need each other: the accounts are built on the channel, so the channel
    // can get its token source only afterwards.
    channel.setTokenSource([a = accounts.get()] { return idTokenOf(a); });
    push = std::make_unique<messaging::RemotePush>(channel, gateway);
    installation = std::make_unique<messaging::LocalMessaging>(QString(), &allowNotifications, gateway);
  }
  // The channel is declared first and so destroyed last. Clearing its token source keeps it from
  // calling into accounts that are already gone; the installation and the push client end before
  // that, while channel and gateway still exist.
  ~LoopbackApp() {
    installation.reset();
    push.reset();
    channel.setTokenSource({});
  }

  WebSocketChannel channel;
  std::unique_ptr<auth::Auth> accounts;
  messaging::PushGateway gateway;
  std::unique_ptr<messaging::RemotePush> push;
  std::unique_ptr<messaging::LocalMessaging> installation;
};

}  // namespace qv::platform::remote::testing
