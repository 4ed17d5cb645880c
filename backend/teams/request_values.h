#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "backend/core/request_fields.h"
#include "core/records/enum_names.h"

namespace qv::backend::teams {

// "invalid-argument" with this message.
[[noreturn]] void refuseArgument(const QString& message);

// An optional text field: none when absent or null, "invalid-argument" when
// of another type.
std::optional<QString> optionalString(const QVariantMap& data, const QString& field);
// A name as stored: trimmed, 1 to 50 characters, else "invalid-argument".
QString requireName(const QVariantMap& data, const QString& field);
QString checkedName(const QString& text, const QString& field);
// Whether a stored name fits that rule as it is, already trimmed.
bool isStoredName(const QString& text);
// A trimmed e-mail address of one "@" with a dot after it, no blanks.
QString checkedEmail(const QString& text);

// An enumeration value sent by its stored name.
template <core::NamedEnum E>
E requireEnum(const QVariantMap& data, const QString& field) {
  const QString name = requireString(data, field);
  if (const std::optional<E> value = core::enumFromName<E>(name)) return *value;
  refuseArgument(QStringLiteral("%1 must be one of: %2.").arg(field, core::enumInfo<E>().names().join(", ")));
}

}  // namespace qv::backend::teams
