#pragma once

#include <QCborMap>
#include <QString>
#include <optional>

#include "platform/async/task.h"
#include "platform/auth/client_session.h"

namespace qv::platform::remote {
class Channel;
}

namespace qv::platform::auth {

// An app's account operations on the backend server, over its connection.
// Every failure is an AuthException; a lost connection is
// "network-request-failed".
class RemoteAccounts {
 public:
  explicit RemoteAccounts(remote::Channel& channel);

  async::Task<ClientSession> signUp(QString email, QString password);
  async::Task<ClientSession> signIn(QString email, QString password);
  async::Task<ClientSession> signInAnonymously();
  async::Task<ClientSession> refresh(QString refreshToken);
  async::Task<> signOut(QString refreshToken);
  async::Task<> sendPasswordReset(QString email);
  async::Task<> confirmPasswordReset(QString code, QString newPassword);
  async::Task<> applyActionCode(QString code);

  // As the signed-in user (the connection sends the ID token).
  async::Task<> reauthenticate(QString email, QString password);
  async::Task<AuthUser> updatePassword(QString newPassword);
  async::Task<> verifyEmailChange(QString newEmail);
  async::Task<AuthUser> updateDisplayName(std::optional<QString> displayName);
  async::Task<AuthUser> reload();
  async::Task<> deleteUser();

 private:
  // `op` is a literal: it outlives the call.
  async::Task<QCborMap> call(const char* op, QCborMap body, bool asCaller = false);

  remote::Channel& m_channel;
};

// The wire forms of a session and of a user, shared with the server's side.
QCborMap encodeClientSession(const ClientSession& session);
QCborMap encodeAuthUser(const AuthUser& user);
// Both throw AuthException "internal-error" for a malformed one.
ClientSession decodeClientSession(const QCborMap& map);
AuthUser decodeAuthUser(const QCborMap& map);

}  // namespace qv::platform::auth
