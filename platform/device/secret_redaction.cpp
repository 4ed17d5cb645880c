/*
 * Replaces secrets in text and JSON with a fixed marker. Text passes through four patterns in
 * turn, each working on the output of the one before: parameters, quoted pairs, bearer tokens,
 * then signed tokens. A JSON object is walked recursively: a value under a secret key is replaced
 * whole, and other strings go through the text patterns.
 */
#include "platform/device/secret_redaction.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

namespace qv::platform::device {

namespace {

const QString kRedacted = QStringLiteral("<redacted>");

// Names of secrets as parameters and keys, in lower case.
const QSet<QString>& secretNames() {
  // Lower-casing "idToken" adds no underscore, so the spellings with and without one are separate
  // entries.
  static const QSet<QString> names{
      QStringLiteral("code"),         QStringLiteral("invitecode"),    QStringLiteral("oobcode"),
      QStringLiteral("password"),     QStringLiteral("newpassword"),   QStringLiteral("currentpassword"),
      QStringLiteral("oldpassword"),  QStringLiteral("idtoken"),       QStringLiteral("id_token"),
      QStringLiteral("token"),        QStringLiteral("accesstoken"),   QStringLiteral("access_token"),
      QStringLiteral("refreshtoken"), QStringLiteral("refresh_token"), QStringLiteral("authorization"),
      QStringLiteral("sessiontoken"), QStringLiteral("secret"),
  };
  return names;
}

// The names for the text patterns, kept apart from secretNames(): a name added to one list does
// not reach the other. Their order is free, because each pattern requires "=" or a quote right
// after the name. Call arg() only once on a pattern: it fills the lowest marker, %1, and a second
// call would take the "%3" of "%3D" for a marker.
const char* const kNamePattern =
    "code|%63ode|invitecode|oobcode|password|newpassword|currentpassword|oldpassword|idtoken|id_token|token|"
    "accesstoken|access_token|refreshtoken|refresh_token|sessiontoken|secret";

// "permission-denied": an error code, not an invite code (capitals and digits).
bool isErrorCode(const QString& value) {
  static const QRegularExpression shape(QStringLiteral("^[a-z]+(-[a-z]+)*$"));
  return shape.match(value).hasMatch();
}

// Keys match in any letter case. Only "code" also depends on its value: "permission-denied" is
// kept, while "K7M2" or a number counts as a secret.
bool isSecretKey(const QString& key, const QJsonValue& value) {
  const QString name = key.toLower();
  if (!secretNames().contains(name)) return false;
  return !(name == QLatin1String("code") && value.isString() && isErrorCode(value.toString()));
}

// Declared ahead because values and arrays call each other for nested JSON.
QJsonValue redactValue(const QJsonValue& value);

QJsonArray redactArray(const QJsonArray& array) {
  QJsonArray out;
  for (const QJsonValue& element : array) out.append(redactValue(element));
  return out;
}

QJsonValue redactValue(const QJsonValue& value) {
  if (value.isString()) return redactSecrets(value.toString());
  if (value.isObject()) return redactSecrets(value.toObject());
  if (value.isArray()) return redactArray(value.toArray());
  return value;
}

}  // namespace

QString redactSecrets(const QString& text) {
  using Re = QRegularExpression;
  // A parameter: after the start, "?", "&", ";" or a space; the name may
  // itself be percent-encoded ("%63ode"), the "=" too.
  static const Re parameter(QStringLiteral(R"((^|[?&;\s"'(,])((?:%1)(?:=|%3D)))").arg(QLatin1String(kNamePattern)) +
                                QStringLiteral(R"([^&#\s"',;)]+)"),
                            Re::CaseInsensitiveOption);
  // A quoted key with a quoted value: "password": "x", 'code':'X'.
  static const Re quoted(
      QStringLiteral(R"((["'](?:%1)["']\s*[:=]\s*)(["'])([^"']*)\2)").arg(QLatin1String(kNamePattern)),
      Re::CaseInsensitiveOption);
  static const Re bearer(QStringLiteral(R"((\bBearer\s+)[^\s"',;]+)"), Re::CaseInsensitiveOption);
  // A signed token: base64url of a JSON object ("eyJ") and its signature.
  static const Re signedToken(QStringLiteral(R"(\beyJ[A-Za-z0-9_-]{8,}(?:\.[A-Za-z0-9_-]+){1,2})"));

  QString out = text;
  // A value ends before "&", which is then free to introduce the next parameter, so
  // "code=A1&token=B2" loses both values.
  out.replace(parameter, QStringLiteral("\\1\\2") + kRedacted);
  // Quoted pairs keep an error code under "code"; everything else goes.
  QString result;
  // The end of the previous match; the text between two matches is copied unchanged.
  qsizetype last = 0;
  for (auto it = quoted.globalMatch(out); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    result += out.mid(last, m.capturedStart() - last);
    // Of the names containing "code", ruling out "oob" and "invite" leaves the plain one.
    const bool keep = m.captured(1).contains(QLatin1String("code"), Qt::CaseInsensitive) &&
                      !m.captured(1).contains(QLatin1String("oob"), Qt::CaseInsensitive) &&
                      !m.captured(1).contains(QLatin1String("invite"), Qt::CaseInsensitive) &&
                      isErrorCode(m.captured(3));
    result += keep ? m.captured(0) : m.captured(1) + m.captured(2) + kRedacted + m.captured(2);
    last = m.capturedEnd();
  }
  result += out.mid(last);
  result.replace(bearer, QStringLiteral("\\1") + kRedacted);
  // Runs last and catches signed tokens that had no name or "Bearer" in front of them.
  result.replace(signedToken, kRedacted);
  return result;
}

QJsonObject redactSecrets(const QJsonObject& object) {
  QJsonObject out;
  for (auto it = object.begin(); it != object.end(); ++it) {
    // Null and booleans stay as they are. A number, array or object under a secret key becomes the
    // marker string, so the type of the value can change.
    const bool secret = isSecretKey(it.key(), it.value()) && !it.value().isNull() && !it.value().isBool();
    out.insert(it.key(), secret ? QJsonValue(kRedacted) : redactValue(it.value()));
  }
  return out;
}

}  // namespace qv::platform::device
