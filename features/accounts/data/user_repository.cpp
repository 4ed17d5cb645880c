/*
 * Reads, streams and writes user documents and ties a device's push token to its user. Writes that
 * must also work without a document use a merging set, while the single-field ones use update,
 * which fails when there is none. A sign-in save reads the document, merges the seed fields and
 * then starts a separate task that runs through registerPushToken and addDeviceToken to the
 * backend. The repository holds just pointers, so coroutines can keep a cheap copy across their
 * suspensions, but the objects pointed to must outlive those tasks.
 */
#include "features/accounts/data/user_repository.h"

#include <array>
#include <chrono>

#include "core/log/app_logger.h"
#include "core/records/record_converter.h"
#include "features/accounts/data/push_token_registration.h"
#include "features/accounts/data/user_seed_fields.h"
#include "platform/auth/auth_user.h"
#include "platform/messaging/messaging_client.h"
#include "platform/state/async_value.h"

namespace qv::accounts {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using platform::messaging::AuthorizationStatus;

// One wait after each failed read in the loop of getWithRetry, 3.5 s in total; adding an entry
// adds a read as well.
constexpr std::array<std::chrono::milliseconds, 3> kRetryWaits{std::chrono::milliseconds(500), std::chrono::seconds(1),
                                                               std::chrono::seconds(2)};

// Provisional permission counts too, so such a device gets its token listed without a full grant.
bool pushAllowed(AuthorizationStatus status) {
  return status == AuthorizationStatus::authorized || status == AuthorizationStatus::provisional;
}

// A copy of the repository: the registration runs on after its starter returned.
async::Task<> registerInBackground(UserRepository users, QString uid) { co_await users.registerPushToken(uid); }

}  // namespace

docdb::TypedCollectionReference<FirestoreUser> usersCollection(docdb::Database& database) {
  return database.collection(QString::fromLatin1(kUsersCollection))
      .withConverter(core::records::converter<FirestoreUser>());
}

docdb::TypedDocumentReference<FirestoreUser> userDocument(docdb::Database& database, const QString& uid) {
  return usersCollection(database).doc(uid);
}

docdb::DocumentReference UserRepository::rawUserDocument(const QString& uid) const {
  return m_database->doc(userPath(uid));
}

async::Stream<FirestoreUser> UserRepository::watchUser(const QString& uid) const {
  const auto document = userDocument(*m_database, uid);
  // Captures the document reference by value, so the stream doesn't depend on this repository
  // object staying alive.
  return async::Stream<FirestoreUser>([document](async::Sink<FirestoreUser> sink) {
    return document.snapshots().listen(
        [sink](const docdb::TypedDocumentSnapshot<FirestoreUser>& snapshot) {
          std::optional<FirestoreUser> user;
          // Converting the stored fields can throw. The error goes to the listener and just this
          // callback returns, so the subscription stays open for later snapshots.
          try {
            user = snapshot.data();
          } catch (...) {
            sink.addError(std::current_exception());
            return;
          }
          // A missing document gives an empty optional, which is passed over without a value or an
          // error.
          if (user) sink.add(*user);
        },
        [sink](std::exception_ptr error) { sink.addError(std::move(error)); }, [sink] { sink.close(); });
  });
}

async::Task<docdb::DocumentSnapshot> UserRepository::getWithRetry(docdb::DocumentReference document) const {
  // Fetched before the first suspension: the rest of the body no longer touches the repository
  // object, just the clock.
  async::Clock& clock = *m_clock;
  for (const std::chrono::milliseconds wait : kRetryWaits) {
    try {
      co_return co_await document.get();
    } catch (const docdb::DocDbError& error) {
      if (error.code() != docdb::ErrorCode::Unavailable) throw;
    }
    // Stands after the handler because C++ doesn't allow co_await inside a catch block.
    co_await async::delay(wait, clock);
  }
  // Outside the try, so even an "unavailable" error from this last read reaches the caller.
  co_return co_await document.get();
}

async::Task<> UserRepository::createUserDocIfMissing(platform::auth::AuthUser user,
                                                     std::optional<AccountSetupStage> pendingStage) const {
  if (pendingStage) co_return;
  const docdb::DocumentReference document = rawUserDocument(user.uid);
  const docdb::DocumentSnapshot snapshot = co_await getWithRetry(document);
  if (snapshot.exists()) co_return;
  // No stored fields to respect here, hence the null: whatever the auth user has is taken.
  docdb::Map seed = seedFieldsFromAuthUser(user, nullptr);
  // Someone else may create the document between the read and this write; merging keeps those of
  // its fields that the seed doesn't carry.
  const docdb::SetOptions merge = docdb::SetOptions::mergeAll();
  co_await document.set(std::move(seed), merge);
}

async::Task<> UserRepository::saveSignedInProfile(platform::auth::AuthUser user, bool confirmAge,
                                                  std::optional<QString> displayName) const {
  // Copied before the first co_await, as the caller's repository may be gone by the time the
  // registration starts.
  const UserRepository self = *this;
  const docdb::DocumentReference document = rawUserDocument(user.uid);
  // A plain read without retries: an "unavailable" failure ends the save before anything is
  // written.
  const docdb::DocumentSnapshot snapshot = co_await document.get();
  docdb::Map fields = seedFieldsFromAuthUser(user, snapshot.exists() ? &snapshot.data() : nullptr);
  // Replaces a name the seed may have put in. A blank name cleans to nothing and leaves the stored
  // or seeded one.
  if (const std::optional<QString> name = cleanDisplayName(displayName)) {
    fields.insert_or_assign(QStringLiteral("displayName"), *name);
  }
  if (confirmAge) {
    fields.insert_or_assign(QStringLiteral("ageConfirmedAt"), docdb::FieldValue::serverTimestamp());
    fields.insert_or_assign(QStringLiteral("termsVersion"), QString::fromLatin1(kTermsVersion));
    fields.insert_or_assign(QStringLiteral("termsAcceptedAt"), docdb::FieldValue::serverTimestamp());
  }
  const docdb::SetOptions merge = docdb::SetOptions::mergeAll();
  co_await document.set(std::move(fields), merge);
  // Comes after the write because listing a token needs an existing document. The save doesn't
  // wait for it, and registerPushToken catches its own failures.
  async::spawn(registerInBackground(self, user.uid), QStringLiteral("registerPushToken"));
}

async::Task<> UserRepository::saveProfileFields(QString uid, std::optional<int> heightInches,
                                                std::optional<int> weightLbs, std::optional<Handedness> handedness,
                                                std::optional<QString> phoneNumber) const {
  // With no field given the map stays empty, and the merge below is still sent.
  docdb::Map fields;
  if (heightInches) fields.insert_or_assign(QStringLiteral("heightInches"), *heightInches);
  if (weightLbs) fields.insert_or_assign(QStringLiteral("weightLbs"), *weightLbs);
  if (handedness) fields.insert_or_assign(QStringLiteral("handedness"), core::enumName(*handedness));
  if (phoneNumber) fields.insert_or_assign(QStringLiteral("phoneNumber"), *phoneNumber);
  const docdb::DocumentReference document = rawUserDocument(uid);
  const docdb::SetOptions merge = docdb::SetOptions::mergeAll();
  co_await document.set(std::move(fields), merge);
}

async::Task<> UserRepository::saveEmail(QString uid, QString email) const {
  // Sent as an update, so a changed e-mail can't create a document that sign-in has held back.
  docdb::FieldUpdates changed{{QStringLiteral("email"), email}};
  const docdb::DocumentReference document = rawUserDocument(uid);
  co_await document.update(std::move(changed));
}

async::Task<> UserRepository::blockUid(QString myUid, QString uid) const {
  docdb::FieldUpdates blocked{{QStringLiteral("blockedUids"), docdb::FieldValue::arrayUnion({uid})}};
  const docdb::DocumentReference document = rawUserDocument(myUid);
  co_await document.update(std::move(blocked));
}

async::Task<> UserRepository::removePushToken(QString uid, QString token) const {
  docdb::FieldUpdates removal{{QStringLiteral("fcmTokens"), docdb::FieldValue::arrayRemove({token})}};
  const docdb::DocumentReference document = rawUserDocument(uid);
  co_await document.update(std::move(removal));
}

async::Task<> UserRepository::registerPushToken(QString uid) const {
  const UserRepository self = *this;
  try {
    const AuthorizationStatus status = co_await self.m_messaging->getNotificationSettings();
    if (!pushAllowed(status)) co_return;
    co_await self.addDeviceToken(uid);
  } catch (...) {
    // Catches failures of the settings read, the token fetch and the backend call alike.
    self.m_logger->logWarning(QStringLiteral("FCM token registration skipped"), std::current_exception(),
                              platform::state::captureStackTrace());
  }
}

async::Task<> UserRepository::requestPushPermission(QString uid) const {
  const UserRepository self = *this;
  const AuthorizationStatus status = co_await self.m_messaging->requestPermission();
  // Nothing is caught here, so unlike in registerPushToken a failure reaches the caller. A refusal
  // ends quietly.
  if (pushAllowed(status)) co_await self.addDeviceToken(uid);
}

async::Task<> UserRepository::addDeviceToken(QString uid) const {
  const UserRepository self = *this;
  const QString token = co_await self.m_messaging->getToken();
  if (token.isEmpty()) co_return;
  co_await listDevicePushToken(*self.m_functions, uid, token);
}

}  // namespace qv::accounts
