#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <vector>

#include "backend/core/server_install.h"
#include "platform/async/task.h"
#include "platform/state/providers.h"

class QWidget;

namespace qv::core {
class BackendApp;
}
namespace qv::platform::async {
class FakeClock;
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
namespace qv::platform::state {
class Container;
}

namespace qv::platform::testing {

struct FeatureHarnessOptions {
  // The server sides under test, installed as the app installs them.
  std::vector<backend::ServerFeature> serverFeatures;
  // Replacements for the container, on top of the harness's own start-up values.
  std::vector<state::Override> overrides;
  // Reach the backend as dev and prod builds do: a backend server in this
  // process (with these server features), over a loopback connection. The
  // server's answers and snapshots then come over a socket: wait for them
  // (await, QTest::qWaitFor); settle() does not.
  bool remote = false;
};

// Everything a feature test stands on, in memory: the default backend app
// (database, accounts, embedded backend, callables) on a fake clock, a
// provider container with the start-up values filled in, and a root widget
// that hands the container to the views under it. One harness at a time: it
// owns the process's default backend app while it lives.
class FeatureHarness {
 public:
  explicit FeatureHarness(FeatureHarnessOptions options = {});
  ~FeatureHarness();
  FeatureHarness(const FeatureHarness&) = delete;
  FeatureHarness& operator=(const FeatureHarness&) = delete;

  core::BackendApp& app() const;
  // The client's session: the access rules apply to it, as the signed-in user.
  docdb::Database& database() const;
  // The backend's session, for seeding and checking data past the rules
  // (the server's, when remote).
  docdb::Database& trusted() const;
  auth::Auth& auth() const;
  functions::Functions& functions() const;
  state::Container& container() const;
  async::FakeClock& clock() const;
  // Parent of the views under test; provides the container to them.
  QWidget& root() const;

  // Signs in as the account named `name` (created on first use) and returns
  // its uid; a signed-in user is signed out first.
  QString signIn(const QString& name = QStringLiteral("ada"));
  void signOut();
  // The e-mail address and password signIn gives the account named `name`,
  // for another device of that user (OtherDevice).
  static QString emailOf(const QString& name);
  static QString password();
  // Remote only (std::logic_error otherwise): where the server listens.
  QUrl serverUrl() const;

  // Runs posted work until the event loop is idle.
  void settle();
  // Moves the fake clock, firing what falls due, then settles.
  void advance(std::chrono::milliseconds step);

  // Calls to the callable then wait unanswered, in flight, until
  // releaseCalls (or the harness's end): a test changes data meanwhile.
  // Embedded backend only (std::logic_error when remote).
  void holdCalls(const QString& callable);
  // Lets the held calls go on, and later ones through, then settles.
  void releaseCalls(const QString& callable);
  // How many calls to the callable are waiting.
  int heldCalls(const QString& callable) const;

  // Runs the task to its end (failures rethrown), then settles.
  template <class T>
  T await(async::Task<T> task) {
    if constexpr (std::is_void_v<T>) {
      async::waitFor(std::move(task));
      settle();
    } else {
      T value = async::waitFor(std::move(task));
      settle();
      return value;
    }
  }

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace qv::platform::testing
