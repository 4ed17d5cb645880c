/*
 * Gives every storable field type one ValueCodec with the same four operations: encode, decode,
 * print and hash. record.h picks the codec by the member's type and folds over the fields, while
 * optionals, lists and maps delegate to the codec of their element, so types nest freely. Decoders
 * check the stored type first and throw with the FieldContext they were handed. That context is
 * passed down unchanged, so an error inside a list names the field and not the position.
 */
#pragma once

#include <QList>
#include <QString>
#include <cstddef>
#include <map>
#include <optional>
#include <type_traits>

#include "core/records/enum_names.h"
#include "core/records/record_errors.h"
#include "core/time/date_time.h"
#include "platform/docdb/value.h"

// How each field type of a stored record is written, read, printed and
// hashed. Records (see record.h) are built from these.
namespace qv::core::records {

namespace docdb = platform::docdb;

// Names the field being read, for error messages: "TeamMember.joinedAt".
struct FieldContext {
  // Both are plain pointers that are not copied; QV_RECORD and QV_F supply string literals, which
  // outlive any read.
  const char* record;
  const char* field;
  QString path() const;
};

// Being noreturn lets a decoder end in one of these calls without a return value after it.
[[noreturn]] void throwWrongType(const FieldContext& at, const char* expected, const docdb::Value& found);
[[noreturn]] void throwMissing(const FieldContext& at);

std::size_t hashCombine(std::size_t seed, std::size_t value);
std::size_t hashText(const QString& text);
QString printDouble(double value);
// Local time in the records' printed form: "2026-03-07 19:05:00.000" with
// three more digits when there are microseconds.
QString printDateTime(const DateTime& time);

// Left undefined on purpose of the design: a field whose type has no specialization fails to
// compile. record.h adds the one for nested records.
template <class T>
struct ValueCodec;

// QV_RECORD supplies both members, so a struct using it qualifies without a base class.
template <class R>
concept Record = requires {
  { R::kRecordName } -> std::convertible_to<const char*>;
  R::recordFields();
};

template <>
struct ValueCodec<bool> {
  static docdb::Value encode(bool v) { return v; }
  static bool decode(const docdb::Value& v, const FieldContext& at) {
    if (v.type() != docdb::ValueType::Boolean) throwWrongType(at, "a flag", v);
    return v.toBool();
  }
  static QString print(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
  // Fixed numbers keep the result the same in every process.
  static std::size_t hash(bool v) { return v ? 1231 : 1237; }
};

// Whole numbers drop the fraction of a stored decimal (12.9 reads as 12).
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct ValueCodec<I> {
  // Every width is stored as the same 64-bit whole number, so changing a field from int to qint64
  // leaves its stored form alone.
  static docdb::Value encode(I v) { return static_cast<qint64>(v); }
  static I decode(const docdb::Value& v, const FieldContext& at) {
    if (v.type() == docdb::ValueType::Integer) return static_cast<I>(v.toInteger());
    // The cast cuts toward zero, so -12.9 reads as -12, not -13.
    if (v.type() == docdb::ValueType::Double) return static_cast<I>(static_cast<qint64>(v.toDouble()));
    throwWrongType(at, "a whole number", v);
  }
  static QString print(I v) { return QString::number(v); }
  static std::size_t hash(I v) { return std::hash<qint64>{}(static_cast<qint64>(v)); }
};

template <>
struct ValueCodec<double> {
  static docdb::Value encode(double v) { return v; }
  static double decode(const docdb::Value& v, const FieldContext& at) {
    // Whole numbers pass as well: a stored 4 reads as 4.0.
    if (!v.isNumber()) throwWrongType(at, "a number", v);
    return v.toDouble();
  }
  static QString print(double v) { return printDouble(v); }
  static std::size_t hash(double v) { return std::hash<double>{}(v); }
};

template <>
struct ValueCodec<QString> {
  static docdb::Value encode(const QString& v) { return v; }
  static QString decode(const docdb::Value& v, const FieldContext& at) {
    if (v.type() != docdb::ValueType::String) throwWrongType(at, "a text", v);
    return v.toString();
  }
  static QString print(const QString& v) { return v; }
  static std::size_t hash(const QString& v) { return hashText(v); }
};

// Through the shared timestamp converters.
template <>
struct ValueCodec<DateTime> {
  static docdb::Value encode(const DateTime& v);
  static DateTime decode(const docdb::Value& v, const FieldContext& at);
  static QString print(const DateTime& v) { return printDateTime(v); }
  static std::size_t hash(const DateTime& v) { return std::hash<std::int64_t>{}(v.microsecondsSinceEpoch()); }
};

// Enumerations are stored by name, so reordering the enumerators keeps old documents readable,
// while renaming one makes its stored name unknown.
template <NamedEnum E>
struct ValueCodec<E> {
  static docdb::Value encode(E v) { return enumName(v); }
  static E decode(const docdb::Value& v, const FieldContext& at) {
    if (v.type() != docdb::ValueType::String) throwWrongType(at, "an enumeration name", v);
    // For a field with whenUnknown, readField has already replaced unknown names before this runs.
    // Inside a list or map there is no such fallback, so one unknown name fails the read.
    if (auto value = enumFromName<E>(v.toString())) return *value;
    throwUnknownEnumName(enumInfo<E>(), v.toString());
  }
  static QString print(E v) { return printEnum(v); }
  // Mixing in the type name keeps equal positions in two enumerations apart. The hash uses the
  // enumerator's number, so reordering changes it.
  static std::size_t hash(E v) { return hashCombine(hashText(enumInfo<E>().typeName()), std::size_t(v)); }
};

template <class T>
struct ValueCodec<std::optional<T>> {
  static docdb::Value encode(const std::optional<T>& v) {
    // None is written as an explicit null rather than left out, so the field stays present in the
    // document.
    return v ? ValueCodec<T>::encode(*v) : docdb::Value(nullptr);
  }
  static std::optional<T> decode(const docdb::Value& v, const FieldContext& at) {
    // readField handles null for a field itself; this check serves optionals held inside a list or
    // map.
    if (v.isNull()) return std::nullopt;
    return ValueCodec<T>::decode(v, at);
  }
  static QString print(const std::optional<T>& v) { return v ? ValueCodec<T>::print(*v) : QStringLiteral("null"); }
  // None hashes to 0. A value may hash to 0 too, which costs only a collision, since equality
  // still tells them apart.
  static std::size_t hash(const std::optional<T>& v) { return v ? ValueCodec<T>::hash(*v) : 0; }
};

template <class T>
struct ValueCodec<QList<T>> {
  static docdb::Value encode(const QList<T>& v) {
    docdb::Array array;
    array.reserve(static_cast<size_t>(v.size()));
    for (const T& item : v) array.push_back(ValueCodec<T>::encode(item));
    return array;
  }
  static QList<T> decode(const docdb::Value& v, const FieldContext& at) {
    const docdb::Array* array = v.asArray();
    if (!array) throwWrongType(at, "a list", v);
    QList<T> list;
    list.reserve(static_cast<qsizetype>(array->size()));
    // One bad element throws and abandons the whole list; no partial list is returned.
    for (const docdb::Value& item : *array) list.push_back(ValueCodec<T>::decode(item, at));
    return list;
  }
  static QString print(const QList<T>& v) {
    QStringList parts;
    for (const T& item : v) parts << ValueCodec<T>::print(item);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
  }
  static std::size_t hash(const QList<T>& v) {
    // A nonzero start gives an empty list the hash 17, unlike an absent one, which gives 0. Each
    // element is then mixed in by position.
    std::size_t seed = 17;
    for (const T& item : v) seed = hashCombine(seed, ValueCodec<T>::hash(item));
    return seed;
  }
};

template <class T>
struct ValueCodec<std::map<QString, T>> {
  static docdb::Value encode(const std::map<QString, T>& v) {
    docdb::Map map;
    // A std::map runs in key order, so encoding, printing and hashing do not depend on the order
    // of insertion.
    for (const auto& [key, item] : v) map.emplace(key, ValueCodec<T>::encode(item));
    return map;
  }
  static std::map<QString, T> decode(const docdb::Value& v, const FieldContext& at) {
    const docdb::Map* map = v.asMap();
    if (!map) throwWrongType(at, "a map", v);
    std::map<QString, T> result;
    for (const auto& [key, item] : *map) result.emplace(key, ValueCodec<T>::decode(item, at));
    return result;
  }
  static QString print(const std::map<QString, T>& v) {
    QStringList parts;
    for (const auto& [key, item] : v) parts << key + QStringLiteral(": ") + ValueCodec<T>::print(item);
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
  }
  static std::size_t hash(const std::map<QString, T>& v) {
    std::size_t seed = 19;
    // The key goes in before its value, so {a: 1, b: 2} and {a: 2, b: 1} feed the mixer different
    // sequences.
    for (const auto& [key, item] : v) seed = hashCombine(hashCombine(seed, hashText(key)), ValueCodec<T>::hash(item));
    return seed;
  }
};

}  // namespace qv::core::records
