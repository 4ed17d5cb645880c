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
    const accounts::ReleaseNoteTag tag =
        note.tag == ReleaseNoteTag::fix ? accounts::ReleaseNoteTag::fix : accounts::ReleaseNoteTag::newFeature;
    notes.push_back({tag, note.text});
  }
  return notes;
}

void checkOnHostUpdater(QWidget* context) {
  platform::channels::ChannelRegistry* channels = platform::state::containerOf(context).read(hostChannelsProvider);
  platform::async::spawn(checkForUpdatesNow(channels), QStringLiteral("check for updates"));
}

}  // namespace

std::optional<bool> upToDateOf(platform::state::Ref& ref) {
  const std::optional<AppUpdateCheck> latest = ref.watch(latestUpdateCheckProvider);
  if (!latest) return std::nullopt;
  return latest->urgency == UpdateUrgency::none;
}

accounts::UpdateHooks settingsUpdateHooks() {
  accounts::UpdateHooks hooks;
  hooks.upToDate = &upToDateProvider;
  hooks.releaseNotes = &settingsReleaseNotes;
  hooks.checkForUpdates = &checkOnHostUpdater;
  hooks.statusChip = [](bool upToDate, QMargins padding) -> QWidget* {
    return new UpdateStatusChip(upToDate, padding);
  };
  return hooks;
}

const platform::state::Provider<std::optional<bool>> upToDateProvider("upToDateProvider", upToDateOf);

}  // namespace qv::app
