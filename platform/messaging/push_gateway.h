#pragma once

#include <QString>
#include <memory>

#include "platform/messaging/push_message.h"

namespace qv::platform::messaging {

// An installation that takes pushes for its token.
class PushReceiver {
 public:
  virtual ~PushReceiver() = default;
  virtual void receive(const PushMessage& message) = 0;
};

// Where an app's tokens are registered too when its push service is the
// backend server's, over the app's connection: told of every token an
// installation attaches or lets go.
class PushUplink {
 public:
  virtual ~PushUplink() = default;
  virtual void attached(const QString& token) = 0;
  virtual void detached(const QString& token) = 0;
};

// The push service: installations attach their tokens; a sender (the
// backend) sends a message to a token and the installation holding it gets
// the message on the event loop, after send has returned.
class PushGateway {
 public:
  PushGateway();
  ~PushGateway();
  PushGateway(const PushGateway&) = delete;
  PushGateway& operator=(const PushGateway&) = delete;

  // The process's gateway.
  static PushGateway& instance();

  void attach(const QString& token, PushReceiver* receiver);
  void detach(const QString& token);
  bool isRegistered(const QString& token) const;
  // Null: none. A new uplink is told of the tokens attached so far.
  void setUplink(PushUplink* uplink);
  // Hands a message the server sent (already stamped) to the installation
  // holding the token, on the event loop; dropped when none holds it.
  void deliver(const QString& token, const PushMessage& message);

  // Stamps the message with an id and the send time and queues it for the
  // token's installation; returns the message id. Throws MessagingError
  // "registration-token-not-registered" for a token no installation holds
  // (the sender should drop it) and "invalid-argument" for an empty token.
  QString send(const QString& token, PushMessage message);

 private:
  struct State;
  std::shared_ptr<State> m_state;
};

}  // namespace qv::platform::messaging
