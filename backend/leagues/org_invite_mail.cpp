/*
 * Composes the two invite mails and the join link they carry. The builders fill a Mail from the
 * values given and leave sending it to the caller. Names go through simplified before they reach a
 * subject or a body, so a name typed over two lines comes out on one.
 */
#include "backend/leagues/org_invite_mail.h"

#include <QUrl>
#include <QUrlQuery>

#include "backend/mail/outbox.h"
#include "config/build_settings.h"

namespace qv::backend::leagues {

QString orgJoinLinkFor(const QString& code) {
  QUrl link;
  link.setScheme(QStringLiteral("https"));
  link.setHost(QString::fromLatin1(build::kWebAppHost));
  link.setPath(QStringLiteral("/organizations/join"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("code"), code);
  link.setQuery(query);
  // Fully encoded, so a space in the code cannot break the link off in the plain text of the mail.
  return link.toString(QUrl::FullyEncoded);
}

mail::Mail orgAdminInviteMail(const QString& to, const QString& code, const QString& leagueName,
                              const QString& inviterName) {
  const QString league = leagueName.simplified();
  // The five body values go in through one arg call, so a league named "%3" stays as typed instead
  // of being replaced by the code.
  return mail::Mail{
      .to = to,
      .subject = QStringLiteral("You're invited to help run %1 on Quorvale").arg(league),
      .body =
          QStringLiteral("%1 invited you to be an admin of %2 on Quorvale.\n\n"
                         "Tap the link to sign up, or enter code %3 in the app: %4\n\n"
                         "The invite works once and expires in %5 days.\n")
              .arg(inviterName.simplified(), league, code, orgJoinLinkFor(code), QString::number(kOrgAdminInviteDays)),
  };
}

mail::Mail orgCaptainInviteMail(const QString& to, const QString& code, const QString& leagueName,
                                const QString& teamName, const QString& inviterName) {
  const QString league = leagueName.simplified();
  return mail::Mail{
      .to = to,
      .subject = QStringLiteral("You're invited to captain %1 in %2 on Quorvale").arg(teamName.simplified(), league),
      .body = QStringLiteral("%1 invited you to captain %2 in %3 on Quorvale.\n\n"
                             "Tap the link to sign up, or enter code %4 in the app: %5\n")
                  .arg(inviterName.simplified(), teamName.simplified(), league, code, orgJoinLinkFor(code)),
  };
}

}  // namespace qv::backend::leagues
