#pragma once

#include <QMap>
#include <QString>
#include <any>
#include <optional>

#include "platform/router/location.h"

namespace qv::platform::router {

// What a page, a redirect or an observer learns about one route of a
// navigation.
struct RouteState {
  QString location;                       // path plus query, as navigated to
  QString path;                           // the path part, still encoded
  QString matchedLocation;                // the part of the path this route matched: "/teams/t1"
  QString fullPath;                       // this route's full pattern: "/teams/:teamId"
  QString name;                           // the route's name; empty for an unnamed or unmatched route
  QMap<QString, QString> pathParameters;  // decoded; every parameter of the match
  QueryParameters queryParameters;        // decoded, in order
  std::any extra;                         // what the opener passed along, if anything
  QString pageKey;                        // unique per page in the stacks

  std::optional<QString> queryParameter(const QString& key) const;
  // The decoded value; empty when the match has no such parameter.
  QString pathParameter(const QString& key) const { return pathParameters.value(key); }
};

}  // namespace qv::platform::router
