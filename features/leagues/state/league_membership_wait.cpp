/*
 * Holds a coroutine until a new league shows up in the user's document, with a time limit. The
 * document listener and the timer share one MembershipWait, and whichever calls end() first
 * releases the coroutine suspended on MembershipWaitAwaiter. The services are gathered beforehand,
 * since the wait itself takes no Ref.
 */
#include "features/leagues/state/league_membership_wait.h"

#include <QCoreApplication>
#include <chrono>
#include <coroutine>
#include <memory>

#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;

// Ended once, by whichever comes first; the waiting coroutine resumes then,
// from the event loop rather than inside the callback that ended it.
struct MembershipWait {
  // Stays true once set, so a time-out that follows a matching document does nothing.
  bool ended = false;
  std::coroutine_handle<> waiter;

  void end() {
    if (ended) return;
    ended = true;
    // Taking the handle out means it is resumed only once. It is null when end() runs before the
    // coroutine suspends; nothing is queued then, and await_ready lets the coroutine go straight
    // on.
    if (auto waiting = std::exchange(waiter, {})) {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }
  }
};

struct MembershipWaitAwaiter {
  explicit MembershipWaitAwaiter(std::shared_ptr<MembershipWait> wait) : wait(std::move(wait)) {}
  std::shared_ptr<MembershipWait> wait;
  bool await_ready() const noexcept { return wait->ended; }
  void await_suspend(std::coroutine_handle<> handle) noexcept { wait->waiter = handle; }
  void await_resume() const noexcept {}
};

}  // namespace

LeagueWaitServices leagueWaitServices(platform::state::Ref& ref) {
  return LeagueWaitServices{.uid = ref.read(accounts::currentUidProvider),
                            .users = ref.read(accounts::userRepositoryProvider),
                            .clock = ref.read(accounts::clockProvider),
                            .logger = ref.read(core::inAppLoggerProvider)};
}

async::Task<> waitForLeagueMembership(LeagueWaitServices services, QString orgId) {
  // The dereference of uid below relies on this check.
  if (!services.uid) co_return;
  auto wait = std::make_shared<MembershipWait>();
  core::AppLogger* logger = services.logger;
  const async::Stream<accounts::FirestoreUser> user = services.users->watchUser(*services.uid);
  // The subscription and the timer handle are named locals so that they live in the coroutine
  // frame through the co_await.
  async::Subscription listening = user.listen(
      [wait, orgId](const accounts::FirestoreUser& document) {
        if (document.orgIds.contains(orgId)) wait->end();
      },
      [wait, logger](std::exception_ptr error) {
        logger->logWarning(QStringLiteral("The user document failed while waiting for a new league"), error);
        wait->end();
      });
  const async::TimerHandle limit =
      services.clock->startTimer(std::chrono::milliseconds(kLeagueMembershipWaitMs), [wait] { wait->end(); });
  MembershipWaitAwaiter ended(wait);
  co_await ended;
}

}  // namespace qv::leagues
