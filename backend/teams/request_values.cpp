/*
 * Validates and normalises the text values of a callable's request. Bad input ends in
 * refuseArgument, whose exception stops the calling code at that point, so a returned value has
 * passed its rule.
 */
#include "backend/teams/request_values.h"

#include <QRegularExpression>

#include "platform/functions/functions_exception.h"

namespace qv::backend::teams {

namespace {

constexpr int kMaxNameLength = 50;

}  // namespace

void refuseArgument(const QString& message) {
  throw platform::functions::FunctionsException(QStringLiteral("invalid-argument"), message);
}

std::optional<QString> optionalString(const QVariantMap& data, const QString& field) {
  const QVariant value = data.value(field);
  // QVariantMap::value gives an invalid QVariant for a missing key, so absent and null fields both
  // end here.
  if (!value.isValid() || value.isNull()) return std::nullopt;
  if (value.typeId() != QMetaType::QString) refuseArgument(QStringLiteral("%1 must be a string.").arg(field));
  return value.toString();
}

bool isStoredName(const QString& text) {
  // Counts code points, not UTF-16 units: 50 emoji may have a size() of 100 and still fit.
  const qsizetype length = text.toUcs4().size();
  return text == text.trimmed() && length >= 1 && length <= kMaxNameLength;
}

QString checkedName(const QString& text, const QString& field) {
  const QString name = text.trimmed();
  if (!isStoredName(name)) {
    refuseArgument(QStringLiteral("%1 must have 1 to %2 characters.").arg(field).arg(kMaxNameLength));
  }
  return name;
}

QString requireName(const QVariantMap& data, const QString& field) {
  const std::optional<QString> text = optionalString(data, field);
  // A missing name becomes an empty one and is refused by the length rule.
  return checkedName(text.value_or(QString()), field);
}

QString checkedEmail(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  const QString email = text.trimmed();
  if (!pattern.match(email).hasMatch()) refuseArgument(QStringLiteral("That email address doesn't look right."));
  return email;
}

}  // namespace qv::backend::teams
