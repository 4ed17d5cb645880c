#pragma once

#include <QString>
#include <QStringList>
#include <tuple>
#include <utility>

#include "core/records/value_codec.h"

// Stored records: plain structs whose fields are listed once, in order, with
// how each reads when absent. From that list come writing to document data,
// reading from it, the printed form, the hash and copy-with:
//
//   struct TeamMember {
//     QString uid;
//     QString displayName;
//     TeamRole role = TeamRole::player;
//     std::optional<DateTime> joinedAt;
//     QV_RECORD(TeamMember, QV_KEY(uid), QV_F(displayName),
//               QV_F(role).whenAbsent(TeamRole::player).whenUnknown(TeamRole::player), QV_F(joinedAt))
//   };
//
// Absent or null fields read as: the field's whenAbsent value; the record's
// own default with orDefault(); none for optionals; empty for lists and maps;
// otherwise the read fails (an enumeration with the shared argument error,
// anything else with a TypeError). The key field (QV_KEY) is set from the
// document id on reading (a stored value under its name is then ignored,
// whatever its type) and left out on writing.
#define QV_RECORD(Name, ...)                        \
  static constexpr const char* kRecordName = #Name; \
  static auto recordFields() {                      \
    using R = Name;                                 \
    return std::make_tuple(__VA_ARGS__);            \
  }                                                 \
  bool operator==(const Name&) const = default;     \
  template <class M, class V>                       \
  Name with(M Name::*member, V&& value) const {     \
    Name copy = *this;                              \
    copy.*member = std::forward<V>(value);          \
    return copy;                                    \
  }

#define QV_F(name) ::qv::core::records::field(#name, &R::name)
#define QV_KEY(name) ::qv::core::records::keyField(#name, &R::name)

namespace qv::core::records {

template <class T>
struct IsListOrMap : std::false_type {};
template <class T>
struct IsListOrMap<QList<T>> : std::true_type {};
template <class T>
struct IsListOrMap<std::map<QString, T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct EnumOf {
  using type = void;
};
template <NamedEnum E>
struct EnumOf<E> {
  using type = E;
};
template <NamedEnum E>
struct EnumOf<std::optional<E>> {
  using type = E;
};

template <class R, class M, bool Key = false>
struct Field {
  static constexpr bool isKey = Key;
  const char* name;
  M R::*member;
  bool useRecordDefault = false;
  std::optional<M> absentValue;
  std::optional<M> unknownValue;

  // Absent or null reads as this value.
  Field whenAbsent(M value) const {
    Field f = *this;
    f.absentValue = std::move(value);
    return f;
  }
  // Absent or null reads as the default-constructed record's value.
  Field orDefault() const {
    Field f = *this;
    f.useRecordDefault = true;
    return f;
  }
  // For enumerations: a stored name outside the enumeration reads as this.
  Field whenUnknown(M value) const requires(!std::is_void_v<typename EnumOf<M>::type>) {
    Field f = *this;
    f.unknownValue = std::move(value);
    return f;
  }
};

template <class R, class M>
Field<R, M> field(const char* name, M R::*member) {
  return Field<R, M>{name, member};
}

template <class R, class M>
Field<R, M, true> keyField(const char* name, M R::*member) {
  return Field<R, M, true>{name, member};
}

template <class R, class M, bool Key>
void readField(R& record, const Field<R, M, Key>& f, const docdb::Map& data, bool keyFromDocumentId) {
  if (Key && keyFromDocumentId) return;
  const FieldContext at{R::kRecordName, f.name};
  const auto found = data.find(QString::fromLatin1(f.name));
  if (found == data.end() || found->second.isNull()) {
    // The key comes from the document id; a record default-constructed
    // already holds every orDefault value.
    if (Key || f.useRecordDefault) return;
    if (f.absentValue) {
      record.*f.member = *f.absentValue;
    } else if constexpr (IsOptional<M>::value) {
      record.*f.member = std::nullopt;
    } else if constexpr (IsListOrMap<M>::value) {
      record.*f.member = M{};
    } else if constexpr (NamedEnum<M>) {
      throwMissingEnumName(enumInfo<M>());
    } else {
      throwMissing(at);
    }
    return;
  }
  using E = typename EnumOf<M>::type;
  if constexpr (!std::is_void_v<E>) {
    const docdb::Value& stored = found->second;
    if (f.unknownValue && stored.type() == docdb::ValueType::String && !enumFromName<E>(stored.toString())) {
      record.*f.member = *f.unknownValue;
      return;
    }
  }
  record.*f.member = ValueCodec<M>::decode(found->second, at);
}

template <class R, class M, bool Key>
void writeField(docdb::Map& data, const R& record, const Field<R, M, Key>& f) {
  if constexpr (!Key) data.emplace(QString::fromLatin1(f.name), ValueCodec<M>::encode(record.*f.member));
}

template <class R, class M, bool Key>
void assignKey(R& record, const Field<R, M, Key>& f, const QString& documentId) {
  if constexpr (Key) record.*f.member = documentId;
}

// Document data of a record: every field but the key, an absent optional as
// an explicit null.
template <Record R>
docdb::Map toData(const R& record) {
  docdb::Map data;
  std::apply([&](const auto&... fields) { (writeField(data, record, fields), ...); }, R::recordFields());
  return data;
}

// The record of a document: its data, with the key field set to the
// document id (when one is given).
template <Record R>
R fromData(const docdb::Map& data, const QString& documentId = {}) {
  R record{};
  const bool keyFromDocumentId = !documentId.isEmpty();
  std::apply([&](const auto&... fields) { (readField(record, fields, data, keyFromDocumentId), ...); },
             R::recordFields());
  if (keyFromDocumentId) {
    std::apply([&](const auto&... fields) { (assignKey(record, fields, documentId), ...); }, R::recordFields());
  }
  return record;
}

// "TeamMember(uid: u1, displayName: Ann, role: TeamRole.player, joinedAt: null)"
template <Record R>
QString printRecord(const R& record) {
  QStringList parts;
  std::apply(
      [&](const auto&... fields) {
        ((parts << QString::fromLatin1(fields.name) + QStringLiteral(": ") +
                       ValueCodec<std::remove_cvref_t<decltype(record.*fields.member)>>::print(record.*fields.member)),
         ...);
      },
      R::recordFields());
  return QString::fromLatin1(R::kRecordName) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Over the record's type name and every field, the same in every process.
template <Record R>
std::size_t hashRecord(const R& record) {
  std::size_t seed = hashText(QString::fromLatin1(R::kRecordName));
  std::apply(
      [&](const auto&... fields) {
        ((seed = hashCombine(
              seed, ValueCodec<std::remove_cvref_t<decltype(record.*fields.member)>>::hash(record.*fields.member))),
         ...);
      },
      R::recordFields());
  return seed;
}

// A record nested in another is a map field.
template <Record R>
struct ValueCodec<R> {
  static docdb::Value encode(const R& v) { return toData(v); }
  static R decode(const docdb::Value& v, const FieldContext& at) {
    const docdb::Map* map = v.asMap();
    if (!map) throwWrongType(at, "a map", v);
    return fromData<R>(*map);
  }
  static QString print(const R& v) { return printRecord(v); }
  static std::size_t hash(const R& v) { return hashRecord(v); }
};

}  // namespace qv::core::records

namespace qv::core {
using records::fromData;
using records::hashRecord;
using records::printRecord;
using records::toData;
}  // namespace qv::core

// Records hash into std containers by their record hash.
template <qv::core::records::Record R>
struct std::hash<R> {
  std::size_t operator()(const R& record) const { return qv::core::records::hashRecord(record); }
};
