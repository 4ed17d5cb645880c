/*
 * Decides league ownership; once an ownerUid is recorded, the creator alone no longer qualifies.
 */
#include "features/leagues/models/organization.h"

namespace qv::leagues {

bool isOrgOwner(const Organization& organization, const std::optional<QString>& uid) {
  if (!uid) return false;
  return *uid == organization.ownerUid.value_or(organization.createdBy);
}

}  // namespace qv::leagues
