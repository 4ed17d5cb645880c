/*
 * Builds the text from the team id as UTF-8, which message() decodes back.
 */
#include "features/teams/models/team_not_found.h"

namespace qv::teams {

TeamNotFoundException::TeamNotFoundException(const QString& teamId)
    : std::runtime_error(QStringLiteral("Team %1 no longer exists.").arg(teamId).toStdString()), m_teamId(teamId) {}

}  // namespace qv::teams
