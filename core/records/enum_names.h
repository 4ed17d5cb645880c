#pragma once

#include <QString>
#include <QStringList>
#include <concepts>
#include <optional>

// Enumerations whose values are stored and printed by name, in declared order:
//   QV_ENUM(TeamRole, coach, admin, captain, player);
// declares `enum class TeamRole` and its name table. The values must not be
// given numbers: the name table is indexed by the value.
#define QV_ENUM(Name, ...)                                       \
  enum class Name { __VA_ARGS__ };                               \
  inline const ::qv::core::EnumInfo& qvEnumInfo(Name) {          \
    static const ::qv::core::EnumInfo info(#Name, #__VA_ARGS__); \
    return info;                                                 \
  }

namespace qv::core {

class EnumInfo {
 public:
  EnumInfo(const char* typeName, const char* commaSeparatedNames);
  const QString& typeName() const { return m_typeName; }
  const QStringList& names() const { return m_names; }
  int indexOf(const QString& name) const { return static_cast<int>(m_names.indexOf(name)); }

 private:
  QString m_typeName;
  QStringList m_names;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { qvEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};

template <NamedEnum E>
const EnumInfo& enumInfo() {
  return qvEnumInfo(E{});
}

template <NamedEnum E>
QString enumName(E value) {
  return enumInfo<E>().names().value(static_cast<int>(value));
}

// "TeamRole.player"
template <NamedEnum E>
QString printEnum(E value) {
  return enumInfo<E>().typeName() + QLatin1Char('.') + enumName(value);
}

template <NamedEnum E>
std::optional<E> enumFromName(const QString& name) {
  const int index = enumInfo<E>().indexOf(name);
  if (index < 0) return std::nullopt;
  return static_cast<E>(index);
}

template <NamedEnum E>
QList<E> enumValues() {
  QList<E> values;
  for (int i = 0; i < enumInfo<E>().names().size(); ++i) values << static_cast<E>(i);
  return values;
}

// The read errors of stored enumeration names, with the shared texts:
// "`coach2` is not one of the supported values: coach, admin" and
// "A value must be provided. Supported values: coach, admin".
[[noreturn]] void throwUnknownEnumName(const EnumInfo& info, const QString& stored);
[[noreturn]] void throwMissingEnumName(const EnumInfo& info);

}  // namespace qv::core
