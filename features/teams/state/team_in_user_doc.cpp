/*
 * Suspends a flow until the user's document lists a team, its stream fails or a timer runs out.
 * The stream's callbacks and the timer share one TeamWait, and the first to call end() queues the
 * waiting coroutine on the event loop; later calls do nothing. The services are passed in ready,
 * so the wait itself never touches the container.
 */
#include "features/teams/state/team_in_user_doc.h"

#include <QCoreApplication>
#include <chrono>
#include <coroutine>
#include <memory>

#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"

namespace qv::teams {

namespace {

namespace async = platform::async;

// Ended once, by whichever comes first; the waiting coroutine resumes then.
struct TeamWait {
  bool ended = false;
  std::coroutine_handle<> waiter;

  // The handle is taken out of `waiter` before it is queued, so it is resumed at most once. If
  // nothing waits yet, only the flag is set and the awaiter then passes without suspending.
  void end() {
    if (ended) return;
    ended = true;
    // Resumed from the event loop, not from inside the stream's or the
    // timer's callback that ended the wait.
    if (auto waiting = std::exchange(waiter, {})) {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }
  }
};

struct TeamWaitAwaiter {
  explicit TeamWaitAwaiter(std::shared_ptr<TeamWait> wait) : wait(std::move(wait)) {}
  std::shared_ptr<TeamWait> wait;
  // Covers a wait that ended before the co_await: suspending then would hang, as end() does
  // nothing the second time.
  bool await_ready() const noexcept { return wait->ended; }
  void await_suspend(std::coroutine_handle<> handle) noexcept { wait->waiter = handle; }
  void await_resume() const noexcept {}
};

// One body for both Ref and Container, which offer the same read().
template <class Reader>
TeamWaitServices servicesFrom(Reader& ref) {
  return TeamWaitServices{.uid = ref.read(accounts::currentUidProvider),
                          .users = ref.read(accounts::userRepositoryProvider),
                          .clock = ref.read(accounts::clockProvider),
                          .logger = ref.read(core::inAppLoggerProvider)};
}

}  // namespace

TeamWaitServices teamWaitServices(platform::state::Ref& ref) { return servicesFrom(ref); }
TeamWaitServices teamWaitServices(platform::state::Container& container) { return servicesFrom(container); }

async::Task<> waitForTeamInUserDoc(TeamWaitServices services, QString teamId) {
  if (!services.uid) co_return;
  // Shared with the callbacks, so the state stays valid for as long as one of them holds it.
  auto wait = std::make_shared<TeamWait>();
  core::AppLogger* logger = services.logger;
  const async::Stream<accounts::FirestoreUser> user = services.users->watchUser(*services.uid);
  // The subscription and the timer below are locals of the coroutine, so they are held across the
  // suspension and released when the wait is over.
  async::Subscription listening = user.listen(
      [wait, teamId](const accounts::FirestoreUser& document) {
        if (document.teamIds.contains(teamId)) wait->end();
      },
      [wait, logger](std::exception_ptr error) {
        logger->logWarning(QStringLiteral("The user document failed while waiting for a new team"), error);
        wait->end();
      });
  const async::TimerHandle limit =
      services.clock->startTimer(std::chrono::milliseconds(kTeamInUserDocWaitMs), [wait] { wait->end(); });
  TeamWaitAwaiter ended(wait);
  co_await ended;
}

}  // namespace qv::teams
