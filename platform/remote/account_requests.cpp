/*
 * Translates account operations arriving as CBOR requests into calls on auth::Auth and encodes
 * what comes back. performAccountRequest is a chain of comparisons on the operation name, split in
 * two by the signedIn check: operations above it run without a verified caller, those below need
 * one. Fields are read with textField before the account call that uses them, and failures travel
 * to the caller as exceptions. The two predicates let a caller sort requests by name before
 * running them.
 */
#include "platform/remote/account_requests.h"

#include "platform/auth/auth.h"
#include "platform/auth/remote_accounts.h"
#include "platform/remote/protocol/remote_error.h"
#include "platform/remote/request_fields.h"

namespace qv::platform::remote {

namespace {

// A missing key (undefined) and an explicit null both give nullopt; any other value goes through
// textField.
std::optional<QString> optionalText(const QCborMap& body, const char* key) {
  const QCborValue value = body.value(QLatin1String(key));
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  return textField(body, key);
}

const auth::VerifiedIdToken& signedIn(const std::optional<auth::VerifiedIdToken>& caller) {
  if (!caller)
    throw RemoteError(kRemoteDomain, QStringLiteral("unauthenticated"), QStringLiteral("Sign in again to continue."));
  return *caller;
}

}  // namespace

// Tests only the prefix, so an unknown name such as auth.foo passes here and fails at the end of
// performAccountRequest, or earlier as unauthenticated when there is no caller.
bool isAccountRequest(const QString& op) { return op.startsWith(QStringLiteral("auth.")); }

bool hashesPassword(const QString& op) {
  // A new operation that hashes a password must be added here, or ClientConnection will run it
  // without taking a hashing turn.
  static const QStringList hashing{"auth.signUp", "auth.signIn", "auth.reauthenticate", "auth.updatePassword",
                                   "auth.confirmReset"};
  return hashing.contains(op);
}

async::Task<QCborMap> performAccountRequest(auth::Auth& accounts, Request request,
                                            std::optional<auth::VerifiedIdToken> caller) {
  // These refer to the by-value request in the coroutine frame, so they stay valid across each
  // co_await.
  const QString& op = request.op;
  const QCborMap& body = request.body;
  if (op == QStringLiteral("auth.signUp")) {
    const QString email = textField(body, "email");
    const QString password = textField(body, "password");
    const auth::ClientSession session = co_await accounts.signUpClient(email, password);
    co_return auth::encodeClientSession(session);
  }
  if (op == QStringLiteral("auth.signIn")) {
    const QString email = textField(body, "email");
    const QString password = textField(body, "password");
    const auth::ClientSession session = co_await accounts.signInClient(email, password);
    co_return auth::encodeClientSession(session);
  }
  if (op == QStringLiteral("auth.signInAnonymously"))
    co_return auth::encodeClientSession(accounts.signInAnonymousClient());
  if (op == QStringLiteral("auth.refresh"))
    co_return auth::encodeClientSession(accounts.refreshClient(textField(body, "refreshToken")));
  if (op == QStringLiteral("auth.signOut")) {
    accounts.signOutClient(textField(body, "refreshToken"));
    co_return QCborMap();
  }
  if (op == QStringLiteral("auth.sendReset")) {
    const QString email = textField(body, "email");
    co_await accounts.sendPasswordResetEmail(email);
    co_return QCborMap();
  }
  if (op == QStringLiteral("auth.confirmReset")) {
    const QString code = textField(body, "code");
    const QString password = textField(body, "password");
    co_await accounts.confirmClientPasswordReset(code, password);
    co_return QCborMap();
  }
  if (op == QStringLiteral("auth.applyActionCode")) {
    const QString code = textField(body, "code");
    co_await accounts.applyActionCode(code);
    co_return QCborMap();
  }
  // A new operation that needs a signed-in user belongs below this line; above it, caller is never
  // looked at.
  const auth::VerifiedIdToken user = signedIn(caller);
  if (op == QStringLiteral("auth.reauthenticate")) {
    const QString email = textField(body, "email");
    const QString password = textField(body, "password");
    co_await accounts.reauthenticateClient(user, email, password);
    co_return QCborMap();
  }
  if (op == QStringLiteral("auth.updatePassword")) {
    const QString password = textField(body, "password");
    const auth::AuthUser changed = co_await accounts.updateClientPassword(user, password);
    co_return auth::encodeAuthUser(changed);
  }
  if (op == QStringLiteral("auth.verifyEmailChange")) {
    accounts.sendClientEmailChange(user, textField(body, "email"));
    co_return QCborMap();
  }
  // A null or missing displayName reaches the accounts as nullopt rather than as a decoding
  // failure.
  if (op == QStringLiteral("auth.updateDisplayName"))
    co_return auth::encodeAuthUser(accounts.updateClientDisplayName(user, optionalText(body, "displayName")));
  if (op == QStringLiteral("auth.reload")) co_return auth::encodeAuthUser(accounts.clientUser(user));
  if (op == QStringLiteral("auth.deleteUser")) {
    accounts.deleteClientAccount(user);
    co_return QCborMap();
  }
  throw RemoteError(kRemoteDomain, QStringLiteral("invalid-argument"), QStringLiteral("Unknown operation."));
}

}  // namespace qv::platform::remote
