/*
 * Puts a device's push token on one user document and takes it off the others. registerPushToken
 * checks the caller, the token's length and that the caller's session holds the token, then leaves
 * the writing to listPushToken. That function clears other holders before it rewrites the caller's
 * own list, which keeps the newest token last.
 */
#include "backend/accounts/push_token_callable.h"

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::accounts {

namespace {

namespace docdb = platform::docdb;
using platform::functions::FunctionsException;

const QString kTokens = QStringLiteral("fcmTokens");
// As the server's push relay takes them.
constexpr qsizetype kMaxTokenLength = 256;

// A missing field or one that is not an array reads as an empty list.
docdb::Array tokensOf(const docdb::DocumentSnapshot& user) {
  const docdb::Value* tokens = user.get(kTokens);
  return tokens && tokens->asArray() ? *tokens->asArray() : docdb::Array{};
}

}  // namespace

platform::async::Task<bool> listPushToken(docdb::Database& trusted, QString token, QString uid) {
  const docdb::Query holding = trusted.collection(QStringLiteral("users"))
                                   .where(docdb::FieldPath(kTokens), docdb::FilterOp::ArrayContains, token);
  const docdb::QuerySnapshot holders = co_await holding.get();
  for (const docdb::DocumentSnapshot& holder : holders.docs()) {
    // The caller's own document is left out here, as its list is rebuilt as a whole below.
    if (holder.id() == uid) continue;
    docdb::FieldUpdates removal{{kTokens, docdb::FieldValue::arrayRemove({token})}};
    const docdb::DocumentReference other = holder.reference();
    co_await other.update(std::move(removal));
  }
  const docdb::DocumentReference user = trusted.doc(QStringLiteral("users/") + uid);
  const docdb::DocumentSnapshot own = co_await user.get();
  if (!own.exists()) co_return false;
  docdb::Array tokens;
  for (const docdb::Value& listed : tokensOf(own)) {
    // Leaving out the token itself means that registering it again moves it to the end without a
    // duplicate. Entries that are not strings are dropped on the way.
    if (listed.type() == docdb::ValueType::String && listed.toString() != token) tokens.push_back(listed);
  }
  // The newest goes last, so trimming from the front drops the oldest. With 10 other tokens
  // listed, this makes 11 and the first one goes.
  tokens.push_back(docdb::Value(token));
  while (qsizetype(tokens.size()) > kMaxPushTokensPerUser) tokens.erase(tokens.begin());
  docdb::FieldUpdates listed{{kTokens, docdb::Value(std::move(tokens))}};
  co_await user.update(std::move(listed));
  co_return true;
}

platform::async::Task<QVariantMap> registerPushToken(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);  // a copy: request's data is read after suspensions
  const QString token = requireString(request.data, QStringLiteral("token"));
  if (requireString(request.data, QStringLiteral("uid")) != caller.uid)
    throw FunctionsException(QStringLiteral("permission-denied"), QStringLiteral("That is another account."));
  if (token.size() > kMaxTokenLength)
    throw FunctionsException(QStringLiteral("invalid-argument"), QStringLiteral("That is not a push token."));
  // Comes before any write, because listing a token takes it away from the other accounts that
  // have it.
  if (!services.pushTokenHeldBy(token, caller.uid)) {
    throw FunctionsException(QStringLiteral("permission-denied"),
                             QStringLiteral("That push token is not one this device registered."));
  }
  platform::async::Task<bool> listing = listPushToken(services.database, token, caller.uid);
  const bool listed = co_await std::move(listing);
  if (!listed)
    throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("There is no profile to list it on."));
  co_return QVariantMap{};
}

}  // namespace qv::backend::accounts
