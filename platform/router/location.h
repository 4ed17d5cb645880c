#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace qv::platform::router {

// Query parameters in their order in the location, decoded.
using QueryParameters = QList<std::pair<QString, QString>>;

// A location split into its path, kept as written (still percent-encoded, so
// that an encoded "/" stays inside its segment), and its decoded query.
struct Location {
  QString path;
  QueryParameters query;

  // Splits at the first "?"; a fragment ("#...") is dropped. "+" in the
  // query reads as a space.
  static Location parse(const QString& text);
  // The path, then "?" and the encoded query when there is one.
  QString toString() const;
  // The first value given for `name`, if any.
  std::optional<QString> queryValue(const QString& name) const;
};

// Percent-encodes everything but letters, digits and "-._~".
QString encodeComponent(const QString& text);
// One round of percent-decoding; "+" stays "+" (path segments).
QString decodePathSegment(const QString& segment);
// Percent-decoding of a query key or value; "+" means a space.
QString decodeQueryComponent(const QString& component);

}  // namespace qv::platform::router
