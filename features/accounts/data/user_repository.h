#pragma once

#include <QString>
#include <optional>

#include "features/accounts/models/account_setup.h"
#include "features/accounts/models/firestore_user.h"
#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/docdb/database.h"
#include "platform/docdb/typed.h"

namespace qv::core {
class AppLogger;
}
namespace qv::platform::async {
class Clock;
}
namespace qv::platform::auth {
struct AuthUser;
}
namespace qv::platform::messaging {
class MessagingClient;
}
namespace qv::platform::functions {
class Functions;
}

namespace qv::accounts {

// The users collection and one user's document, read and written as
// FirestoreUser (the uid is the document id and is never stored).
platform::docdb::TypedCollectionReference<FirestoreUser> usersCollection(platform::docdb::Database& database);
platform::docdb::TypedDocumentReference<FirestoreUser> userDocument(platform::docdb::Database& database,
                                                                    const QString& uid);

// The user documents: reading, streaming and the writes that sign-in and
// push registration make. `clock` paces the read retries.
class UserRepository {
 public:
  UserRepository(platform::docdb::Database& database, platform::functions::Functions& functions,
                 platform::messaging::MessagingClient& messaging, core::AppLogger& logger,
                 platform::async::Clock& clock)
      : m_database(&database), m_functions(&functions), m_messaging(&messaging), m_logger(&logger), m_clock(&clock) {}

  // users/{uid} as plain data, for merges and raw reads.
  platform::docdb::DocumentReference rawUserDocument(const QString& uid) const;

  // The document each time it exists and changes; nothing while it is
  // missing. Read errors (an unknown role, say) reach the listener.
  platform::async::Stream<FirestoreUser> watchUser(const QString& uid) const;

  // Reads the document, waiting 500 ms, 1 s and 2 s after each "unavailable"
  // failure; the fourth read's outcome is final. Other failures at once.
  platform::async::Task<platform::docdb::DocumentSnapshot> getWithRetry(
      platform::docdb::DocumentReference document) const;

  // Seeds a missing document with the auth user's name, photo and e-mail.
  // Does nothing at all while `pendingStage` holds a stage: a sign-in flow
  // holds the document back until the account is complete.
  platform::async::Task<> createUserDocIfMissing(platform::auth::AuthUser user,
                                                 std::optional<AccountSetupStage> pendingStage) const;

  // Merges the profile after a sign-in or registration: the seed fields, the
  // given name (cleaned) over the stored one, and with `confirmAge` the age
  // and terms stamps at the server's time. Also an empty merge, which still
  // creates the document. Then starts the push-token registration.
  platform::async::Task<> saveSignedInProfile(platform::auth::AuthUser user, bool confirmAge,
                                              std::optional<QString> displayName) const;

  // Merges into users/{uid} exactly the player-profile fields given; nothing
  // else of the document is touched.
  platform::async::Task<> saveProfileFields(QString uid, std::optional<int> heightInches, std::optional<int> weightLbs,
                                            std::optional<Handedness> handedness,
                                            std::optional<QString> phoneNumber) const;

  // Writes the account's e-mail into users/{uid}; nothing else changes.
  platform::async::Task<> saveEmail(QString uid, QString email) const;
  // Adds uid to myUid's blockedUids once (an array union); nothing else of
  // the document changes. Fails "not-found" when the document is missing.
  platform::async::Task<> blockUid(QString myUid, QString uid) const;
  // Fails "not-found" when the document is missing.
  platform::async::Task<> removePushToken(QString uid, QString token) const;
  // Adds this device's token when pushes are already allowed; never asks,
  // never fails (a failure is logged as a warning).
  platform::async::Task<> registerPushToken(QString uid) const;
  // Asks for permission to push; once allowed, adds this device's token.
  platform::async::Task<> requestPushPermission(QString uid) const;
  // This device's token listed in uid's fcmTokens, through the backend
  // (uid must be the signed-in user); fails "not-found" when the document
  // is missing, does nothing when there is no token.
  platform::async::Task<> addDeviceToken(QString uid) const;

  bool operator==(const UserRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
  platform::functions::Functions* m_functions;
  platform::messaging::MessagingClient* m_messaging;
  core::AppLogger* m_logger;
  platform::async::Clock* m_clock;
};

}  // namespace qv::accounts
