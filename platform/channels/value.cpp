/*
 * Compares values and prints them for messages. Equality is the variant's: same kind first, then
 * content, recursing through lists and maps.
 */
#include "platform/channels/value.h"

#include <QStringList>

namespace qv::platform::channels {

bool operator==(const Value& a, const Value& b) { return a.m_data == b.m_data; }

QString Value::toDebugString() const {
  // kind() is the variant's index, so within each case the matching accessor is non-null and can
  // be dereferenced.
  switch (kind()) {
    case Kind::Null: return QStringLiteral("null");
    case Kind::Bool: return *asBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Int: return QString::number(*asInt());
    // 17 significant digits tell any two finite doubles apart: 0.1 prints as 0.10000000000000001.
    case Kind::Double: return QString::number(*asDouble(), 'g', 17);
    case Kind::String: return QLatin1Char('"') + *asString() + QLatin1Char('"');
    case Kind::Bytes: return QStringLiteral("bytes(%1)").arg(asBytes()->size());
    case Kind::List: {
      QStringList items;
      for (const Value& item : *asList()) items << item.toDebugString();
      return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Kind::Map: {
      QStringList entries;
      // std::map iterates in key order, so insertion order does not affect the text.
      for (const auto& [key, item] : *asMap())
        entries << QLatin1Char('"') + key + QStringLiteral("\": ") + item.toDebugString();
      return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
  }
  return {};
}

}  // namespace qv::platform::channels
