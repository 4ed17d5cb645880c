#pragma once

#include <QByteArray>
#include <QString>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <variant>
#include <vector>

namespace qv::platform::channels {

// One value of a method call's arguments or result: the kinds the standard
// message codec carries. Map keys are texts, the only keys our channels use.
class Value {
 public:
  using List = std::vector<Value>;
  using Map = std::map<QString, Value>;
  enum class Kind { Null, Bool, Int, Double, String, Bytes, List, Map };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool value) : m_data(value) {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) Value(I value) : m_data(static_cast<std::int64_t>(value)) {}
  Value(double value) : m_data(value) {}
  Value(QString value) : m_data(std::move(value)) {}
  Value(const char* utf8) : m_data(QString::fromUtf8(utf8)) {}
  Value(QByteArray bytes) : m_data(std::move(bytes)) {}
  Value(List list) : m_data(std::move(list)) {}
  Value(Map map) : m_data(std::move(map)) {}

  Kind kind() const { return static_cast<Kind>(m_data.index()); }
  bool isNull() const { return kind() == Kind::Null; }

  // Each gives the value when it is of that kind, else nullptr, so a handler
  // can check an argument's kind and read it in one step.
  const bool* asBool() const { return std::get_if<bool>(&m_data); }
  const std::int64_t* asInt() const { return std::get_if<std::int64_t>(&m_data); }
  const double* asDouble() const { return std::get_if<double>(&m_data); }
  const QString* asString() const { return std::get_if<QString>(&m_data); }
  const QByteArray* asBytes() const { return std::get_if<QByteArray>(&m_data); }
  const List* asList() const { return std::get_if<List>(&m_data); }
  const Map* asMap() const { return std::get_if<Map>(&m_data); }

  // A short printed form for messages and test output: 1, "a", [1, 2], {"k": null}.
  QString toDebugString() const;

  friend bool operator==(const Value& a, const Value& b);

 private:
  std::variant<std::monostate, bool, std::int64_t, double, QString, QByteArray, List, Map> m_data;
};

}  // namespace qv::platform::channels
