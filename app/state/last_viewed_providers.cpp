/*
 * Holds a few device preferences as provider state. Each build() reads its value from the stored
 * text, and each setter changes the state and then writes the text that build() will read back.
 */
#include "app/state/last_viewed_providers.h"

#include "core/services/preferences_service.h"

namespace qv::app {

std::optional<QString> StoredTextNotifier::build() {
  const QString stored = ref().watch(core::appPreferences()).getStringPreference(QString::fromLatin1(m_key));
  if (stored.isEmpty()) return std::nullopt;
  return stored;
}

void StoredTextNotifier::store(std::optional<QString> value) {
  // The empty text is how none is stored, so it reads back as none.
  if (value && value->isEmpty()) value.reset();
  // The state keeps none as nullopt while the preference gets the empty text, which build() turns
  // back into nullopt.
  setState(value);
  ref().read(core::appPreferences()).setStringPreference(QString::fromLatin1(m_key), value.value_or(QString()));
}

bool LastViewedWasTeamNotifier::build() {
  // Everything but "team" gives false, including "league" and a preference that was never written.
  return ref().watch(core::appPreferences()).getStringPreference(QString::fromLatin1(kLastViewedSurfaceKey)) ==
         QLatin1String("team");
}

void LastViewedWasTeamNotifier::saveLastViewedSurface(bool isTeam) {
  // With nothing stored the state is already false, so saving false writes no "league"; the next
  // build() still gives false.
  if (state() == isTeam) return;
  setState(isTeam);
  ref()
      .read(core::appPreferences())
      .setStringPreference(QString::fromLatin1(kLastViewedSurfaceKey),
                           isTeam ? QStringLiteral("team") : QStringLiteral("league"));
}

const platform::state::NotifierProvider<PendingInviteNotifier> pendingInviteProvider("pendingInviteProvider");
const platform::state::NotifierProvider<LastViewedTeamNotifier> lastViewedTeamProvider("lastViewedTeamProvider");
const platform::state::NotifierProvider<LastViewedLeagueNotifier> lastViewedLeagueProvider("lastViewedLeagueProvider");
const platform::state::NotifierProvider<LastViewedWasTeamNotifier> lastViewedWasTeamProvider(
    "lastViewedWasTeamProvider");

}  // namespace qv::app
