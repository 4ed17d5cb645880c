// What the settings area is handed of the update check.
#include "app/update/settings_update_hooks.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <deque>
#include <stdexcept>

#include "app/update/update_providers.h"
#include "platform/channels/channel_error.h"
#include "platform/channels/channel_registry.h"
#include "platform/channels/updater_channel.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"
#include "platform/testing/support/event_loop.h"

namespace qv::app {
namespace {

namespace state = platform::state;
namespace channels = platform::channels;

// Each check takes the next outcome: an urgency, or none for a failure.
platform::async::Task<AppUpdateCheck> nextCheck(std::deque<std::optional<UpdateUrgency>>* outcomes) {
  // Calling front() on an empty deque is undefined, so a test must list one outcome for every
  // check it sets off, including the first one that listening starts.
  const std::optional<UpdateUrgency> outcome = outcomes->front();
  outcomes->pop_front();
  // The body is a coroutine, so the error travels through the task to the provider instead of
  // being thrown at the caller.
  if (!outcome) throw AppUpdateError("not a semantic version");
  AppUpdateCheck check;
  check.urgency = *outcome;
  if (*outcome != UpdateUrgency::none) check.latestVersion = QStringLiteral("1.5.0");
  co_return check;
}

using accounts::UpdateState;
using State = std::optional<UpdateState>;

TEST(SettingsUpdateHooksTest, TheUpdateStateIsTheLatestSuccessfulChecksAndAFailedRecheckKeepsIt) {
  // The first outcome goes to the check that listening starts, the other four to the recheck()
  // calls in order. A failure stands both before and after the first success, because the two must
  // behave differently.
  std::deque<std::optional<UpdateUrgency>> outcomes{std::nullopt, UpdateUrgency::optional, std::nullopt,
                                                    UpdateUrgency::required, UpdateUrgency::none};
  state::Container container(
      {appUpdateCheckProvider.overrideWith([&outcomes](state::Ref&) { return nextCheck(&outcomes); })});
  std::vector<State> seen;
  // Firing at once records the empty starting state as the first entry of seen. The listener also
  // keeps the chain of providers running, so an invalidated check starts again.
  const auto listening =
      container.listen(updateStateProvider, [&seen](const auto*, const State& next) { seen.push_back(next); },
                       {.fireImmediately = true});
  const auto recheck = [&container] {
    container.invalidate(appUpdateCheckProvider);
    platform::testing::settle();
  };
  platform::testing::settle();
  EXPECT_EQ(container.read(updateStateProvider), std::nullopt) << "no chip while the first check failed";
  recheck();
  EXPECT_EQ(container.read(updateStateProvider), State(UpdateState::updateAvailable));
  recheck();
  EXPECT_EQ(container.read(updateStateProvider), State(UpdateState::updateAvailable))
      << "a failed re-check keeps the result";
  recheck();
  EXPECT_EQ(container.read(updateStateProvider), State(UpdateState::updateAvailable)) << "required is offered too";
  recheck();
  EXPECT_EQ(container.read(updateStateProvider), State(UpdateState::upToDate));
  // Five checks leave only three entries: the failures change nothing, and going from optional to
  // required maps to updateAvailable both times.
  EXPECT_EQ(seen, (std::vector<State>{std::nullopt, UpdateState::updateAvailable, UpdateState::upToDate}));
}

// The interactive check's answer is what the state says next, a failure
// too, until a later check of either kind answers.
TEST(SettingsUpdateHooksTest, TheInteractiveCheckSaysWhatTheUpdatersWindowSaid) {
  // Only the background checks draw from this list: none at the start, optional after the
  // invalidation at the end. The interactive checks are answered by the host's handler.
  std::deque<std::optional<UpdateUrgency>> outcomes{UpdateUrgency::none, UpdateUrgency::optional};
  channels::ChannelRegistry host;
  // The handler reads this by reference on each call, so assigning it sets the next reply; while
  // it is empty the call throws.
  std::optional<channels::Value> answer;
  host.setHandler(QString::fromLatin1(channels::kUpdaterChannelName),
                  [&answer](channels::MethodCall) -> platform::async::Task<channels::Value> {
                    if (!answer) throw channels::PlatformError("unavailable", "Host quorvale.app not found");
                    co_return *answer;
                  });
  // Declared after host, whose address it is given, so the container is destroyed first.
  state::Container container(
      {appUpdateCheckProvider.overrideWith([&outcomes](state::Ref&) { return nextCheck(&outcomes); }),
       hostChannelsProvider.overrideWithValue(&host)});
  const auto listening = container.listen(updateStateProvider, [](const auto*, const State&) {});
  platform::testing::settle();
  // Starting from upToDate makes the coming checkFailed a visible change, and proves the first
  // background outcome was used up.
  ASSERT_EQ(container.read(updateStateProvider), State(UpdateState::upToDate));
  QWidget context;
  // checkForUpdates gets only a widget, and finds its container through it.
  platform::state::provideContainer(&context, container);
  const accounts::UpdateHooks hooks = settingsUpdateHooks();
  const auto checkNow = [&] {
    // The hook spawns the check and returns before the answer is in, so the loop must settle
    // before the state is read.
    hooks.checkForUpdates(&context);
    platform::testing::settle();
    return container.read(updateStateProvider);
  };

  EXPECT_EQ(checkNow(), State(UpdateState::checkFailed)) << "a call that failed";
  answer = channels::Value::Map{{channels::kCheckResultKey, channels::kUpdateFoundResult},
                                {channels::kCheckDetailKey, "1.5.0"}};
  EXPECT_EQ(checkNow(), State(UpdateState::updateAvailable));
  // Here the call itself succeeds and its reply reports the failure, a different path from the
  // throwing call above that must end in the same state.
  answer = channels::Value::Map{{channels::kCheckResultKey, channels::kCheckFailedResult},
                                {channels::kCheckDetailKey, "Host quorvale.app not found"}};
  EXPECT_EQ(checkNow(), State(UpdateState::checkFailed)) << "the updater's own failure";
  answer = channels::Value::Map{{channels::kCheckResultKey, channels::kUpToDateResult}};
  EXPECT_EQ(checkNow(), State(UpdateState::upToDate));

  // The state is upToDate from the interactive check at this point; the background check's
  // optional outcome replaces it, showing that neither source outranks the other.
  container.invalidate(appUpdateCheckProvider);
  platform::testing::settle();
  EXPECT_EQ(container.read(updateStateProvider), State(UpdateState::updateAvailable)) << "a later check answers";
}

TEST(SettingsUpdateHooksTest, ReleaseNotesKeepTheirTagsAndOrder) {
  const accounts::UpdateHooks hooks = settingsUpdateHooks();
  const std::vector<accounts::ReleaseNote> notes = hooks.releaseNotes(QStringLiteral("1.0.0"));
  // An assertion that stops the test, since front() and back() on an empty vector are undefined.
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_EQ(notes.front().tag, accounts::ReleaseNoteTag::newFeature);
  EXPECT_EQ(notes.back().tag, accounts::ReleaseNoteTag::fix);
  EXPECT_EQ(notes.back().text, QStringLiteral("Direct message notifications now open the right conversation."));
  EXPECT_TRUE(hooks.releaseNotes(QStringLiteral("1.0.1")).empty());
}

}  // namespace
}  // namespace qv::app
