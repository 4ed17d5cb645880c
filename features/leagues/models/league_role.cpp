/*
 * Settles whether a user is a league's owner, one of its admins or neither. The overload that
 * takes a reader builds the document paths and loads the league, then loads the admin record only
 * for a caller who is not the owner. It hands both to the overload that works on records already
 * in hand, which makes the final choice. A missing user, a missing league or one that does not
 * parse ends in none.
 */
#include "features/leagues/models/league_role.h"

#include <exception>

#include "core/records/record.h"
#include "features/leagues/models/league_paths.h"

namespace qv::leagues {

namespace {

// An id with a slash in it would add levels to the path and point the lookup at a different
// document.
bool isSegment(const QString& id) {
  return !id.isEmpty() && !id.contains(u'/') && id != QLatin1String(".") && id != QLatin1String("..");
}

template <class R>
std::optional<R> readAs(const std::optional<platform::docdb::Map>& data, const QString& id) {
  if (!data) return std::nullopt;
  // A stored league that does not convert counts as missing, so the caller gets no role instead of
  // an exception. The read itself runs before this try, so what it throws still passes through.
  try {
    return core::fromData<R>(*data, id);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

LeagueRole leagueRoleOf(const Organization& league, const platform::docdb::Map* adminRecord,
                        const std::optional<QString>& uid) {
  if (!uid) return LeagueRole::none;
  if (isOrgOwner(league, uid)) return LeagueRole::owner;
  if (!adminRecord) return LeagueRole::none;
  const auto stored = adminRecord->find(QStringLiteral("uid"));
  // The type is tested before the text is compared, so a uid stored as anything but a string names
  // nobody.
  const bool names = stored != adminRecord->end() && stored->second.type() == platform::docdb::ValueType::String &&
                     stored->second.toString() == *uid;
  return names ? LeagueRole::admin : LeagueRole::none;
}

LeagueRole leagueRoleOf(const QString& orgId, const std::optional<QString>& uid, const DocumentRead& read) {
  if (!uid || !isSegment(orgId) || !isSegment(*uid)) return LeagueRole::none;
  const QString leaguePath = QString::fromLatin1(kOrganizationsCollection) + QLatin1Char('/') + orgId;
  const std::optional<Organization> league = readAs<Organization>(read(leaguePath), orgId);
  if (!league) return LeagueRole::none;
  if (isOrgOwner(*league, uid)) return LeagueRole::owner;
  const QString adminPath =
      leaguePath + QLatin1Char('/') + QString::fromLatin1(kAdminsCollection) + QLatin1Char('/') + *uid;
  const std::optional<platform::docdb::Map> admin = read(adminPath);
  return leagueRoleOf(*league, admin ? &*admin : nullptr, uid);
}

}  // namespace qv::leagues
