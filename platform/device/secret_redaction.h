#pragma once

#include <QJsonObject>
#include <QString>

namespace qv::platform::device {

// What never leaves memory in clear: invite codes (`code`), reset and
// e-mail-change codes (`oobCode`), ID tokens and other signed tokens,
// bearer tokens and passwords. Each is replaced by "<redacted>", as a query
// or form parameter ("?code=...", "&oobCode=...", "password=..."), as a
// quoted key and value ("\"password\": \"...\""), after "Bearer", or as a
// signed token on its own ("eyJ...").
QString redactSecrets(const QString& text);

// The same over every string of a JSON object; a value under a secret's
// name ("password", "idToken", "code", ...) is replaced whole. An error code
// under "code" ("permission-denied") is kept: it is no secret, and the
// reports need it.
QJsonObject redactSecrets(const QJsonObject& object);

}  // namespace qv::platform::device
