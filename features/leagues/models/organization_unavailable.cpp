/*
 * Builds the missing-league exception, keeping the id separately from the message so handlers need
 * not parse it.
 */
#include "features/leagues/models/organization_unavailable.h"

namespace qv::leagues {

OrganizationUnavailableException::OrganizationUnavailableException(const QString& orgId)
    : std::runtime_error(QStringLiteral("OrganizationUnavailableException(%1)").arg(orgId).toStdString()),
      m_orgId(orgId) {}

}  // namespace qv::leagues
