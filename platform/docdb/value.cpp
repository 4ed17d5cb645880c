/*
 * Gives values their order and equality, and the checks on text and transforms. compareValues()
 * ranks types first and then compares within a type, calling itself for the contents of arrays and
 * maps. operator== is built on it, so a change to the order can change equality too. Strings and
 * map keys both go through compareStrings(). The checks walk nested values the same recursive way,
 * and FieldValue builds the transforms they look for.
 */
#include "platform/docdb/value.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/docdb/error.h"

namespace qv::platform::docdb {
namespace {

// Takes auto so that a 64-bit size difference is not narrowed to int before its sign is read.
int sign(auto difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

int compareNumbers(const Value& a, const Value& b) {
  if (a.type() == ValueType::Integer && b.type() == ValueType::Integer) {
    return a.toInteger() < b.toInteger() ? -1 : (a.toInteger() > b.toInteger() ? 1 : 0);
  }
  const double x = a.toDouble();
  const double y = b.toDouble();
  // NaN answers false to every < and >, so without this line it would tie with all numbers and
  // break the total order. Two NaNs are equal; one sorts below any other number.
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) ? (std::isnan(y) ? 0 : -1) : 1;
  // Mixed int/double: compare exactly where a double cannot hold the integer.
  if (a.type() == ValueType::Integer && b.type() == ValueType::Double && y >= -9.2e18 && y <= 9.2e18) {
    // The range test above keeps this cast within qint64. With the floor, -3 against -2.5 gives
    // whole = -3; the integers tie, and the fraction left over makes -3 the smaller.
    const auto whole = static_cast<qint64>(std::floor(y));
    if (a.toInteger() != whole) return a.toInteger() < whole ? -1 : 1;
    return y > static_cast<double>(whole) ? -1 : 0;
  }
  // Swaps the operands so the integer comes first, and negates the answer; the mixed case is then
  // written once.
  if (a.type() == ValueType::Double && b.type() == ValueType::Integer) return -compareNumbers(b, a);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Moves surrogates above the rest of the 16-bit range, keeping the order inside each group. U+FF5E
// becomes 0xF75E, while the high surrogate 0xD83D becomes 0xF83D and so sorts after it.
int unitKey(QChar c) {
  const int u = c.unicode();
  if (u >= 0xD800 && u <= 0xDFFF) return u + 0x2000;
  if (u >= 0xE000) return u - 0x800;
  return u;
}

}  // namespace

void Value::wrongType(const char* wanted) {
  throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("Value is not %1").arg(QLatin1String(wanted)));
}

Value Value::bytes(QByteArray value) {
  Value result;
  result.m_data = Bytes{std::move(value)};
  return result;
}

bool operator==(const Value& a, const Value& b) {
  // compareValues() returns 0 for two transforms, so they are ruled out first: a transform is
  // unequal even to itself.
  if (a.type() == ValueType::Transform || b.type() == ValueType::Transform) return false;
  return compareValues(a, b) == 0;
}

int typeRank(const Value& value) {
  switch (value.type()) {
    case ValueType::Null: return 0;
    case ValueType::Boolean: return 1;
    case ValueType::Integer:
    // Shares its rank with Integer, so mixed numbers reach compareNumbers() instead of being
    // ordered by type.
    case ValueType::Double: return 2;
    case ValueType::Timestamp: return 3;
    case ValueType::String: return 4;
    case ValueType::Bytes: return 5;
    case ValueType::Array: return 6;
    case ValueType::Map: return 7;
    case ValueType::Transform: return 8;
  }
  return 8;
}

int compareStrings(const QString& a, const QString& b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    // The first differing unit decides. When it is the second half of a pair, the first halves
    // were equal, so the order is still that of the code points.
    if (a[i] != b[i]) return unitKey(a[i]) < unitKey(b[i]) ? -1 : 1;
  }
  return sign(a.size() - b.size());
}

int compareValues(const Value& a, const Value& b) {
  // Integers, the usual sort key, straight away.
  if (a.type() == ValueType::Integer && b.type() == ValueType::Integer) {
    return a.toInteger() < b.toInteger() ? -1 : (a.toInteger() > b.toInteger() ? 1 : 0);
  }
  const int rankA = typeRank(a);
  const int rankB = typeRank(b);
  if (rankA != rankB) return rankA < rankB ? -1 : 1;
  switch (a.type()) {
    case ValueType::Null:
    case ValueType::Transform: return 0;
    case ValueType::Boolean: return sign(int(a.toBool()) - int(b.toBool()));
    case ValueType::Integer:
    case ValueType::Double: return compareNumbers(a, b);
    case ValueType::Timestamp: {
      const auto order = a.toTimestamp() <=> b.toTimestamp();
      return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    case ValueType::String: return compareStrings(a.toString(), b.toString());
    case ValueType::Bytes: {
      const int c = a.toBytes().compare(b.toBytes());
      return sign(c);
    }
    case ValueType::Array: {
      const Array& x = a.toArray();
      const Array& y = b.toArray();
      for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        // The first unequal element decides; if there is none, the shorter array comes first, so
        // [1] sorts before [1, 0].
        if (int c = compareValues(x[i], y[i])) return c;
      }
      // Cast to signed first: as size_t, 1 - 2 would wrap to a huge positive number and reverse
      // the order.
      return sign(static_cast<qint64>(x.size()) - static_cast<qint64>(y.size()));
    }
    case ValueType::Map: {
      // std::map orders keys by UTF-16 units; the database orders by code point.
      auto sortedKeys = [](const Map& m) {
        // Pointers into the map, so sorting copies no keys or values; they stay valid because a
        // and b outlive the comparison.
        std::vector<const std::pair<const QString, Value>*> entries;
        for (const auto& entry : m) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(),
                  [](auto* l, auto* r) { return compareStrings(l->first, r->first) < 0; });
        return entries;
      };
      const auto x = sortedKeys(a.toMap());
      const auto y = sortedKeys(b.toMap());
      for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        // Key before value at each position: {a: 2} sorts before {b: 1} because a < b settles it
        // before the values are read.
        if (int c = compareStrings(x[i]->first, y[i]->first)) return c;
        if (int c = compareValues(x[i]->second, y[i]->second)) return c;
      }
      return sign(static_cast<qint64>(x.size()) - static_cast<qint64>(y.size()));
    }
  }
  return 0;
}

bool isWellFormedText(const QString& text) {
  const qsizetype n = text.size();
  // Runs of units below U+8000 (no surrogate among them) four at a time.
  const auto* const units = reinterpret_cast<const char16_t*>(text.constData());
  qsizetype i = 0;
  for (; i + 4 <= n; i += 4) {
    quint64 four;
    std::memcpy(&four, units + i, sizeof four);
    // Tests the top bit of all four units at once. Surrogates have it set, but so do ordinary
    // characters from U+8000 up, so a hit proves nothing and the loop below resumes from the same
    // i.
    if (four & 0x8000'8000'8000'8000ULL) break;
  }
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (!c.isSurrogate()) continue;
    // Skipping the low half after each good pair means a low surrogate met here has no partner
    // before it. A high one needs a low one right after it, so one at the end of the text fails.
    if (c.isLowSurrogate() || i + 1 >= n || !text[i + 1].isLowSurrogate()) return false;
    ++i;
  }
  return true;
}

bool isWellFormedValue(const Value& value) {
  switch (value.type()) {
    case ValueType::String: return isWellFormedText(value.toString());
    case ValueType::Array: return std::all_of(value.toArray().begin(), value.toArray().end(), isWellFormedValue);
    case ValueType::Map:
      return std::all_of(value.toMap().begin(), value.toMap().end(), [](const auto& entry) {
        return isWellFormedText(entry.first) && isWellFormedValue(entry.second);
      });
    case ValueType::Transform: {
      const auto& operand = value.toTransform().operand;
      // serverTimestamp() and deleteField() carry no operand, so the pointer is tested before it
      // is followed.
      return !operand || isWellFormedValue(*operand);
    }
    default: return true;
  }
}

// Stops at the first transform found, and does not look inside its operand.
bool holdsTransform(const Value& value) {
  switch (value.type()) {
    case ValueType::Transform: return true;
    case ValueType::Array: return std::any_of(value.toArray().begin(), value.toArray().end(), holdsTransform);
    case ValueType::Map:
      return std::any_of(value.toMap().begin(), value.toMap().end(),
                         [](const auto& entry) { return holdsTransform(entry.second); });
    default: return false;
  }
}

namespace FieldValue {
Value serverTimestamp() { return FieldTransform{FieldTransform::Kind::ServerTimestamp, nullptr}; }
// The overloads keep the operand's type: increment(1) on a qint64 holds an Integer, increment(1.0)
// a Double.
Value increment(qint64 by) {
  return FieldTransform{FieldTransform::Kind::Increment, std::make_shared<const Value>(by)};
}
Value increment(double by) {
  return FieldTransform{FieldTransform::Kind::Increment, std::make_shared<const Value>(by)};
}
// The elements travel as one array Value, not as separate operands.
Value arrayUnion(Array elements) {
  return FieldTransform{FieldTransform::Kind::ArrayUnion, std::make_shared<const Value>(std::move(elements))};
}
Value arrayRemove(Array elements) {
  return FieldTransform{FieldTransform::Kind::ArrayRemove, std::make_shared<const Value>(std::move(elements))};
}
Value deleteField() { return FieldTransform{FieldTransform::Kind::Delete, nullptr}; }
}  // namespace FieldValue

}  // namespace qv::platform::docdb
