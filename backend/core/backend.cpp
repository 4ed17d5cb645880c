/*
 * Takes a call by name, establishes who makes it and runs the handler registered under that name.
 * dispatch verifies the ID token, if there is one, and passes the request to run, which finds the
 * handler and decides what the caller learns of a failure. A handler must be registered by the
 * time its call reaches run.
 */
#include "backend/core/backend.h"

#include <QLoggingCategory>
#include <stdexcept>

#include "backend/core/event_loop_turn.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend {

namespace {

Q_LOGGING_CATEGORY(lcCallables, "qv.backend.callables")

using platform::functions::FunctionsException;

}  // namespace

Backend::Backend(platform::auth::Auth& auth) : m_auth(auth) {}

void Backend::registerCallable(const QString& name, CallableHandler handler) {
  if (m_handlers.contains(name)) throw std::logic_error("callable registered twice: " + name.toStdString());
  m_handlers.insert(name, std::move(handler));
}

platform::async::Task<QVariantMap> Backend::dispatch(QString name, QVariantMap data, std::optional<QString> idToken,
                                                     platform::functions::CallOrigin origin) {
  co_await nextEventLoopTurn();
  CallableRequest request{std::nullopt, std::move(data), std::move(origin)};
  // Without a token the request goes on with no caller, which is left to the handler to judge; a
  // token that fails is refused, not treated as absent.
  if (idToken) {
    try {
      const platform::auth::VerifiedIdToken caller = m_auth.verifyIdToken(*idToken);
      request.auth = CallerIdentity{caller.uid, caller.email, caller.signInProvider, caller.authTime};
    } catch (const platform::auth::AuthException& error) {
      qCWarning(lcCallables).noquote() << "[" + name + "] refused ID token:" << error.code();
      throw FunctionsException(QStringLiteral("unauthenticated"), QStringLiteral("Sign in again to continue."));
    }
  }
  co_return co_await run(std::move(name), std::move(request));
}

platform::async::Task<QVariantMap> Backend::run(QString name, CallableRequest request) {
  // A copy: it must outlive the handler's coroutine, whatever registers meanwhile.
  const CallableHandler handler = m_handlers.value(name);
  // value() gives an empty function for an unknown name.
  if (!handler)
    throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("No callable named %1.").arg(name));
  try {
    // Awaited inside the try, so that what the handler's coroutine throws later still reaches
    // these catches.
    co_return co_await handler(std::move(request));
  } catch (const FunctionsException&) {
    // Caught ahead of the general case, so an error the handler chose reaches the caller
    // unchanged.
    throw;
  } catch (const std::exception& error) {
    qCWarning(lcCallables).noquote() << "[" + name + "] failed:" << error.what();
  } catch (...) {
    qCWarning(lcCallables).noquote() << "[" + name + "] failed with a non-standard exception";
  }
  throw FunctionsException(QStringLiteral("internal"), QStringLiteral("internal"));
}

}  // namespace qv::backend
