#pragma once

#include <QCborMap>
#include <QString>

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
  async::Task<ClientSession> refresh(QString refreshToken);
  async::Task<> signOut(QString refreshToken);
  async::Task<> sendPasswordReset(QString email);

 private:
  // `op` is a literal: it outlives the call.
  async::Task<QCborMap> call(const char* op, QCborMap body);

  remote::Channel& m_channel;
};

// The wire form of a session, shared with the server's side.
QCborMap encodeClientSession(const ClientSession& session);
// Throws AuthException "internal-error" for a malformed one.
ClientSession decodeClientSession(const QCborMap& map);

}  // namespace qv::platform::auth
