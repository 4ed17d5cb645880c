#include "backend/seed/seed_session.h"

#include <chrono>

#include "backend/core/local_backend.h"
#include "core/backend/backend_app.h"
#include "features/accounts/models/firestore_user.h"
#include "features/accounts/models/seed_accounts.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions.h"

namespace qv::backend::seed {

namespace async = platform::async;
namespace docdb = platform::docdb;

SeedSession::SeedSession(core::BackendApp& app, SeedSettings settings) : m_app(&app), m_settings(std::move(settings)) {}

QString SeedSession::emailOf(const QString& key) const {
  return qv::accounts::seedAccountEmail(key, m_settings.mailDomain);
}

QString SeedSession::uidOf(const QString& key) const { return m_uids.value(key); }

docdb::Database& SeedSession::trusted() const { return m_app->backend().services().database; }

docdb::Database& SeedSession::client() const { return m_app->firestore(); }

platform::functions::Functions& SeedSession::functions() const { return m_app->functions(); }

async::Clock& SeedSession::clock() const { return m_app->backend().services().clock; }

core::DateTime SeedSession::now() const {
  const auto since = clock().now().time_since_epoch();
  return core::DateTime::fromMicrosecondsSinceEpoch(
      std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

async::Task<> SeedSession::createAccount(QString key, QString displayName) {
  platform::auth::Auth& auth = m_app->auth();
  const QString email = emailOf(key);
  const platform::auth::UserCredential created =
      co_await auth.createUserWithEmailAndPassword(email, m_settings.password);
  m_uids.insert(key, created.user.uid);
  const std::optional<QString> name = displayName;
  co_await auth.updateDisplayName(name);
  // What registration writes: the profile merged with the age and terms stamps.
  docdb::Map profile{{QStringLiteral("displayName"), displayName},
                     {QStringLiteral("email"), email},
                     {QStringLiteral("ageConfirmedAt"), docdb::FieldValue::serverTimestamp()},
                     {QStringLiteral("termsVersion"), QString::fromLatin1(qv::accounts::kTermsVersion)},
                     {QStringLiteral("termsAcceptedAt"), docdb::FieldValue::serverTimestamp()}};
  const docdb::DocumentReference user = m_app->firestore().doc(qv::accounts::userPath(created.user.uid));
  const docdb::SetOptions merge = docdb::SetOptions::mergeAll();
  co_await user.set(std::move(profile), merge);
}

async::Task<> SeedSession::signInAs(QString key) {
  platform::auth::Auth& auth = m_app->auth();
  if (auth.currentUser() && auth.currentUser()->uid == uidOf(key)) co_return;
  const QString email = emailOf(key);
  const platform::auth::UserCredential signedIn = co_await auth.signInWithEmailAndPassword(email, m_settings.password);
  m_uids.insert(key, signedIn.user.uid);
}

async::Task<> SeedSession::signOut() {
  platform::auth::Auth& auth = m_app->auth();
  if (auth.currentUser()) co_await auth.signOut();
}

async::Task<bool> SeedSession::exists(QString key) {
  try {
    co_await signInAs(key);
  } catch (const platform::auth::AuthException& error) {
    if (error.code() == QLatin1String("invalid-credential") || error.code() == QLatin1String("user-not-found"))
      co_return false;
    throw;
  }
  co_return true;
}

async::Task<QVariantMap> SeedSession::call(QString name, QVariantMap data) {
  const platform::functions::HttpsCallable callable = m_app->functions().httpsCallable(name);
  co_return co_await callable.call(std::move(data));
}

}  // namespace qv::backend::seed
