/*
 * Checks typed e-mail addresses and builds the links and message that carry an invite code. The
 * web link and the in-app location share one path, one key and one encoder, so both forms name the
 * code alike. The share text embeds the web link.
 */
#include "features/teams/state/invite_links.h"

#include <QRegularExpression>

#include "config/build_settings.h"
#include "platform/router/location.h"

namespace qv::teams {

namespace {

using platform::router::encodeComponent;

// Key and value are encoded before joining, so a "&" or "=" inside a value cannot start another
// parameter: "a&b" under "code" gives "code=a%26b".
QString encodedQuery(const QList<std::pair<QString, QString>>& query) {
  QStringList parts;
  for (const auto& [key, value] : query) parts << encodeComponent(key) + QLatin1Char('=') + encodeComponent(value);
  return parts.join(QLatin1Char('&'));
}

const QString kJoinPath = QStringLiteral("/join");
const QString kCodeKey = QStringLiteral("code");

}  // namespace

bool isValidEmail(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  return pattern.match(text.trimmed()).hasMatch();
}

QString shareLinkUri(const QString& path, const QList<std::pair<QString, QString>>& query) {
  QString link = QStringLiteral("https://") + QString::fromUtf8(build::kWebAppHost) + path;
  if (!query.isEmpty()) link += QLatin1Char('?') + encodedQuery(query);
  return link;
}

QString joinLinkFor(const QString& code) { return shareLinkUri(kJoinPath, {{kCodeKey, code}}); }

QString joinLocationFor(const QString& code) { return kJoinPath + QLatin1Char('?') + encodedQuery({{kCodeKey, code}}); }

// One arg call fills the three places in a single pass, so a team name holding "%2" is not
// replaced by the code.
QString inviteShareText(const QString& code, const QString& teamName) {
  return QStringLiteral("Join %1 on Quorvale! Tap the link to sign up, or enter code %2 in the app: %3")
      .arg(teamName, code, joinLinkFor(code));
}

QString inviteShareSubject(const QString& teamName) { return QStringLiteral("Join %1 on Quorvale").arg(teamName); }

}  // namespace qv::teams
