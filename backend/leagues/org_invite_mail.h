#pragma once

#include <QString>

namespace qv::backend::mail {
struct Mail;
}

namespace qv::backend::leagues {

// How long a league admin invite works.
inline constexpr int kOrgAdminInviteDays = 14;

// https://<web app host>/organizations/join?code=<code>
QString orgJoinLinkFor(const QString& code);
// The mail of a league admin invite; line breaks in the names are
// flattened so they cannot reach the headers.
mail::Mail orgAdminInviteMail(const QString& to, const QString& code, const QString& leagueName,
                              const QString& inviterName);
// The mail of a captain invite of one of the league's teams.
mail::Mail orgCaptainInviteMail(const QString& to, const QString& code, const QString& leagueName,
                                const QString& teamName, const QString& inviterName);

}  // namespace qv::backend::leagues
