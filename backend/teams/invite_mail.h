#pragma once

#include <QString>

#include "features/teams/models/team_role.h"

namespace qv::backend::mail {
struct Mail;
}

namespace qv::backend::teams {

// https://<web app host>/join?code=<code>
QString joinLinkFor(const QString& code);
// The mail of an e-mail invite; line breaks in the names are flattened so
// they cannot reach the headers.
mail::Mail inviteMail(const QString& to, const QString& code, const QString& teamName, const QString& inviterName,
                      qv::teams::TeamRole role);

}  // namespace qv::backend::teams
