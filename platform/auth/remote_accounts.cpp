/*
 * Carries account operations to the server as CBOR maps and turns the replies into sessions and
 * users. Each operation fills a map, sends it through one shared helper that picks the credentials
 * and translates remote errors, and then decodes the reply or ignores it. The encoders and
 * decoders mirror each other, so a change to a key or to the order of a provider entry must be
 * made on both sides.
 */
#include "platform/auth/remote_accounts.h"

#include <QCborArray>

#include "platform/auth/account_conversions.h"
#include "platform/auth/auth_exception.h"
#include "platform/remote/protocol/channel.h"

namespace qv::platform::auth {

namespace {

using remote::RemoteError;

// The domain is looked at first, so an account error from the server keeps its own code. Only
// errors of other domains are mapped by code, and a code not listed here becomes "internal-error".
AuthException toAuthException(const RemoteError& error) {
  if (error.domain() == QStringLiteral("auth")) return AuthException(error.code(), error.message());
  if (error.code() == QStringLiteral("unavailable"))
    return AuthException(QStringLiteral("network-request-failed"), error.message());
  if (error.code() == QStringLiteral("unauthenticated"))
    return AuthException(QStringLiteral("user-token-expired"), error.message());
  return AuthException(QStringLiteral("internal-error"), error.message());
}

// Being noreturn, it lets the readers below call it as a guard and go on to use the value with no
// return in between.
[[noreturn]] void malformed() {
  throw AuthException(QStringLiteral("internal-error"), QStringLiteral("The server's answer was malformed."));
}

// An absent text is written as an explicit null, so its key or array position is still there.
QCborValue optionalText(const std::optional<QString>& text) { return text ? QCborValue(*text) : QCborValue(nullptr); }

// A key missing from the map reads as undefined and counts as no text, just like null. A value of
// another type is refused, not converted.
std::optional<QString> readOptionalText(const QCborValue& value) {
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  if (!value.isString()) malformed();
  return value.toString();
}

// A missing key is refused here too, because undefined is not a string. An empty string passes.
QString readText(const QCborValue& value) {
  if (!value.isString()) malformed();
  return value.toString();
}

// Milliseconds since the epoch, within what a clock's nanoseconds hold.
std::chrono::system_clock::time_point readTime(const QCborValue& value) {
  // In nanoseconds this is 9,000,000,000,000,000,000, just under the signed 64-bit maximum of
  // about 9,223,000,000,000,000,000. The check has to come before the conversion, which could
  // otherwise overflow.
  constexpr qint64 kLimit = 9'000'000'000'000;  // about the year 2255
  if (!value.isInteger() || value.toInteger() < -kLimit || value.toInteger() > kLimit) malformed();
  return fromMsSinceEpoch(value.toInteger());
}

}  // namespace

// Each provider entry is an array of four without keys: provider, uid, email, display name.
// decodeAuthUser reads them by position, so the order is part of the format.
QCborMap encodeAuthUser(const AuthUser& user) {
  QCborArray providers;
  for (const UserInfo& info : user.providerData)
    providers.append(QCborArray{info.providerId, info.uid, optionalText(info.email), optionalText(info.displayName)});
  QCborMap map;
  map.insert(QStringLiteral("uid"), user.uid);
  map.insert(QStringLiteral("email"), optionalText(user.email));
  map.insert(QStringLiteral("displayName"), optionalText(user.displayName));
  map.insert(QStringLiteral("photoURL"), optionalText(user.photoURL));
  map.insert(QStringLiteral("anonymous"), user.isAnonymous);
  map.insert(QStringLiteral("emailVerified"), user.emailVerified);
  map.insert(QStringLiteral("providers"), providers);
  map.insert(QStringLiteral("created"), msSinceEpoch(user.metadata.creationTime));
  map.insert(QStringLiteral("lastSignIn"), msSinceEpoch(user.metadata.lastSignInTime));
  return map;
}

// The session's fields go into the same flat map as the user's, so a new key here must differ from
// those of encodeAuthUser or it would overwrite one. "provider" (this sign-in's) and "providers"
// (the user's list) are separate keys.
QCborMap encodeClientSession(const ClientSession& session) {
  QCborMap map = encodeAuthUser(session.credential.user);
  map.insert(QStringLiteral("isNewUser"), session.credential.additionalUserInfo.isNewUser);
  map.insert(QStringLiteral("provider"), optionalText(session.credential.additionalUserInfo.providerId));
  map.insert(QStringLiteral("idToken"), session.idToken);
  map.insert(QStringLiteral("expires"), msSinceEpoch(session.idTokenExpiry));
  map.insert(QStringLiteral("refreshToken"), session.refreshToken);
  return map;
}

// Texts and times are checked strictly, but a flag that is missing or not a boolean reads as
// false. Keys it does not know are ignored, which is what lets decodeClientSession pass a whole
// session map.
AuthUser decodeAuthUser(const QCborMap& map) {
  AuthUser user;
  user.uid = readText(map.value(QStringLiteral("uid")));
  user.email = readOptionalText(map.value(QStringLiteral("email")));
  user.displayName = readOptionalText(map.value(QStringLiteral("displayName")));
  user.photoURL = readOptionalText(map.value(QStringLiteral("photoURL")));
  user.isAnonymous = map.value(QStringLiteral("anonymous")).toBool();
  user.emailVerified = map.value(QStringLiteral("emailVerified")).toBool();
  // A missing or non-array value becomes an empty array, so the user simply ends up with no
  // providers.
  for (const QCborValue& entry : map.value(QStringLiteral("providers")).toArray()) {
    const QCborArray parts = entry.toArray();
    // An entry that is not an array turns into an empty one and is caught here as well, before the
    // reads by position.
    if (parts.size() != 4) malformed();
    user.providerData.append(
        {readText(parts.at(0)), readText(parts.at(1)), readOptionalText(parts.at(2)), readOptionalText(parts.at(3))});
  }
  user.metadata.creationTime = readTime(map.value(QStringLiteral("created")));
  user.metadata.lastSignInTime = readTime(map.value(QStringLiteral("lastSignIn")));
  return user;
}

ClientSession decodeClientSession(const QCborMap& map) {
  ClientSession session;
  session.credential.user = decodeAuthUser(map);
  session.credential.additionalUserInfo.isNewUser = map.value(QStringLiteral("isNewUser")).toBool();
  session.credential.additionalUserInfo.providerId = readOptionalText(map.value(QStringLiteral("provider")));
  session.idToken = readText(map.value(QStringLiteral("idToken")));
  session.idTokenExpiry = readTime(map.value(QStringLiteral("expires")));
  session.refreshToken = readText(map.value(QStringLiteral("refreshToken")));
  return session;
}

RemoteAccounts::RemoteAccounts(remote::Channel& channel) : m_channel(channel) {}

// The single way out to the channel for the operations below. With asCaller the request goes out
// under the caller's credentials, otherwise under none.
async::Task<QCborMap> RemoteAccounts::call(const char* op, QCborMap body, bool asCaller) {
  const QString name = QString::fromLatin1(op);
  const remote::Credentials credentials = asCaller ? remote::Credentials::Caller : remote::Credentials::None;
  // The await sits inside the try, so an error that arrives after a suspension is translated too.
  // Exceptions other than RemoteError pass through unchanged.
  try {
    co_return co_await m_channel.call(name, std::move(body), credentials);
  } catch (const RemoteError& error) {
    throw toAuthException(error);
  }
}

// Arguments are taken by value here and in the other operations: a coroutine's reference parameter
// could dangle once the caller moves on while it is suspended.
async::Task<ClientSession> RemoteAccounts::signUp(QString email, QString password) {
  QCborMap body;
  body.insert(QStringLiteral("email"), email);
  body.insert(QStringLiteral("password"), password);
  const QCborMap reply = co_await call("auth.signUp", std::move(body));
  co_return decodeClientSession(reply);
}

// Sends the same body as signUp; only the operation name tells the server to look for an account
// and not to create one.
async::Task<ClientSession> RemoteAccounts::signIn(QString email, QString password) {
  QCborMap body;
  body.insert(QStringLiteral("email"), email);
  body.insert(QStringLiteral("password"), password);
  const QCborMap reply = co_await call("auth.signIn", std::move(body));
  co_return decodeClientSession(reply);
}

// Sent without the caller's credentials, as the refresh token in the body names the session. The
// reply is a complete session with its own refresh token, so the caller should keep that one from
// then on.
async::Task<ClientSession> RemoteAccounts::refresh(QString refreshToken) {
  QCborMap body;
  body.insert(QStringLiteral("refreshToken"), refreshToken);
  const QCborMap reply = co_await call("auth.refresh", std::move(body));
  co_return decodeClientSession(reply);
}

// The refresh token says which session to end, so this too goes out without the caller's
// credentials. The reply is dropped, but a failure still throws.
async::Task<> RemoteAccounts::signOut(QString refreshToken) {
  QCborMap body;
  body.insert(QStringLiteral("refreshToken"), refreshToken);
  co_await call("auth.signOut", std::move(body));
}

async::Task<> RemoteAccounts::sendPasswordReset(QString email) {
  QCborMap body;
  body.insert(QStringLiteral("email"), email);
  co_await call("auth.sendReset", std::move(body));
}

async::Task<ClientSession> RemoteAccounts::signInAnonymously() {
  QCborMap none;
  const QCborMap reply = co_await call("auth.signInAnonymously", std::move(none));
  co_return decodeClientSession(reply);
}

// The code stands in for a sign-in here, so no caller's credentials are sent. No session comes
// back.
async::Task<> RemoteAccounts::confirmPasswordReset(QString code, QString newPassword) {
  QCborMap body;
  body.insert(QStringLiteral("code"), code);
  body.insert(QStringLiteral("password"), newPassword);
  co_await call("auth.confirmReset", std::move(body));
}

async::Task<> RemoteAccounts::applyActionCode(QString code) {
  QCborMap body;
  body.insert(QStringLiteral("code"), code);
  co_await call("auth.applyActionCode", std::move(body));
}

// Success shows only in the absence of an exception: the reply is not decoded, and the caller gets
// no new tokens.
async::Task<> RemoteAccounts::reauthenticate(QString email, QString password) {
  QCborMap body;
  body.insert(QStringLiteral("email"), email);
  body.insert(QStringLiteral("password"), password);
  co_await call("auth.reauthenticate", std::move(body), true);
}

// Returns the user alone; the reply is not read for tokens, even if it should carry some.
async::Task<AuthUser> RemoteAccounts::updatePassword(QString newPassword) {
  QCborMap body;
  body.insert(QStringLiteral("password"), newPassword);
  const QCborMap reply = co_await call("auth.updatePassword", std::move(body), true);
  co_return decodeAuthUser(reply);
}

async::Task<> RemoteAccounts::verifyEmailChange(QString newEmail) {
  QCborMap body;
  body.insert(QStringLiteral("email"), newEmail);
  co_await call("auth.verifyEmailChange", std::move(body), true);
}

// An empty optional still sends the key, with null as its value, so the server can tell a cleared
// name from a missing field.
async::Task<AuthUser> RemoteAccounts::updateDisplayName(std::optional<QString> displayName) {
  QCborMap body;
  body.insert(QStringLiteral("displayName"), optionalText(displayName));
  const QCborMap reply = co_await call("auth.updateDisplayName", std::move(body), true);
  co_return decodeAuthUser(reply);
}

// The body is empty because the caller's credentials alone say which user is meant; deleteUser
// relies on the same.
async::Task<AuthUser> RemoteAccounts::reload() {
  QCborMap none;
  const QCborMap reply = co_await call("auth.reload", std::move(none), true);
  co_return decodeAuthUser(reply);
}

async::Task<> RemoteAccounts::deleteUser() {
  QCborMap none;
  co_await call("auth.deleteUser", std::move(none), true);
}

}  // namespace qv::platform::auth
