/*
 * Wraps raw references, queries and snapshots so that callers read and write records of type T. A
 * Converter enters through withConverter() and is copied along each step: a collection hands it to
 * its documents and queries, and those hand it to the snapshots they fetch. Reads return the raw
 * snapshot in a typed shell, and the record is built when data() or records() asks for it. set()
 * and add() turn the record into a map before the raw write, while update() bypasses the converter
 * and takes raw field updates.
 */
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/docdb/database.h"

namespace qv::platform::docdb {

// How a repository's record type reads from a snapshot and writes to data.
template <class T>
struct Converter {
  // Called for existing documents by data(), which tests exists() first, and for each document of
  // a query result by records().
  std::function<T(const DocumentSnapshot&)> fromSnapshot;
  std::function<Map(const T&)> toData;
};

// A snapshot whose data reads as a record; a conversion failure is thrown by data().
template <class T>
class TypedDocumentSnapshot {
 public:
  TypedDocumentSnapshot(DocumentSnapshot raw, Converter<T> converter)
      : m_raw(std::move(raw)), m_converter(std::move(converter)) {}
  const DocumentSnapshot& raw() const { return m_raw; }
  bool exists() const { return m_raw.exists(); }
  QString id() const { return m_raw.id(); }
  // Converts anew on every call, so a caller that needs the record repeatedly should keep it. An
  // absent document gives nullopt without reaching the converter.
  std::optional<T> data() const {
    return m_raw.exists() ? std::optional<T>(m_converter.fromSnapshot(m_raw)) : std::nullopt;
  }
  // Compares the raw snapshots alone: the converter holds std::function members, which cannot be
  // compared with each other.
  bool operator==(const TypedDocumentSnapshot& other) const { return m_raw == other.m_raw; }

 private:
  DocumentSnapshot m_raw;
  Converter<T> m_converter;
};

// A query result that converts nothing until records() is called, so size(), empty() and equality
// work even when a document would fail its conversion.
template <class T>
class TypedQuerySnapshot {
 public:
  TypedQuerySnapshot(QuerySnapshot raw, Converter<T> converter)
      : m_raw(std::move(raw)), m_converter(std::move(converter)) {}
  const QuerySnapshot& raw() const { return m_raw; }
  size_t size() const { return m_raw.size(); }
  bool empty() const { return m_raw.empty(); }
  // The records in the query's order; any document failing its conversion fails the whole read.
  std::vector<T> records() const {
    std::vector<T> out;
    out.reserve(m_raw.size());
    for (const DocumentSnapshot& doc : m_raw.docs()) out.push_back(m_converter.fromSnapshot(doc));
    return out;
  }
  bool operator==(const TypedQuerySnapshot& other) const { return m_raw == other.m_raw; }

 private:
  QuerySnapshot m_raw;
  Converter<T> m_converter;
};

template <class T>
class TypedDocumentReference {
 public:
  TypedDocumentReference(DocumentReference raw, Converter<T> converter)
      : m_raw(std::move(raw)), m_converter(std::move(converter)) {}
  const DocumentReference& raw() const { return m_raw; }
  QString id() const { return m_raw.id(); }

  async::Task<TypedDocumentSnapshot<T>> get() const {
    // Copied into the coroutine so that building the result after the await does not read this
    // object again.
    const Converter<T> converter = m_converter;
    co_return TypedDocumentSnapshot<T>(co_await m_raw.get(), converter);
  }
  async::Stream<TypedDocumentSnapshot<T>> snapshots() const {
    // The lambda owns its converter, so the stream can outlive this reference. Conversion errors
    // surface in data(), not in the stream's mapping.
    return m_raw.snapshots().map(
        [c = m_converter](const DocumentSnapshot& s) { return TypedDocumentSnapshot<T>(s, c); });
  }
  async::Task<> set(const T& record, SetOptions options = {}) const {
    // Not a coroutine: toData() runs during the call itself, so the record need not outlive it,
    // and a conversion error is thrown here rather than from the awaited task.
    return m_raw.set(m_converter.toData(record), options);
  }
  async::Task<> update(FieldUpdates fields) const { return m_raw.update(std::move(fields)); }
  async::Task<> deleteDocument() const { return m_raw.deleteDocument(); }

 private:
  DocumentReference m_raw;
  Converter<T> m_converter;
};

// An immutable query builder: each refinement returns a new TypedQuery and leaves this one as it
// was, so a base query can be shared and narrowed in several ways.
template <class T>
class TypedQuery {
 public:
  TypedQuery(Query raw, Converter<T> converter) : m_raw(std::move(raw)), m_converter(std::move(converter)) {}
  const Query& raw() const { return m_raw; }

  TypedQuery where(const FieldPath& field, FilterOp op, Value value) const {
    return with(m_raw.where(field, op, std::move(value)));
  }
  TypedQuery orderBy(const FieldPath& field, Direction direction = Direction::Ascending) const {
    return with(m_raw.orderBy(field, direction));
  }
  TypedQuery limit(qint64 count) const { return with(m_raw.limit(count)); }
  TypedQuery limitToLast(qint64 count) const { return with(m_raw.limitToLast(count)); }
  TypedQuery startAt(Array values) const { return with(m_raw.startAt(std::move(values))); }
  TypedQuery startAfter(Array values) const { return with(m_raw.startAfter(std::move(values))); }
  TypedQuery endAt(Array values) const { return with(m_raw.endAt(std::move(values))); }
  TypedQuery endBefore(Array values) const { return with(m_raw.endBefore(std::move(values))); }
  TypedQuery startAt(const DocumentSnapshot& doc) const { return with(m_raw.startAt(doc)); }
  TypedQuery startAfter(const DocumentSnapshot& doc) const { return with(m_raw.startAfter(doc)); }

  async::Task<TypedQuerySnapshot<T>> get() const {
    const Converter<T> converter = m_converter;
    co_return TypedQuerySnapshot<T>(co_await m_raw.get(), converter);
  }
  async::Stream<TypedQuerySnapshot<T>> snapshots() const {
    return m_raw.snapshots().map([c = m_converter](const QuerySnapshot& s) { return TypedQuerySnapshot<T>(s, c); });
  }

 private:
  // Wraps the refined raw query with the same converter; every builder method above ends here,
  // which keeps the converter from being lost along a chain.
  TypedQuery with(Query next) const { return TypedQuery(std::move(next), m_converter); }
  Query m_raw;
  Converter<T> m_converter;
};

// A collection is also a query over all its documents. The inherited builder methods return a
// TypedQuery, so doc() and add() are no longer available after where() or limit().
template <class T>
class TypedCollectionReference : public TypedQuery<T> {
 public:
  // The base is initialised before the members, so it copies raw and converter first and the moves
  // then empty them. Moving into the base instead would leave m_collection with a moved-from
  // reference.
  TypedCollectionReference(CollectionReference raw, Converter<T> converter)
      : TypedQuery<T>(raw, converter), m_collection(std::move(raw)), m_converter(std::move(converter)) {}
  const CollectionReference& collection() const { return m_collection; }

  TypedDocumentReference<T> doc(const QString& id) const {
    return TypedDocumentReference<T>(m_collection.doc(id), m_converter);
  }
  TypedDocumentReference<T> doc() const { return TypedDocumentReference<T>(m_collection.doc(), m_converter); }
  async::Task<TypedDocumentReference<T>> add(const T& record) const {
    // The same copy serves both directions: it turns the record into data before the await and
    // goes into the returned reference after it. The record is read inside the coroutine, so it
    // must stay alive until then.
    const Converter<T> converter = m_converter;
    co_return TypedDocumentReference<T>(co_await m_collection.add(converter.toData(record)), converter);
  }

 private:
  CollectionReference m_collection;
  // The base keeps its own copy private, so doc() and add() need this one.
  Converter<T> m_converter;
};

// These withConverter() bodies stand here because they need the complete typed classes; code that
// calls them must include this header.
template <class T>
TypedDocumentReference<T> DocumentReference::withConverter(Converter<T> converter) const {
  return TypedDocumentReference<T>(*this, std::move(converter));
}
template <class T>
TypedQuery<T> Query::withConverter(Converter<T> converter) const {
  return TypedQuery<T>(*this, std::move(converter));
}
template <class T>
TypedCollectionReference<T> CollectionReference::withConverter(Converter<T> converter) const {
  return TypedCollectionReference<T>(*this, std::move(converter));
}

}  // namespace qv::platform::docdb
