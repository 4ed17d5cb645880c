#pragma once

#include <QString>

namespace qv::platform::device {
class PreferencesStore;
}

// Whether this device showed a league's onboarding tour: a flag per league
// in the device's preferences store, kept directly in the store.
namespace qv::leagues {

QString orgTourSeenKey(const QString& orgId);
// False while unset; true when the store cannot be read (the tour then
// stays hidden).
bool hasSeenOrgTour(const platform::device::PreferencesStore* store, const QString& orgId);
// Stores the flag; a store that cannot be written is left as it is (the
// tour shows again next time).
void markOrgTourSeen(platform::device::PreferencesStore* store, const QString& orgId);

}  // namespace qv::leagues
