#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

#include "platform/router/location.h"
#include "platform/router/route.h"

namespace qv::platform::router {

// One route on the way from the top of the table to the matched route.
struct MatchStep {
  const Route* route;
  int branch = -1;          // for a shell: the branch the match went into
  QString matchedLocation;  // the path up to and including this route
  QString fullPath;         // the pattern up to and including this route
};

struct RouteMatch {
  std::vector<MatchStep> steps;  // from the top level to the matched route
  QMap<QString, QString> pathParameters;

  const MatchStep& leaf() const { return steps.back(); }
};

// The checked route table: matching of paths and building of named
// locations. Matches point into the table, which therefore never moves.
class RouteTable {
 public:
  // Throws RouterError(invalidRoutes) for a malformed table.
  explicit RouteTable(std::vector<Route> routes);
  RouteTable(const RouteTable&) = delete;
  RouteTable& operator=(const RouteTable&) = delete;

  // The route for an encoded path. Of several matching routes the one whose
  // first differing segment is literal wins; among equals the earlier one.
  std::optional<RouteMatch> match(const QString& path) const;

  // The location of the named route with its parameters filled in (encoded)
  // and the query appended. Throws RouterError for an unknown name and for a
  // missing, empty or unexpected parameter.
  QString namedLocation(const QString& name, const QMap<QString, QString>& pathParameters = {},
                        const QueryParameters& query = {}) const;

  // The pattern of the first route of `branch` of `shell`, for a branch that
  // has no page yet.
  QString branchFullPath(const MatchStep& shell, int branch) const;

 private:
  void check(const std::vector<Route>& routes, const QString& parentPath, bool topLevel);

  std::vector<Route> m_routes;
  QHash<QString, QString> m_fullPathByName;
};

// "/teams/:teamId" with {teamId: "a b"} gives "/teams/a%20b".
QString fillPattern(const QString& fullPath, const QMap<QString, QString>& pathParameters);

}  // namespace qv::platform::router
