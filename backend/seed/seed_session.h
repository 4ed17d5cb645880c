#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

#include "backend/seed/seed_settings.h"
#include "core/time/date_time.h"
#include "platform/async/task.h"

namespace qv::core {
class BackendApp;
}
namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Database;
}
namespace qv::platform::functions {
class Functions;
}

namespace qv::backend::seed {

// The seed's way into the backend: it signs up and signs in as the seeded
// people and calls the callables and writes the documents as each of them,
// through the same clients and access rules as the app.
class SeedSession {
 public:
  SeedSession(core::BackendApp& app, SeedSettings settings);

  // Signs up "<key>@<domain>" with the shared password and the name, and
  // writes the user document as registration does (name, address, the age
  // and terms stamps). Stays signed in as the new account.
  platform::async::Task<> createAccount(QString key, QString displayName);
  platform::async::Task<> signInAs(QString key);
  platform::async::Task<> signOut();
  // Whether "<key>@<domain>" signs in with the shared password.
  platform::async::Task<bool> exists(QString key);
  // Calls the callable as the account signed in now.
  platform::async::Task<QVariantMap> call(QString name, QVariantMap data);

  QString emailOf(const QString& key) const;
  QString uidOf(const QString& key) const;
  // The backend's own session, for what no callable offers.
  platform::docdb::Database& trusted() const;
  // The app's sessions, signed in as the account signed in now.
  platform::docdb::Database& client() const;
  platform::functions::Functions& functions() const;
  // The backend's clock and its time.
  platform::async::Clock& clock() const;
  core::DateTime now() const;

 private:
  core::BackendApp* m_app;
  SeedSettings m_settings;
  QHash<QString, QString> m_uids;
};

}  // namespace qv::backend::seed
