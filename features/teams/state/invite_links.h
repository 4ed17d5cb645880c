#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace qv::teams {

// The trimmed text is one or more characters that are neither "@" nor
// white space, an "@", such characters, a dot and such characters again.
bool isValidEmail(const QString& text);

// https://<web-app host><path>?<parameters>, each key and value
// percent-encoded (RFC 3986); no "?" without parameters.
QString shareLinkUri(const QString& path, const QList<std::pair<QString, QString>>& query = {});
// The web-app's join page for the code.
QString joinLinkFor(const QString& code);
// The in-app join location of the code ("/join?code=..."), the code
// query-encoded, as stored while a signed-out visitor signs in.
QString joinLocationFor(const QString& code);

// The message and subject shared with an invite code.
QString inviteShareText(const QString& code, const QString& teamName);
QString inviteShareSubject(const QString& teamName);

}  // namespace qv::teams
