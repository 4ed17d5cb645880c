/*
 * Connects the app's update checks to the hooks the settings area calls. UpdateStateNotifier holds
 * one state with two sources: the background check, heard through latestUpdateCheckProvider, and
 * the interactive check, which reports through desktopCheckEnded. Whichever answers last sets the
 * state. The interactive path runs from checkOnHostUpdater, which looks up what it needs, to
 * checkAndShow, which waits for the host and passes the result on.
 */
#include "app/update/settings_update_hooks.h"

#include "app/update/background_updates.h"
#include "app/update/release_notes.h"
#include "app/update/update_providers.h"
#include "app/update/update_status_chip.h"
#include "platform/state/consumer_widget.h"

namespace qv::app {
namespace {

std::vector<accounts::ReleaseNote> settingsReleaseNotes(const QString& version) {
  std::vector<accounts::ReleaseNote> notes;
  for (const ReleaseNote& note : releaseNotesFor(version)) {
    // The two enums share a name but are separate types. Any tag other than fix becomes
    // newFeature, so a tag added later needs its own case here.
    const accounts::ReleaseNoteTag tag =
        note.tag == ReleaseNoteTag::fix ? accounts::ReleaseNoteTag::fix : accounts::ReleaseNoteTag::newFeature;
    notes.push_back({tag, note.text});
  }
  return notes;
}

// The coroutine holds the notifier by shared_ptr, so it lives until the answer arrives. The
// registry is a plain pointer and is not kept alive here.
platform::async::Task<> checkAndShow(platform::channels::ChannelRegistry* channels,
                                     std::shared_ptr<UpdateStateNotifier> state) {
  platform::async::Task<DesktopCheckResult> checking = checkForUpdatesNow(channels);
  const DesktopCheckResult result = co_await checking;
  state->desktopCheckEnded(result);
}

// Everything is read from the container before the task is spawned, so the running check never
// touches the widget, which may be closed by then.
void checkOnHostUpdater(QWidget* context) {
  platform::state::Container& container = platform::state::containerOf(context);
  platform::channels::ChannelRegistry* channels = container.read(hostChannelsProvider);
  std::shared_ptr<UpdateStateNotifier> state = container.read(updateStateNotifierProvider.notifier());
  platform::async::spawn(checkAndShow(channels, std::move(state)), QStringLiteral("check for updates"));
}

// An empty check stays empty, meaning no answer yet; optional and required urgencies both become
// updateAvailable.
std::optional<accounts::UpdateState> stateOf(const std::optional<AppUpdateCheck>& check) {
  if (!check) return std::nullopt;
  return check->urgency == UpdateUrgency::none ? accounts::UpdateState::upToDate
                                               : accounts::UpdateState::updateAvailable;
}

}  // namespace

std::optional<accounts::UpdateState> UpdateStateNotifier::build() {
  ref().listen(latestUpdateCheckProvider, [this](const auto*, const std::optional<AppUpdateCheck>& next) {
    // An empty value is dropped, so it cannot wipe out an answer the interactive check gave.
    if (std::optional<accounts::UpdateState> news = stateOf(next)) setState(news);
  });
  return stateOf(ref().read(latestUpdateCheckProvider));
}

void UpdateStateNotifier::desktopCheckEnded(const DesktopCheckResult& result) {
  // Unlike a failed background check, a failure here replaces the earlier result.
  switch (result.kind) {
    case DesktopCheckResult::Kind::upToDate: setState(accounts::UpdateState::upToDate); break;
    case DesktopCheckResult::Kind::updateFound: setState(accounts::UpdateState::updateAvailable); break;
    case DesktopCheckResult::Kind::failed: setState(accounts::UpdateState::checkFailed); break;
  }
}

accounts::UpdateHooks settingsUpdateHooks() {
  accounts::UpdateHooks hooks;
  hooks.updateState = &updateStateProvider;
  hooks.releaseNotes = &settingsReleaseNotes;
  hooks.checkForUpdates = &checkOnHostUpdater;
  hooks.statusChip = [](accounts::UpdateState state, QMargins padding) -> QWidget* {
    // The chip is made without a parent, so the caller has to place it in a layout or otherwise
    // own it.
    return new UpdateStatusChip(state, padding);
  };
  return hooks;
}

const platform::state::NotifierProvider<UpdateStateNotifier> updateStateNotifierProvider("updateStateNotifierProvider");
const platform::state::Provider<std::optional<accounts::UpdateState>> updateStateProvider(
    "updateStateProvider", [](platform::state::Ref& ref) { return ref.watch(updateStateNotifierProvider); });

}  // namespace qv::app
