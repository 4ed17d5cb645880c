/*
 * Builds the e-mail of a team invite and the join link inside it. inviteMail gets the link from
 * joinLinkFor with the same code it prints, so tapping the link and typing the code lead to the
 * same invite. Nothing is sent here; the caller receives the finished Mail.
 */
#include "backend/teams/invite_mail.h"

#include <QUrl>
#include <QUrlQuery>

#include "backend/mail/outbox.h"
#include "config/build_settings.h"

namespace qv::backend::teams {

namespace {

// simplified() trims both ends and turns each inner run of whitespace into one space: "Red\n
// Foxes" becomes "Red Foxes".
QString oneLine(const QString& text) { return text.simplified(); }

}  // namespace

QString joinLinkFor(const QString& code) {
  QUrl link;
  link.setScheme(QStringLiteral("https"));
  link.setHost(QString::fromLatin1(build::kWebAppHost));
  link.setPath(QStringLiteral("/join"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("code"), code);
  link.setQuery(query);
  return link.toString(QUrl::FullyEncoded);
}

mail::Mail inviteMail(const QString& to, const QString& code, const QString& teamName, const QString& inviterName,
                      qv::teams::TeamRole role) {
  const QString team = oneLine(teamName);
  // The body fills all its places in one arg() call, so a "%3" inside a name stays as text.
  return mail::Mail{
      .to = to,
      .subject = QStringLiteral("You're invited to join %1 on Quorvale").arg(team),
      .body = QStringLiteral("%1 invited you to join %2 on Quorvale as %3.\n\n"
                             "Tap the link to sign up, or enter code %4 in the app: %5\n\n"
                             "The invite works once and expires in 14 days.\n")
                  .arg(oneLine(inviterName), team, core::enumName(role), code, joinLinkFor(code)),
  };
}

}  // namespace qv::backend::teams
