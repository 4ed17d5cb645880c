/*
 * Builds and tears down an app for a feature test, with accounts, documents and callables running
 * in the test's own process on one fake clock. The constructor picks one of two shapes: embedded,
 * where client calls pass through a CallGate, or remote, where the app connects to a
 * LoopbackBackend by its endpoint's url. State owns the parts except the app, which the destructor
 * shuts down through BackendApp. Sign-ins, clock steps and releases settle the event loop before
 * they return, so a test can go straight on to its next step.
 */
#include "platform/testing/harness/feature_harness.h"

#include <QHash>
#include <QWidget>

#include <QTemporaryDir>

#include "backend/core/local_backend.h"
#include "core/backend/backend_app.h"
#include "core/backend/backend_providers.h"
#include "core/services/startup_providers.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/auth/auth.h"
#include "platform/device/preferences_store.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"
#include "platform/messaging/push_gateway.h"
#include "platform/remote/server_endpoint.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"
#include "platform/testing/harness/call_gate.h"
#include "platform/testing/support/event_loop.h"

namespace qv::platform::testing {

namespace {

// 2026-01-05 09:00 UTC, a Monday: a fixed start keeps dates in tests stable.
constexpr std::chrono::seconds kStart{1767603600};
const QString kPassword = QStringLiteral("harness-password");

}  // namespace

// The backend server a remote harness reaches: the embedded backend's parts
// behind a loopback endpoint, with a push gateway of its own (the app's
// installations use the process's).
struct LoopbackBackend {
  // Parts are made in the order they need each other: the backend is given the accounts, database
  // and push gateway, and the endpoint the backend's callables.
  LoopbackBackend(async::Clock& clock, std::vector<backend::ServerFeature> features) {
    auth::AuthOptions authOptions;
    authOptions.hashStrength = auth::PasswordHasher::Strength::minimal;
    authOptions.clock = &clock;
    accounts = std::make_unique<auth::Auth>(authOptions);
    docdb::DatabaseOptions databaseOptions;
    databaseOptions.clock = &clock;
    database = docdb::Database::open(databaseOptions);
    if (!files.isValid()) throw std::runtime_error("no temporary folder for the server's files");
    // A push token is the user's whose app registered it over its connection, as on the server.
    backend = std::make_unique<backend::LocalBackend>(
        backend::LocalBackendOptions{.dataFolder = files.path(),
                                     .auth = accounts.get(),
                                     .database = database,
                                     .push = &push,
                                     .clock = &clock,
                                     .pushTokenHeldBy = [this](const QString& token, const QString& uid) {
                                       // The endpoint is made after the backend that receives this
                                       // lambda; until it exists, no token counts as held by
                                       // anyone.
                                       return endpoint && endpoint->pushTokenHolder(token) == uid;
                                     }});
    backend->install(features);
    endpoint = std::make_unique<remote::ServerEndpoint>(
        remote::EndpointServices{*database, *accounts, backend->callables(), clock, push}, remote::EndpointOptions{});
    endpoint->listen();
  }

  // Destruction runs in reverse order: the endpoint goes first, then the backend, and only then
  // the database, accounts, push gateway and folder they were given.
  QTemporaryDir files;
  messaging::PushGateway push;
  std::unique_ptr<auth::Auth> accounts;
  std::shared_ptr<docdb::Database> database;
  std::unique_ptr<backend::LocalBackend> backend;
  std::unique_ptr<remote::ServerEndpoint> endpoint;
};

// The clock is declared first and so destroyed last, after the server and functions that were
// given it.
struct FeatureHarness::State {
  async::FakeClock clock{std::chrono::system_clock::time_point(kStart)};
  std::unique_ptr<LoopbackBackend> server;
  std::unique_ptr<device::PreferencesStore> preferences = device::PreferencesStore::inMemory();
  // Not owned: this points to the process's default app, which the harness's destructor shuts
  // down.
  core::BackendApp* app = nullptr;
  // Embedded only: the client's callables go through the gate.
  std::unique_ptr<CallGate> gate;
  std::unique_ptr<functions::Functions> functions;
  std::unique_ptr<state::Container> container;
  std::unique_ptr<QWidget> root;
  // Uids of the accounts signIn has created, by account name; signing out keeps them.
  QHash<QString, QString> uidsByName;
};

FeatureHarness::FeatureHarness(FeatureHarnessOptions options) : m_state(std::make_unique<State>()) {
  if (core::BackendApp::exists()) throw std::logic_error("a FeatureHarness needs the default backend app to itself");
  std::optional<core::BackendServer> placement = core::BackendServer{};  // embedded
  if (options.remote) {
    // The features move into the server here, which leaves options.serverFeatures empty, so in
    // remote mode the app below is initialized without any.
    m_state->server = std::make_unique<LoopbackBackend>(m_state->clock, std::move(options.serverFeatures));
    placement = core::BackendServer{m_state->server->endpoint->url(), {}};
  }
  m_state->app = &core::BackendApp::initializeDefault({
      .hashStrength = auth::PasswordHasher::Strength::minimal,
      .clock = &m_state->clock,
      .serverFeatures = std::move(options.serverFeatures),
      .server = placement,
  });

  // The container takes the first override of a provider: the test's own
  // come before the harness's start-up values, so they replace them.
  std::vector<state::Override> overrides = std::move(options.overrides);
  overrides.push_back(core::environmentProvider.overrideWithValue(core::AppEnvironment::local));
  overrides.push_back(core::sharedPreferencesProvider.overrideWithValue(m_state->preferences.get()));
  overrides.push_back(core::deviceInfoProvider.overrideWithValue(core::DeviceInfo{}));
  if (!options.remote) {
    // The Functions made on the gate stands in for the app's own in the provider, so calls made by
    // views can be held too, unless the test overrode that provider itself.
    m_state->gate = std::make_unique<CallGate>(m_state->app->backend().callables());
    m_state->functions = std::make_unique<functions::Functions>(*m_state->gate, m_state->app->auth(), m_state->clock,
                                                                core::BackendApp::kRegion);
    overrides.push_back(core::firebaseFunctionsProvider.overrideWithValue(m_state->functions.get()));
  }
  m_state->container = std::make_unique<state::Container>(std::move(overrides));

  m_state->root = std::make_unique<QWidget>();
  m_state->root->resize(1024, 768);
  state::provideContainer(m_state->root.get(), *m_state->container);
}

FeatureHarness::~FeatureHarness() {
  // Views go before the container they read, the container before the
  // backend its providers hold.
  if (m_state->gate) m_state->gate->releaseAll();
  // Calls the gate has just let go run on here, while the container and the app still exist.
  settle();
  m_state->root.reset();
  m_state->container.reset();
  settle();
  core::BackendApp::shutdownDefault();
  settle();
  // The server goes after the app that was connected to it.
  m_state->server.reset();
  settle();
}

core::BackendApp& FeatureHarness::app() const { return *m_state->app; }
docdb::Database& FeatureHarness::database() const { return m_state->app->firestore(); }
// In remote mode the app's database is a client of the server's, so the trusted session comes from
// the server's own database.
docdb::Database& FeatureHarness::trusted() const {
  if (m_state->server) return *m_state->server->database->trusted();
  return *m_state->app->firestore().trusted();
}
auth::Auth& FeatureHarness::auth() const { return m_state->app->auth(); }
// Prefers the gated Functions, so calls a test makes directly can be held like those made through
// the provider.
functions::Functions& FeatureHarness::functions() const {
  return m_state->functions ? *m_state->functions : m_state->app->functions();
}
state::Container& FeatureHarness::container() const { return *m_state->container; }
async::FakeClock& FeatureHarness::clock() const { return m_state->clock; }
QWidget& FeatureHarness::root() const { return *m_state->root; }

QString FeatureHarness::emailOf(const QString& name) { return name + QStringLiteral("@example.com"); }

QString FeatureHarness::password() { return kPassword; }

QUrl FeatureHarness::serverUrl() const {
  if (!m_state->server) throw std::logic_error("only a remote harness has a server");
  return m_state->server->endpoint->url();
}

// The first signIn("ada") creates the account and stores its uid; a later one finds the name,
// signs in with the same password and returns the stored uid. The uid is stored only once creation
// has succeeded, because await rethrows a failure, so a failed creation is tried again next time.
QString FeatureHarness::signIn(const QString& name) {
  if (auth().currentUser()) signOut();
  const QString email = emailOf(name);
  const auto known = m_state->uidsByName.constFind(name);
  if (known != m_state->uidsByName.constEnd()) {
    await(auth().signInWithEmailAndPassword(email, kPassword));
    return *known;
  }
  const QString uid = await(auth().createUserWithEmailAndPassword(email, kPassword)).user.uid;
  m_state->uidsByName.insert(name, uid);
  return uid;
}

void FeatureHarness::signOut() { await(auth().signOut()); }

// Qualified, because the bare name would find this member and recurse.
void FeatureHarness::settle() { testing::settle(); }

void FeatureHarness::advance(std::chrono::milliseconds step) {
  m_state->clock.advance(step);
  settle();
}

void FeatureHarness::holdCalls(const QString& callable) {
  if (!m_state->gate) throw std::logic_error("calls are held only with the embedded backend");
  m_state->gate->hold(callable);
}

// Without a gate, as in remote mode, this just settles and heldCalls gives 0, whereas holdCalls
// throws.
void FeatureHarness::releaseCalls(const QString& callable) {
  if (m_state->gate) m_state->gate->release(callable);
  settle();
}

int FeatureHarness::heldCalls(const QString& callable) const {
  return m_state->gate ? m_state->gate->waiting(callable) : 0;
}

}  // namespace qv::platform::testing
