#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <unordered_map>

#include "platform/async/task.h"
#include "platform/auth/id_tokens.h"
#include "platform/docdb/engine.h"
#include "platform/remote/protocol/frame.h"
#include "platform/remote/server_endpoint.h"

class QWebSocket;

namespace qv::platform::remote {

class CommitQueue;
class PushRelay;
class VerifiedTokens;

// One app's connection on the server: decodes its requests, runs each as
// the caller its ID token proves (none: signed out), and answers it; keeps
// the live listeners the app opened, and ends them with it. Requests run in
// the order they came: one behind a write waits until the write's group is
// committed.
class ClientConnection final : public QObject {
  Q_OBJECT

 public:
  ClientConnection(QWebSocket* socket, EndpointServices& services, CommitQueue& commits, PushRelay& pushes,
                   VerifiedTokens& tokens, QObject* parent);
  ~ClientConnection() override;

  // A push for a token this connection registered.
  void sendPush(const QCborMap& delivery);

 private:
  void onMessage(const QByteArray& frame);
  void handle(Request request);
  // Handles the waiting requests up to the next one a queued write holds back.
  void drain();
  // The requests answered at once; throws what fails them.
  QCborMap perform(const Request& request);
  static async::Task<> performLater(QPointer<ClientConnection> self, Request request);
  // Throws "unauthenticated" for a token that is not valid now.
  std::optional<auth::VerifiedIdToken> verifiedCaller(const Request& request) const;
  docdb::Caller callerOf(const Request& request) const;
  void queueCommit(const Request& request);
  void committed(quint64 id, std::exception_ptr outcome);
  void listen(const Request& request);
  void closeStream(const Request& request);
  void registerPushToken(const Request& request);
  void unregisterPushToken(const Request& request);

  void send(const Reply& reply);
  void answer(quint64 id, QCborMap body);
  void refuse(quint64 id, const RemoteError& error);

  EndpointServices& m_services;
  CommitQueue& m_commits;
  PushRelay& m_pushes;
  VerifiedTokens& m_tokens;
  QWebSocket* m_socket;
  std::deque<Request> m_waiting;
  int m_queuedWrites = 0;
  std::unordered_map<quint64, quint64> m_listeners;  // request id -> engine listener
};

}  // namespace qv::platform::remote
