#pragma once

#include <QString>
#include <QVariantMap>
#include <chrono>

#include "platform/async/task.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::auth {
class Auth;
}

namespace qv::platform::functions {

class CallableTransport;
class HttpsCallable;

struct HttpsCallableOptions {
  std::chrono::milliseconds timeout{std::chrono::seconds(60)};
};

// The callable functions client. Requests and responses are QVariantMaps of
// JSON-like values (null, bool, integer, double, string, list, map). Calls
// are neither retried nor queued.
class Functions {
 public:
  Functions(CallableTransport& transport, auth::Auth& auth, async::Clock& clock, QString region = "us-central1");

  const QString& region() const { return m_region; }
  HttpsCallable httpsCallable(QString name, HttpsCallableOptions options = {}) const;

 private:
  friend class HttpsCallable;

  CallableTransport& m_transport;
  auth::Auth& m_auth;
  async::Clock& m_clock;
  QString m_region;
};

// One named callable; it must not outlive its Functions. `call` sends the
// signed-in user's ID token along and fails with FunctionsException
// "deadline-exceeded" when no answer comes within the time-out.
class HttpsCallable {
 public:
  const QString& name() const { return m_name; }
  async::Task<QVariantMap> call(QVariantMap data = {}) const;

 private:
  friend class Functions;
  HttpsCallable(const Functions& functions, QString name, HttpsCallableOptions options);

  const Functions& m_functions;
  QString m_name;
  HttpsCallableOptions m_options;
};

}  // namespace qv::platform::functions
