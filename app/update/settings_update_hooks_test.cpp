// What the settings area is handed of the update check.
#include "app/update/settings_update_hooks.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "app/update/update_providers.h"
#include "platform/state/container.h"
#include "platform/testing/support/event_loop.h"

namespace qv::app {
namespace {

namespace state = platform::state;

// Each check takes the next outcome: an urgency, or none for a failure.
platform::async::Task<AppUpdateCheck> nextCheck(std::deque<std::optional<UpdateUrgency>>* outcomes) {
  const std::optional<UpdateUrgency> outcome = outcomes->front();
  outcomes->pop_front();
  if (!outcome) throw AppUpdateError("not a semantic version");
  AppUpdateCheck check;
  check.urgency = *outcome;
  if (*outcome != UpdateUrgency::none) check.latestVersion = QStringLiteral("1.5.0");
  co_return check;
}

TEST(SettingsUpdateHooksTest, TheUpdateStateIsTheLatestSuccessfulChecksAndAFailedRecheckKeepsIt) {
  std::deque<std::optional<UpdateUrgency>> outcomes{std::nullopt, UpdateUrgency::optional, std::nullopt,
                                                    UpdateUrgency::required, UpdateUrgency::none};
  state::Container container(
      {appUpdateCheckProvider.overrideWith([&outcomes](state::Ref&) { return nextCheck(&outcomes); })});
  std::vector<std::optional<bool>> seen;
  const auto listening = container.listen(
      upToDateProvider, [&seen](const auto*, const std::optional<bool>& next) { seen.push_back(next); },
      {.fireImmediately = true});
  const auto recheck = [&container] {
    container.invalidate(appUpdateCheckProvider);
    platform::testing::settle();
  };
  platform::testing::settle();
  EXPECT_EQ(container.read(upToDateProvider), std::nullopt) << "no chip while the first check failed";
  recheck();
  EXPECT_EQ(container.read(upToDateProvider), std::optional<bool>(false));
  recheck();
  EXPECT_EQ(container.read(upToDateProvider), std::optional<bool>(false)) << "a failed re-check keeps the result";
  recheck();
  EXPECT_EQ(container.read(upToDateProvider), std::optional<bool>(false)) << "required is not up to date either";
  recheck();
  EXPECT_EQ(container.read(upToDateProvider), std::optional<bool>(true));
  EXPECT_EQ(seen, (std::vector<std::optional<bool>>{std::nullopt, false, true}));
}

TEST(SettingsUpdateHooksTest, ReleaseNotesKeepTheirTagsAndOrder) {
  const accounts::UpdateHooks hooks = settingsUpdateHooks();
  const std::vector<accounts::ReleaseNote> notes = hooks.releaseNotes(QStringLiteral("1.0.0"));
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_EQ(notes.front().tag, accounts::ReleaseNoteTag::newFeature);
  EXPECT_EQ(notes.back().tag, accounts::ReleaseNoteTag::fix);
  EXPECT_EQ(notes.back().text, QStringLiteral("Direct message notifications now open the right conversation."));
  EXPECT_TRUE(hooks.releaseNotes(QStringLiteral("1.0.1")).empty());
}

}  // namespace
}  // namespace qv::app
