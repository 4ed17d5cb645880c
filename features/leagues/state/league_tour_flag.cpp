#include "features/leagues/state/league_tour_flag.h"

#include <exception>

#include "platform/device/preferences_store.h"

namespace qv::leagues {

QString orgTourSeenKey(const QString& orgId) { return QStringLiteral("org_tour_seen_") + orgId; }

bool hasSeenOrgTour(const platform::device::PreferencesStore* store, const QString& orgId) {
  if (!store) return true;
  try {
    return store->getBool(orgTourSeenKey(orgId)).value_or(false);
  } catch (const std::exception&) {
    return true;
  }
}

void markOrgTourSeen(platform::device::PreferencesStore* store, const QString& orgId) {
  if (!store) return;
  try {
    store->setBool(orgTourSeenKey(orgId), true);
  } catch (const std::exception&) {
    // Not stored: the tour shows again the next time the league is empty.
  }
}

}  // namespace qv::leagues
