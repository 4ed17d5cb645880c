/*
 * Takes one uid off the blocked list in the signed-in user's document. The controller reads who is
 * signed in and which database to use, then hands the removal to runAction as a deferred call and
 * waits for it. Signed out, it returns before touching either.
 */
#include "features/accounts/state/unblock_user_controller.h"

#include "core/backend/backend_providers.h"
#include "features/accounts/data/user_repository.h"
#include "features/accounts/state/auth_state_providers.h"

namespace qv::accounts {

namespace async = platform::async;
namespace docdb = platform::docdb;

namespace {

// The strings are taken by value so that the coroutine's frame holds its own copies across the
// co_await.
async::Task<> removeBlockedUid(docdb::Database* database, QString signedInUid, QString uid) {
  // arrayRemove names just the value to drop, so the list need not be read first.
  docdb::FieldUpdates removal{{QStringLiteral("blockedUids"), docdb::FieldValue::arrayRemove({uid})}};
  const docdb::DocumentReference document = userDocument(*database, signedInUid).raw();
  co_await document.update(std::move(removal));
}

}  // namespace

async::Task<> UnblockUserController::unblock(QString uid) {
  const std::optional<QString> signedIn = ref().read(currentUidProvider);
  if (!signedIn) co_return;
  docdb::Database* database = ref().read(core::firebaseFirestoreProvider);
  std::function<async::Task<>()> removal = [database, me = *signedIn, uid] {
    return removeBlockedUid(database, me, uid);
  };
  co_await runAction(*this, std::move(removal));
}

const platform::state::NotifierProvider<UnblockUserController> unblockUserProvider("unblockUserProvider");

}  // namespace qv::accounts
