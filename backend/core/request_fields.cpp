/*
 * Reads required fields from a request's map, judging each by the type it arrived with and not by
 * what QVariant could convert it to. A shared presence check comes first, then the type test, so
 * the text "5" is no number and the number 1 is not true. Refusals end in one throwing helper.
 */
#include "backend/core/request_fields.h"

#include <QStringList>
#include <cmath>

#include "platform/functions/functions_exception.h"

namespace qv::backend {

namespace {

// Being noreturn lets the readers below end in a call to this without returning a value.
[[noreturn]] void invalid(const QString& field, const char* expected) {
  throw platform::functions::FunctionsException(QStringLiteral("invalid-argument"),
                                                QStringLiteral("%1 must be %2.").arg(field, QLatin1String(expected)));
}

QVariant present(const QVariantMap& data, const QString& field, const char* expected) {
  const QVariant value = data.value(field);
  // An absent key gives an invalid variant, while an explicit null can be valid yet null, so both
  // are asked.
  if (!value.isValid() || value.isNull()) invalid(field, expected);
  return value;
}

}  // namespace

QString requireString(const QVariantMap& data, const QString& field) {
  const QVariant value = present(data, field, "a non-empty string");
  if (value.typeId() != QMetaType::QString || value.toString().trimmed().isEmpty())
    invalid(field, "a non-empty string");
  // Trimming serves only the blank test: " Ann " comes back with its spaces.
  return value.toString();
}

qint64 requireInt(const QVariantMap& data, const QString& field) {
  const QVariant value = present(data, field, "a whole number");
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: return value.toLongLong();
    case QMetaType::ULongLong:
      // Anything above 2^63 - 1 has no qint64 equal and would come out as another number, so it is
      // refused before the conversion.
      if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max())) invalid(field, "a whole number");
      return value.toLongLong();
    // A double passes only when whole: 3.0 gives 3, while 3.5, NaN and infinity are refused. The
    // range is tested before the cast, which is undefined for a double that does not fit.
    case QMetaType::Double: {
      const double number = value.toDouble();
      // 2^63 itself is out of range, so compare strictly below it.
      if (std::isfinite(number) && std::trunc(number) == number && std::abs(number) < 9.2233720368547758e18) {
        return qint64(number);
      }
      break;
    }
    default: break;
  }
  invalid(field, "a whole number");
}

bool requireBool(const QVariantMap& data, const QString& field) {
  const QVariant value = present(data, field, "true or false");
  if (value.typeId() != QMetaType::Bool) invalid(field, "true or false");
  return value.toBool();
}

QVariantList requireList(const QVariantMap& data, const QString& field) {
  const QVariant value = present(data, field, "a list");
  if (value.typeId() == QMetaType::QVariantList) return value.toList();
  // A string list is a separate metatype, so its texts are wrapped one by one to give callers the
  // same list type.
  if (value.typeId() == QMetaType::QStringList) {
    QVariantList list;
    for (const QString& text : value.toStringList()) list.append(text);
    return list;
  }
  invalid(field, "a list");
}

QString requireDocumentId(const QVariantMap& data, const QString& field) {
  const QString id = requireString(data, field);
  // The length counts UTF-8 bytes, not characters: 751 letters of two bytes each make 1502 and are
  // refused.
  if (id.contains(u'/') || id == QLatin1String(".") || id == QLatin1String("..") || id.toUtf8().size() > 1500) {
    invalid(field, "a document id");
  }
  return id;
}

}  // namespace qv::backend
