/*
 * Packs a family's arguments into one object that can be compared, hashed and printed through its
 * base class. TupleArgs applies hashArg() to each value when it is built and printArg() when asked
 * to print, so a new argument type needs equality, a hash and a printable form.
 */
#pragma once

// Family arguments: equal by value, hashed, and printed for a member's
// "name(a, b)" form (strings as their characters).

#include <QHash>
#include <QString>
#include <QStringList>
#include <concepts>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>

#include "platform/state/graph.h"

namespace qv::platform::state {

namespace detail {
// Depends on T so that the static_assert below fires only for a type that reaches that branch, not
// for the template itself.
template <class T>
inline constexpr bool alwaysFalse = false;
}

// How a family argument prints. Other types print through a toString()
// member or a toString(value) function found next to the type.
template <class T>
QString printArg(const T& value) {
  if constexpr (std::is_same_v<T, QString>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return QString::fromStdString(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    // Handled before the arithmetic case, which also accepts bool and would print 1 or 0.
    return value ? QStringLiteral("true") : QStringLiteral("false");
  } else if constexpr (std::is_arithmetic_v<T>) {
    return QString::number(value);
  } else if constexpr (requires {
                         { value.toString() } -> std::convertible_to<QString>;
                       }) {
    return value.toString();
  } else if constexpr (requires {
                         { toString(value) } -> std::convertible_to<QString>;
                       }) {
    return toString(value);
  } else {
    static_assert(detail::alwaysFalse<T>, "a family argument needs a toString() to print");
  }
}

template <class T>
size_t hashArg(const T& value) {
  if constexpr (requires {
                  { qHash(value, size_t(0)) } -> std::convertible_to<size_t>;
                }) {
    return qHash(value, size_t(0));
  } else {
    return std::hash<T>{}(value);
  }
}

namespace detail {

template <class... Args>
class TupleArgs final : public ArgsBase {
 public:
  explicit TupleArgs(Args... values) : m_values(std::move(values)...) {
    // Each step mixes in the seed so far, so the order of the arguments counts: (1, 2) and (2, 1)
    // go through different seeds.
    size_t seed = 0;
    std::apply(
        [&seed](const Args&... each) {
          ((seed ^= hashArg(each) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)), ...);
        },
        m_values);
    m_hash = seed;
  }

  const std::tuple<Args...>& values() const { return m_values; }

  bool equals(const ArgsBase& other) const override {
    // The cast is unchecked: the caller must pass arguments of the same types.
    return m_values == static_cast<const TupleArgs&>(other).m_values;
  }
  QString print() const override {
    QStringList parts;
    // The values 3, true and "ab" give "3, true, ab".
    std::apply([&parts](const Args&... each) { (parts.append(printArg(each)), ...); }, m_values);
    return parts.join(QStringLiteral(", "));
  }

 private:
  std::tuple<Args...> m_values;
};

}  // namespace detail
}  // namespace qv::platform::state
