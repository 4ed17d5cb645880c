#pragma once

#include <QByteArray>
#include <QString>
#include <concepts>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "platform/docdb/timestamp.h"

namespace qv::platform::docdb {

class Value;
using Array = std::vector<Value>;
using Map = std::map<QString, Value>;

// In the database's cross-type order (null < bool < number < timestamp <
// string < bytes < array < map); Transform only ever appears in data on its
// way into a write.
enum class ValueType { Null, Boolean, Integer, Double, Timestamp, String, Bytes, Array, Map, Transform };

// A write-time instruction in place of a value: see FieldValue.
struct FieldTransform {
  enum class Kind { ServerTimestamp, Increment, ArrayUnion, ArrayRemove, Delete };
  Kind kind;
  std::shared_ptr<const Value> operand;  // the number or the array of elements
};

// One stored value. Null is a value of its own, distinct from an absent field.
class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool value) : m_data(value) {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) Value(I value) : m_data(static_cast<qint64>(value)) {}
  Value(double value) : m_data(value) {}
  Value(QString value) : m_data(std::move(value)) {}
  Value(const char* utf8) : m_data(QString::fromUtf8(utf8)) {}
  Value(Timestamp value) : m_data(value) {}
  Value(Array value) : m_data(std::move(value)) {}
  Value(Map value) : m_data(std::move(value)) {}
  Value(FieldTransform value) : m_data(std::move(value)) {}
  static Value bytes(QByteArray value);

  ValueType type() const { return static_cast<ValueType>(m_data.index()); }
  bool isNull() const { return type() == ValueType::Null; }
  bool isNumber() const { return type() == ValueType::Integer || type() == ValueType::Double; }

  // Typed reads; a value of another type fails with "invalid-argument".
  // Inline: encoding, validation and comparisons read every value this way.
  bool toBool() const { return checked<bool>("a boolean"); }
  qint64 toInteger() const { return checked<qint64>("an integer"); }
  double toDouble() const {  // integers too
    if (const auto* v = std::get_if<qint64>(&m_data)) return static_cast<double>(*v);
    return checked<double>("a number");
  }
  const QString& toString() const { return checked<QString>("a string"); }
  const QByteArray& toBytes() const { return checked<Bytes>("bytes").data; }
  Timestamp toTimestamp() const { return checked<Timestamp>("a timestamp"); }
  const Array& toArray() const { return checked<Array>("an array"); }
  const Map& toMap() const { return checked<Map>("a map"); }
  const FieldTransform& toTransform() const { return checked<FieldTransform>("a field transform"); }

  const Map* asMap() const { return std::get_if<Map>(&m_data); }
  Map* asMap() { return std::get_if<Map>(&m_data); }
  const Array* asArray() const { return std::get_if<Array>(&m_data); }
  const FieldTransform* asTransform() const { return std::get_if<FieldTransform>(&m_data); }

  // The database's equality: 1 == 1.0, NaN == NaN, maps and arrays element-wise.
  friend bool operator==(const Value& a, const Value& b);

 private:
  struct Bytes {
    QByteArray data;
  };
  [[noreturn]] static void wrongType(const char* wanted);
  template <class T>
  const T& checked(const char* wanted) const {
    if (const T* v = std::get_if<T>(&m_data)) return *v;
    wrongType(wanted);
  }
  std::variant<std::monostate, bool, qint64, double, Timestamp, QString, Bytes, Array, Map, FieldTransform> m_data;
};

// How deep values may nest: a document's fields are level 0, the values in
// a map or array one level below their container. The writer refuses deeper
// data; the reader accepts at least as much (encoding::kMaxReadDepth).
constexpr int kMaxNestingDepth = 20;

// Whether the text is well-formed UTF-16: every surrogate is half of a pair.
// Ids, field names and strings that are not are refused ("invalid-argument"),
// since the store keeps UTF-8 and would turn a lone half into another character.
bool isWellFormedText(const QString& text);
// The same for every string and map key inside a value.
bool isWellFormedValue(const Value& value);
// Whether a field transform sits in the value, itself or at any depth.
bool holdsTransform(const Value& value);

// Total order of the database: by type rank, numbers by value (NaN first),
// strings by code point, arrays and maps element by element.
int compareValues(const Value& a, const Value& b);
// Code-point order of two strings (UTF-16 unit order puts surrogates too early).
int compareStrings(const QString& a, const QString& b);
int typeRank(const Value& value);

// The write-time instructions.
namespace FieldValue {
Value serverTimestamp();
Value increment(qint64 by);
Value increment(double by);
Value arrayUnion(Array elements);
Value arrayRemove(Array elements);
Value deleteField();
}  // namespace FieldValue

}  // namespace qv::platform::docdb
