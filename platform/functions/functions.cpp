/*
 * Client side of callable functions: httpsCallable binds a name and options to a Functions, and
 * call sends the request over the transport with the signed-in user's token, under a time-out. The
 * transport, auth and clock are held by reference, so they must outlive the client.
 */
#include "platform/functions/functions.h"

#include "platform/async/clock.h"
#include "platform/auth/auth.h"
#include "platform/functions/callable_transport.h"
#include "platform/functions/functions_exception.h"

namespace qv::platform::functions {

namespace {

async::Task<QVariantMap> send(CallableTransport& transport, auth::Auth& auth, QString name, QVariantMap data) {
  std::optional<QString> idToken;
  // Without a signed-in user the token stays empty and the call still goes out.
  if (auth.currentUser()) idToken = co_await auth.getIdToken();
  CallOrigin here;
  co_return co_await transport.dispatch(std::move(name), std::move(data), std::move(idToken), std::move(here));
}

}  // namespace

Functions::Functions(CallableTransport& transport, auth::Auth& auth, async::Clock& clock, QString region)
    : m_transport(transport), m_auth(auth), m_clock(clock), m_region(std::move(region)) {}

HttpsCallable Functions::httpsCallable(QString name, HttpsCallableOptions options) const {
  return HttpsCallable(*this, std::move(name), options);
}

HttpsCallable::HttpsCallable(const Functions& functions, QString name, HttpsCallableOptions options)
    : m_functions(functions), m_name(std::move(name)), m_options(options) {}

async::Task<QVariantMap> HttpsCallable::call(QVariantMap data) const {
  // Copied before the first suspension: the callable object may be a temporary.
  const Functions& functions = m_functions;
  const QString name = m_name;
  const auto timeout = m_options.timeout;
  try {
    // The time-out spans all of send, so waiting for the ID token uses up part of it. Failures
    // other than the time-out pass through unchanged.
    co_return co_await async::withTimeout(send(functions.m_transport, functions.m_auth, name, std::move(data)), timeout,
                                          functions.m_clock);
  } catch (const async::TimeoutError&) {
    throw FunctionsException(QStringLiteral("deadline-exceeded"), QStringLiteral("deadline-exceeded"));
  }
}

}  // namespace qv::platform::functions
