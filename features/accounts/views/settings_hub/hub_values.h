#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/accounts/models/firestore_user.h"
#include "features/teams/models/roster_entry.h"
#include "platform/device/package_info.h"

namespace qv::accounts {

// "4 on": how many of the chat, events, polls and payments pushes are on
// (all of them while the user or the preferences are missing).
QString notificationsValue(const std::optional<FirestoreUser>& user);
// The number of blocked people, "None" for none.
QString blockedValue(const std::optional<FirestoreUser>& user);
// "#7 · Midfield" from the user's entry on the roster, each part only when set.
QString teamProfileValue(const std::vector<teams::RosterEntry>& roster, const QString& uid);
// "1.4.0 (10400)": the version and, when not empty, the build number.
std::optional<QString> hubVersionText(const std::optional<platform::device::PackageInfo>& package);

}  // namespace qv::accounts
