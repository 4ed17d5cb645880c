/*
 * Turns a call into a CBOR request over the shared channel and its reply back into a variant map,
 * translating the channel's errors into FunctionsException.
 */
#include "platform/functions/remote_callables.h"

#include <QCborMap>
#include <QCborValue>

#include "platform/functions/functions_exception.h"
#include "platform/remote/protocol/channel.h"

namespace qv::platform::functions {

RemoteCallables::RemoteCallables(remote::Channel& channel) : m_channel(channel) {}

async::Task<QVariantMap> RemoteCallables::dispatch(QString name, QVariantMap data, std::optional<QString> idToken,
                                                   CallOrigin origin) {
  // The connection sends the signed-in user's token with every request; the
  // server sees where the call comes from.
  Q_UNUSED(idToken);
  Q_UNUSED(origin);
  QCborMap body;
  body.insert(QStringLiteral("n"), name);
  body.insert(QStringLiteral("d"), QCborMap::fromVariantMap(data));
  const QString op = QStringLiteral("call");
  QCborMap reply;
  try {
    reply = co_await m_channel.call(op, std::move(body), remote::Credentials::Caller);
  } catch (const remote::RemoteError& error) {
    // Errors of these two domains keep their code and message. An error of another domain becomes
    // a plain "internal", so its own code and text do not reach the caller.
    if (error.domain() == QStringLiteral("functions") || error.domain() == remote::kRemoteDomain)
      throw FunctionsException(error.code(), error.message());
    throw FunctionsException(QStringLiteral("internal"), QStringLiteral("internal"));
  }
  // A reply whose "v" is absent or not a map gives an empty result rather than an error.
  co_return reply.value(QStringLiteral("v")).toMap().toVariantMap();
}

}  // namespace qv::platform::functions
