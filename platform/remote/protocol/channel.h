#pragma once

#include <QCborMap>
#include <QString>
#include <functional>
#include <optional>

#include "platform/async/task.h"
#include "platform/remote/protocol/remote_error.h"

namespace qv::platform::remote {

// Whether a request carries the caller's ID token. Token refreshes and
// sign-ins carry none (they are how a token is had).
enum class Credentials { Caller, None };

// The app's one connection to the backend server, as the clients use it.
// Every request is answered or fails; when the connection is down or drops
// before the answer, it fails RemoteError "unavailable".
class Channel {
 public:
  using EventHandler = std::function<void(const QCborMap& event)>;
  using FailureHandler = std::function<void(const RemoteError& error)>;
  using TokenSource = std::function<async::Task<std::optional<QString>>()>;

  virtual ~Channel() = default;

  virtual async::Task<QCborMap> call(QString op, QCborMap body, Credentials credentials) = 0;

  // Opens a stream (a live listener): sent now, and sent again after every
  // reconnection and every reopenStreams, so the server answers each time
  // with a fresh first event. A stream failure ends it. The handle ends it
  // through closeStream.
  virtual quint64 openStream(QString op, QCborMap body, EventHandler onEvent, FailureHandler onFailure) = 0;
  virtual void closeStream(quint64 handle) = 0;
  // Sends every open stream again with the current ID token (the sign-in
  // changed). A stream a user had open waits while nobody is signed in.
  virtual void reopenStreams() = 0;

  // The ID token requests carry; without a source they carry none.
  virtual void setTokenSource(TokenSource source) = 0;
  // Push messages the server sends to this connection.
  virtual void setPushHandler(EventHandler handler) = 0;
};

}  // namespace qv::platform::remote
