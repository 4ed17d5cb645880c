/*
 * Builds the process's one backend app and controls its lifetime. The constructor takes one of two
 * paths: reachServer wires accounts, documents, callables and push over a single connection, while
 * embedBackend builds them around a backend in this process. Both paths leave auth, database and
 * functions set, but only one of m_channel and m_backend, and the file store getters use m_channel
 * to tell the two apart. On a server, each connection triggers push registration and a lookup of
 * the file store's origin, whose answer lands in state shared with the origin streams.
 */
#include "core/backend/backend_app.h"

#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>

#include "backend/core/local_backend.h"
#include "backend/files/file_server.h"
#include "platform/async/clock.h"
#include "platform/async/task.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_identity_source.h"
#include "platform/auth/remote_accounts.h"
#include "platform/device/app_directories.h"
#include "platform/docdb/database.h"
#include "platform/docdb/remote_documents.h"
#include "platform/functions/functions.h"
#include "platform/functions/remote_callables.h"
#include "platform/messaging/push_gateway.h"
#include "platform/messaging/remote_push.h"
#include "platform/remote/websocket_channel.h"

namespace qv::core {

namespace {

// A null slot means that no default app exists. Being a function-local static, it is built on
// first use, and an app still in it at exit is destroyed after main has returned, so call
// shutdownDefault earlier if the app needs something that main owns.
std::unique_ptr<BackendApp>& defaultSlot() {
  static std::unique_ptr<BackendApp> app;
  return app;
}

// Checks for a user first, so a signed-out connection gets no token instead of a failed request
// for one. The pointer is borrowed: auth must live until the coroutine has ended.
platform::async::Task<std::optional<QString>> currentIdToken(platform::auth::Auth* auth) {
  if (!auth->currentUser()) co_return std::nullopt;
  const QString token = co_await auth->getIdToken();
  co_return token;
}

}  // namespace

// Asks the server where its file store answers and tells the listeners when
// that moved; a failure keeps what was known until the next connection asks
// again.
platform::async::Task<> BackendApp::learnFileStoreOrigin(platform::functions::Functions* functions,
                                                         std::shared_ptr<ServerFileOrigin> origin) {
  // The catch-all covers the call and the reading of its answer, so a failed lookup neither
  // reaches the spawned task's end as an error nor changes origin->named.
  try {
    const platform::functions::HttpsCallable callable = functions->httpsCallable(QStringLiteral("getFileStoreOrigin"));
    QVariantMap none;
    const QVariantMap answer = co_await callable.call(std::move(none));
    // An answer without "origin" becomes an empty URL, which is invalid and is dropped below.
    // Strict mode rejects a malformed address where the tolerant mode would try to repair it.
    const QUrl named(answer.value(QStringLiteral("origin")).toString(), QUrl::StrictMode);
    const bool web = named.scheme() == QLatin1String("https") || named.scheme() == QLatin1String("http");
    // An unset origin->named never equals a URL, so the first usable answer always passes. If a
    // reconnection brings the same origin again, the coroutine ends here and listeners hear
    // nothing.
    if (!named.isValid() || !web || named.host().isEmpty() || origin->named == named) co_return;
    // Stored before the listeners are told, so one that calls fileStoreOrigin() from its callback
    // already gets the new value.
    origin->named = named;
    origin->changes.add(named);
  } catch (...) {
  }
}

BackendApp::BackendApp(const BackendAppOptions& options) {
  platform::async::Clock& clock = options.clock ? *options.clock : platform::async::Clock::system();
  // A server given in the options wins over the build's choice even when its URL is empty: that
  // value is still set, so the build isn't asked and the test below embeds the backend.
  const std::optional<BackendServer> server =
      options.server ? options.server : backendServerForBuild(options.dataFolder);
  if (server && !server->url.isEmpty()) {
    reachServer(*server, options.dataFolder, clock);
  } else {
    embedBackend(options, clock);
  }
}

void BackendApp::reachServer(const BackendServer& server, const QString& dataFolder, platform::async::Clock& clock) {
  // Made first because the accounts, documents, callables and push below all take a reference to
  // it. The header declares it ahead of those members, so it is also destroyed after them.
  m_channel = std::make_unique<platform::remote::WebSocketChannel>(
      platform::remote::ChannelOptions{.url = server.url, .pinnedCertificates = server.pinnedCertificates});
  platform::auth::AuthOptions authOptions;
  authOptions.clock = &clock;
  // The server's refresh token, in the private data folder: a restart keeps the sign-in.
  if (!dataFolder.isEmpty()) {
    platform::device::ensurePrivateFolder(dataFolder);
    authOptions.sessionPath = QDir(dataFolder).filePath(QStringLiteral("server-session"));
  }
  authOptions.remote = std::make_shared<platform::auth::RemoteAccounts>(*m_channel);
  m_auth = std::make_unique<platform::auth::Auth>(authOptions);
  // Auth reaches its accounts through the channel and the channel gets its tokens from auth, so
  // this half of the circle can be closed only once both exist. The lambda holds a bare pointer,
  // which is why the destructor replaces the token source before m_auth goes.
  m_channel->setTokenSource([auth = m_auth.get()] { return currentIdToken(auth); });

  platform::docdb::DatabaseOptions databaseOptions;
  databaseOptions.identity = std::make_shared<platform::auth::AuthIdentitySource>(*m_auth);
  databaseOptions.clock = &clock;
  databaseOptions.remote = std::make_shared<platform::docdb::RemoteDocuments>(*m_channel, clock);
  m_database = platform::docdb::Database::open(databaseOptions);

  m_remoteCallables = std::make_unique<platform::functions::RemoteCallables>(*m_channel);
  m_functions = std::make_unique<platform::functions::Functions>(*m_remoteCallables, *m_auth, clock,
                                                                 QString::fromLatin1(kRegion));

  // The server forgets a connection's tokens when it ends, and takes them
  // only from a signed-in user: register again on both.
  m_remotePush =
      std::make_unique<platform::messaging::RemotePush>(*m_channel, platform::messaging::PushGateway::instance());
  platform::messaging::RemotePush* push = m_remotePush.get();
  platform::functions::Functions* functions = m_functions.get();
  // The handler acts on new connections only; a drop returns before push or functions is touched.
  // It carries its own share of the origin state, which the member initialiser created before this
  // constructor body ran.
  QObject::connect(m_channel.get(), &platform::remote::WebSocketChannel::connectionChanged, m_channel.get(),
                   [push, functions, origin = m_serverFileOrigin](bool connected) {
                     if (!connected) return;
                     push->registerAll();
                     platform::async::spawn(learnFileStoreOrigin(functions, origin),
                                            QStringLiteral("file store origin"));
                   });
  // A sign-out arrives as an empty user and registers nothing. Both triggers are needed: the
  // connection may come up before anyone signs in, and a signed-in user may lose the connection
  // and get it back.
  m_signIns = m_auth->authStateChanges().listen([push](const std::optional<platform::auth::AuthUser>& user) {
    if (user) push->registerAll();
  });
}

void BackendApp::embedBackend(const BackendAppOptions& options, platform::async::Clock& clock) {
  // This one flag picks the account options, the database file and the folder for mail and uploads
  // together, so the parts can't end up split between memory and disk.
  const bool inMemory = options.dataFolder.isEmpty();
  // The accounts, the session and the store live here: private before any is opened.
  if (!inMemory) platform::device::ensurePrivateFolder(options.dataFolder);

  // The shared fields are assigned after this choice, so they apply to both forms and override
  // whatever inFolder put in them.
  platform::auth::AuthOptions authOptions =
      inMemory ? platform::auth::AuthOptions{} : platform::auth::AuthOptions::inFolder(options.dataFolder);
  authOptions.hashStrength = options.hashStrength;
  authOptions.sharedPassword = options.sharedPassword;
  authOptions.clock = &clock;
  m_auth = std::make_unique<platform::auth::Auth>(authOptions);

  platform::docdb::DatabaseOptions databaseOptions;
  // ":memory:" is SQLite's own name for a database that has no file and vanishes when closed.
  databaseOptions.file =
      inMemory ? QStringLiteral(":memory:") : QDir(options.dataFolder).filePath(QStringLiteral("fernhollow.sqlite"));
  databaseOptions.identity = std::make_shared<platform::auth::AuthIdentitySource>(*m_auth);
  databaseOptions.clock = &clock;
  m_database = platform::docdb::Database::open(databaseOptions);

  // Mail and uploads are files even in memory: each app gets its own
  // scratch folder, so apps running side by side never see each other's.
  if (inMemory) {
    // QTemporaryDir deletes its folder when destroyed. m_scratch is the first member declared, so
    // it goes last, after the backend that uses the folder.
    m_scratch = std::make_unique<QTemporaryDir>();
    // Throwing here leaves the constructor: the members built so far are destroyed, ~BackendApp
    // does not run, and initializeDefault leaves its slot empty, so a later call can try again.
    if (!m_scratch->isValid()) throw std::runtime_error("no temporary folder for the in-memory backend's files");
  }
  // The backend borrows auth as a bare pointer but shares the database. It is declared after
  // m_auth and so is destroyed before it.
  m_backend = std::make_unique<backend::LocalBackend>(backend::LocalBackendOptions{
      .dataFolder = inMemory ? m_scratch->path() : options.dataFolder,
      .auth = m_auth.get(),
      .database = m_database,
      .push = &platform::messaging::PushGateway::instance(),
      .clock = &clock,
  });
  // Has to come before m_functions is built on the backend's callables, so the features are in
  // place by the time functions() has a client to hand out.
  m_backend->install(options.serverFeatures);
  m_functions = std::make_unique<platform::functions::Functions>(m_backend->callables(), *m_auth, clock,
                                                                 QString::fromLatin1(kRegion));
}

// Runs before any member is destroyed, and the order matters: the sign-in listener holds a bare
// pointer to the push object, so it is cancelled before that object is deleted. In an embedded app
// there is no push object or channel, and those steps do nothing.
BackendApp::~BackendApp() {
  m_signIns.cancel();
  m_remotePush.reset();
  // Sends still in flight on the connection must not reach for the auth service.
  if (m_channel) m_channel->setTokenSource({});
}

backend::LocalBackend& BackendApp::backend() const {
  if (!m_backend) throw std::logic_error("the backend runs on a server: it has no embedded backend here");
  return *m_backend;
}

QUrl BackendApp::serverHostOrigin() const {
  QUrl origin;
  origin.setScheme(m_channel->url().scheme() == QLatin1String("wss") ? QStringLiteral("https")
                                                                     : QStringLiteral("http"));
  origin.setHost(m_channel->url().host());
  return origin;
}

QUrl BackendApp::fileStoreOrigin() const {
  if (m_channel) return m_serverFileOrigin->named.value_or(serverHostOrigin());
  return backend().services().fileServer.baseUrl();
}

// An embedded backend's stream gives its one address. On a server, the stream captures the shared
// state and the guessed origin by value, not this app. The named origin is read when someone
// listens, so a late listener starts with the server's answer instead of the guess, and later
// changes follow it.
platform::async::Stream<QUrl> BackendApp::fileStoreOriginChanges() const {
  if (!m_channel) return platform::async::Stream<QUrl>::value(fileStoreOrigin());
  return platform::async::Stream<QUrl>(
      [origin = m_serverFileOrigin, guess = serverHostOrigin()](platform::async::Sink<QUrl> sink) {
        sink.add(origin->named.value_or(guess));
        return origin->changes.stream().listen([sink](const QUrl& named) { sink.add(named); });
      });
}

bool BackendApp::exists() { return defaultSlot() != nullptr; }

// Options passed while an app exists are ignored. The slot is filled only after the constructor
// returns, so code run during construction must not call defaultApp(): it would throw.
BackendApp& BackendApp::initializeDefault(const BackendAppOptions& options) {
  auto& slot = defaultSlot();
  if (!slot) slot.reset(new BackendApp(options));
  return *slot;
}

BackendApp& BackendApp::defaultApp() {
  if (!exists()) throw std::logic_error("the backend app is used before start-up initialised it");
  return *defaultSlot();
}

// Does nothing when there is no app. References taken from the app's getters must not be used
// afterwards; a later initializeDefault builds a new app.
void BackendApp::shutdownDefault() { defaultSlot().reset(); }

}  // namespace qv::core
