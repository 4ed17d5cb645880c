/*
 * Splits a location's text into a raw path and decoded query pairs, and joins them again. Decoding
 * happens after the split and encoding before the join, so "&", "=" or "?" inside a value cannot
 * be taken for a separator.
 */
#include "platform/router/location.h"

#include <QUrl>

namespace qv::platform::router {

Location Location::parse(const QString& text) {
  // With no "#" the index is -1, and left(-1) gives the whole text. Cutting first keeps a "?"
  // inside the fragment from starting a query.
  const QString withoutFragment = text.left(text.indexOf(QLatin1Char('#')));
  const qsizetype mark = withoutFragment.indexOf(QLatin1Char('?'));
  Location location;
  location.path = withoutFragment.left(mark);
  if (mark < 0) return location;
  for (const QString& item : withoutFragment.mid(mark + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    const qsizetype equals = item.indexOf(QLatin1Char('='));
    const QString key = decodeQueryComponent(item.left(equals));
    // Without "=" the whole item is the key and its value is empty: "flag" gives {"flag", ""}.
    const QString value = equals < 0 ? QString() : decodeQueryComponent(item.mid(equals + 1));
    location.query.append({key, value});
  }
  return location;
}

QString Location::toString() const {
  if (query.isEmpty()) return path;
  QStringList items;
  for (const auto& [key, value] : query) items << encodeComponent(key) + QLatin1Char('=') + encodeComponent(value);
  return path + QLatin1Char('?') + items.join(QLatin1Char('&'));
}

std::optional<QString> Location::queryValue(const QString& name) const {
  for (const auto& [key, value] : query) {
    // A name without a value gives an empty text here; nullopt means the name is absent.
    if (key == name) return value;
  }
  return std::nullopt;
}

QString encodeComponent(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QString decodePathSegment(const QString& segment) {
  return QString::fromUtf8(QByteArray::fromPercentEncoding(segment.toUtf8()));
}

QString decodeQueryComponent(const QString& component) {
  QString spaced = component;
  // Before percent-decoding, so an encoded plus survives: "1%2B1+1" becomes "1%2B1 1", then "1+1
  // 1".
  spaced.replace(QLatin1Char('+'), QLatin1Char(' '));
  return decodePathSegment(spaced);
}

}  // namespace qv::platform::router
