#pragma once

#include <QString>
#include <stdexcept>

#include "platform/channels/method_call.h"
#include "platform/channels/value.h"

namespace qv::platform::channels {

// Every way a method call can fail; catch this to handle them all.
class ChannelError : public std::runtime_error {
 public:
  explicit ChannelError(const QString& message);
};

// The host answered the call with an error.
class PlatformError : public ChannelError {
 public:
  PlatformError(QString code, QString message, Value details = {});
  const QString& code() const { return m_code; }
  const QString& message() const { return m_message; }
  const Value& details() const { return m_details; }

 private:
  QString m_code;
  QString m_message;
  Value m_details;
};

// The host has a handler for the channel but not for this method. Handlers
// throw it for a method name they do not know.
class NotImplementedError : public ChannelError {
 public:
  NotImplementedError(QString channel, QString method);
  explicit NotImplementedError(const MethodCall& call);
  const QString& channel() const { return m_channel; }
  const QString& method() const { return m_method; }

 private:
  QString m_channel;
  QString m_method;
};

// No handler is registered for the channel at all.
class MissingPluginError : public ChannelError {
 public:
  MissingPluginError(QString channel, QString method);
  const QString& channel() const { return m_channel; }
  const QString& method() const { return m_method; }

 private:
  QString m_channel;
  QString m_method;
};

}  // namespace qv::platform::channels
