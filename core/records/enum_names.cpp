/*
 * Builds the name table behind QV_ENUM and raises the errors for stored names that are unknown or
 * absent.
 */
#include "core/records/enum_names.h"

#include "core/records/record_errors.h"

namespace qv::core {

EnumInfo::EnumInfo(const char* typeName, const char* commaSeparatedNames) : m_typeName(QString::fromLatin1(typeName)) {
  for (const QString& name : QString::fromLatin1(commaSeparatedNames).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    // The macro's text has a space after each comma; untrimmed, " admin" would never match
    // "admin". Position in the list equals the enumerator's value.
    m_names << name.trimmed();
  }
}

void throwUnknownEnumName(const EnumInfo& info, const QString& stored) {
  throw ArgumentError(QStringLiteral("`%1` is not one of the supported values: %2")
                          .arg(stored, info.names().join(QStringLiteral(", "))));
}

void throwMissingEnumName(const EnumInfo& info) {
  throw ArgumentError(
      QStringLiteral("A value must be provided. Supported values: %1").arg(info.names().join(QStringLiteral(", "))));
}

}  // namespace qv::core
