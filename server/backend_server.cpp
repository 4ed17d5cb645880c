/*
 * Puts the backend program together from its settings. The constructor takes the data folder's
 * lock, then opens the accounts and the database, builds the backend over them, installs the
 * features and finally makes the endpoint that serves apps. Each part is given pointers or
 * references to earlier ones, so the building order and the members' order in the class belong
 * together. Nothing is served until listen() is called. What can't be used ends the construction
 * with an exception, and the parts already made are taken down in reverse.
 */
#include "server/backend_server.h"

#include <QDir>
#include <QFile>
#include <QSslKey>
#include <stdexcept>

#include "app/composition/feature_lists.h"
#include "backend/accounts/push_token_callable.h"
#include "backend/core/local_backend.h"
#include "core/services/app_environment.h"
#include "platform/async/clock.h"
#include "platform/async/task.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/device/app_directories.h"
#include "platform/docdb/database.h"
#include "platform/messaging/push_gateway.h"
#include "platform/remote/server_endpoint.h"
#include "server/data_folder_lock.h"
#include "server/key_file.h"

namespace qv::server {

namespace {

// `what` names the kind of file in the error, for example "cannot read the TLS key"; the path is
// not part of it.
QByteArray readFile(const QString& path, const char* what) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("cannot read the ") + what);
  return file.readAll();
}

QSslConfiguration tlsFrom(const ServerSettings& settings) {
  const QList<QSslCertificate> chain =
      QSslCertificate::fromData(readFile(settings.tlsCertificateFile, "TLS certificate"), QSsl::Pem);
  // QSslKey has to be told the algorithm and comes out null when the PEM holds another kind. RSA
  // is tried first, then the same file is read as EC, and a key null after both is refused below.
  const QSslKey key(readFile(settings.tlsKeyFile, "TLS key"), QSsl::Rsa, QSsl::Pem);
  const QSslKey ecKey = key.isNull() ? QSslKey(readFile(settings.tlsKeyFile, "TLS key"), QSsl::Ec, QSsl::Pem) : key;
  if (chain.isEmpty()) throw std::runtime_error("the TLS certificate is not PEM");
  if (ecKey.isNull()) throw std::runtime_error("the TLS key is not a PEM RSA or EC key");
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificateChain(chain);
  tls.setPrivateKey(ecKey);
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);  // apps prove themselves by ID token, not certificate
  return tls;
}

// The accounts with their signing key opened by the key file; a key file
// that does not open it stops the start, naming the file.
std::unique_ptr<platform::auth::Auth> openAuth(const platform::auth::AuthOptions& options, const QString& keyFile) {
  try {
    return std::make_unique<platform::auth::Auth>(options);
  } catch (const platform::auth::AuthException& error) {
    // Just the wrong key is reworded, because its cure lies with whoever picked the key file;
    // other account errors go on unchanged.
    if (error.code() != QStringLiteral("wrong-sealing-key")) throw;
    throw std::runtime_error(QStringLiteral("the key file %1 does not open the token-signing key of %2: it is not "
                                            "the key file this data folder was first started with")
                                 .arg(keyFile, options.accountsPath)
                                 .toStdString());
  }
}

// A user without a document yet gets the token listed when the app calls
// registerPushToken after writing it.
platform::async::Task<> listToken(platform::docdb::Database* trusted, QString token, QString uid) {
  // The coroutine is spawned and outlives the call that started it, so it takes token and uid by
  // value; references to the caller's strings could dangle once it is suspended.
  platform::async::Task<bool> listing = backend::accounts::listPushToken(*trusted, token, uid);
  co_await std::move(listing);
}

}  // namespace

BackendServer::BackendServer(const ServerSettings& settings) {
  platform::async::Clock& clock = platform::async::Clock::system();
  platform::device::ensurePrivateFolder(settings.dataFolder);
  // The folder has to exist before it can be locked, and the lock comes before the stores below so
  // that a second server stops here without opening them.
  m_lock = std::make_unique<DataFolderLock>(settings.dataFolder);
  const QDir data(settings.dataFolder);

  platform::auth::AuthOptions authOptions;
  authOptions.accountsPath = data.filePath(QStringLiteral("accounts.sqlite"));
  authOptions.clock = &clock;
  authOptions.sealingKey = readKeyFile(settings.keyFile);
  m_auth = openAuth(authOptions, settings.keyFile);

  platform::docdb::DatabaseOptions databaseOptions;
  databaseOptions.file = data.filePath(QStringLiteral("fernhollow.sqlite"));
  databaseOptions.clock = &clock;
  m_database = platform::docdb::Database::open(databaseOptions);

  // The push token check runs later than this line, when m_endpoint may or may not exist. It reads
  // the member at each call, and while there is no endpoint the answer is that nobody holds the
  // token.
  m_backend = std::make_unique<backend::LocalBackend>(backend::LocalBackendOptions{
      .dataFolder = settings.dataFolder,
      .auth = m_auth.get(),
      .database = m_database,
      .push = &platform::messaging::PushGateway::instance(),
      .clock = &clock,
      // A push token is the user's whose app registered it over its connection.
      .pushTokenHeldBy = [this](const QString& token,
                                const QString& uid) { return m_endpoint && m_endpoint->pushTokenHolder(token) == uid; },
      .httpAddress = settings.httpAddress,
      .httpPort = settings.httpPort,
      .httpOrigin = settings.httpOrigin,
  });
  // Installed before the endpoint is made, because the endpoint is handed the backend's callables.
  const std::vector<backend::ServerFeature> features = app::serverFeatures(core::buildEnvironment());
  m_backend->install(features);

  platform::remote::EndpointOptions endpointOptions;
  endpointOptions.address = settings.address;
  endpointOptions.port = settings.port;
  endpointOptions.maxRequestBytes = settings.maxRequestBytes;
  endpointOptions.limits.silence = settings.silence;
  // Without a certificate file tls stays unset, and a key file named alone is not read.
  if (!settings.tlsCertificateFile.isEmpty()) endpointOptions.tls = tlsFrom(settings);
  endpointOptions.writeLogFile = data.filePath(QStringLiteral("write_ids.sqlite"));
  endpointOptions.pushTokensFile = data.filePath(QStringLiteral("push_tokens.sqlite"));
  // Made last because it refers to the database, the accounts and the backend's callables. As the
  // last member it is also destroyed first, while those still exist.
  m_endpoint = std::make_unique<platform::remote::ServerEndpoint>(
      platform::remote::EndpointServices{*m_database, *m_auth, m_backend->callables(), clock,
                                         platform::messaging::PushGateway::instance(), listRegisteredToken()},
      endpointOptions);
}

// Gives the endpoint a function that returns at once: the listing is spawned, so registering a
// token does not wait for the database. The reference it captures comes from m_backend, which
// outlives the endpoint.
std::function<void(const QString&, const QString&)> BackendServer::listRegisteredToken() {
  platform::docdb::Database& trusted = m_backend->services().database;
  return [&trusted](const QString& token, const QString& uid) {
    platform::async::spawn(listToken(&trusted, token, uid), QStringLiteral("listing a push token"));
  };
}

// Defined here because the header only forward-declares the members' types. They go in reverse
// order: endpoint, backend, database, accounts, and the lock last.
BackendServer::~BackendServer() = default;

void BackendServer::listen() { m_endpoint->listen(); }

QUrl BackendServer::url() const { return m_endpoint->url(); }

}  // namespace qv::server
