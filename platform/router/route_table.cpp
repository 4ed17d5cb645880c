/*
 * Checks a route tree once, when the table is built, and then matches encoded paths against it and
 * builds locations from route names. A match splits the path into segments, walks the tree depth
 * first while using them up, and keeps the best ranked candidate that uses them all. Names are
 * resolved through a map from name to full pattern that the check fills. Each match step points at
 * a route inside m_routes, so a match must not outlive its table.
 */
#include "platform/router/route_table.h"

#include <QSet>
#include <QStringList>

#include "platform/router/router_error.h"

namespace qv::platform::router {
namespace {

bool isParameter(const QString& segment) { return segment.startsWith(QLatin1Char(':')); }

// Expects an absolute pattern. "/" has no segments at all, where a plain split would give one
// empty segment.
QStringList patternSegments(const QString& fullPath) {
  if (fullPath == QStringLiteral("/")) return {};
  return fullPath.mid(1).split(QLatin1Char('/'));
}

// An absolute child stands on its own, as at the top level, where the parent is "/". Otherwise
// "/teams/:teamId" and "roster" give "/teams/:teamId/roster", without doubling the slash after a
// parent "/".
QString joinPattern(const QString& parent, const QString& child) {
  if (child.isEmpty()) return parent;
  if (child.startsWith(QLatin1Char('/'))) return child;
  return parent.endsWith(QLatin1Char('/')) ? parent + child : parent + QLatin1Char('/') + child;
}

// A path's encoded segments; none for a path that is not absolute. One
// trailing "/" is ignored.
std::optional<QStringList> pathSegments(const QString& path) {
  // "//a" is refused along with relative paths. "/" passes and gives an empty list, which is a
  // path that can match, unlike nullopt.
  if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QStringLiteral("//"))) return std::nullopt;
  QString trimmed = path.mid(1);
  if (trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
  if (trimmed.isEmpty()) return QStringList();
  return trimmed.split(QLatin1Char('/'));
}

RouterError invalid(const QString& what) { return RouterError(RouterErrorCode::invalidRoutes, what); }

// One way through the tree while it is explored, with the parameters and ranks gathered so far.
struct Candidate {
  std::vector<MatchStep> steps;
  QMap<QString, QString> pathParameters;
  std::vector<int> rank;  // per path segment: 2 literal, 1 parameter
};

// Holds the segments by reference, so the list must outlive the matcher.
class Matcher {
 public:
  explicit Matcher(const QStringList& segments) : m_segments(segments) {}

  std::optional<RouteMatch> best(const std::vector<Route>& routes) {
    Candidate start;
    collect(routes, 0, QStringLiteral("/"), start);
    if (!m_best) return std::nullopt;
    return RouteMatch{std::move(m_best->steps), std::move(m_best->pathParameters)};
  }

 private:
  // Tries the routes from `position` on, with `current` holding the steps taken to get here.
  void collect(const std::vector<Route>& routes, qsizetype position, const QString& parentPath, Candidate& current) {
    for (const Route& route : routes) {
      if (route.isShell()) {
        for (int branch = 0; branch < int(route.branches.size()); ++branch) {
          // A shell uses up no segment, so its branches continue at the same position and pattern.
          // For "/teams/t1/roster", a shell under "/teams/:teamId" gets the matched location
          // "/teams/t1". The step is taken off again so that the next branch starts from the same
          // steps.
          current.steps.push_back({&route, branch, locationUpTo(position), parentPath});
          collect(route.branches[branch].routes, position, parentPath, current);
          current.steps.pop_back();
        }
        continue;
      }
      const QString fullPath = joinPattern(parentPath, route.path);
      // Each route works on its own copy, because a failed match may already have added parameters
      // and ranks.
      Candidate next = current;
      const qsizetype end = consume(route.path, position, next);
      if (end < 0) continue;
      next.steps.push_back({&route, -1, locationUpTo(end), fullPath});
      // A route that uses up the path is offered as it is, and its children are not tried.
      // "/teams/t1" therefore ends at "/teams/:teamId" and does not enter a shell below it.
      if (end == m_segments.size()) {
        offer(std::move(next));
      } else {
        collect(route.routes, end, fullPath, next);
      }
    }
  }

  // Matches the route's own segments from `position`; the position after
  // them, or -1 when they do not match.
  qsizetype consume(const QString& routePath, qsizetype position, Candidate& candidate) const {
    const QStringList own =
        routePath.startsWith(QLatin1Char('/')) ? patternSegments(routePath) : routePath.split(QLatin1Char('/'));
    // Checked before the loop, which then reads m_segments without running past its end.
    if (position + own.size() > m_segments.size()) return -1;
    for (const QString& pattern : own) {
      const QString raw = m_segments[position++];
      // An empty segment, as in "/teams//roster", would otherwise be bound to a parameter as an
      // empty value.
      if (raw.isEmpty()) return -1;
      // Decoding comes after the split, so an encoded slash stays inside its segment and cannot
      // change how many there are.
      const QString decoded = decodePathSegment(raw);
      if (isParameter(pattern)) {
        candidate.pathParameters.insert(pattern.mid(1), decoded);
        candidate.rank.push_back(1);
      } else if (pattern == decoded) {
        candidate.rank.push_back(2);
      } else {
        return -1;
      }
    }
    return position;
  }

  void offer(Candidate candidate) {
    // Offered candidates have one rank per path segment, so the comparison is decided at the first
    // segment that differs. For "/teams/create", "/teams/create" ranks {2, 2} and beats
    // "/teams/:teamId" with {2, 1}. The strict comparison leaves the earlier route in place on a
    // tie.
    if (!m_best || candidate.rank > m_best->rank) m_best = std::move(candidate);
  }

  // Joins the segments still encoded, without a trailing slash; an end of 0 gives "/".
  QString locationUpTo(qsizetype end) const {
    return QLatin1Char('/') + QStringList(m_segments.mid(0, end)).join(QLatin1Char('/'));
  }

  const QStringList& m_segments;
  std::optional<Candidate> m_best;
};

}  // namespace

RouteTable::RouteTable(std::vector<Route> routes) : m_routes(std::move(routes)) {
  check(m_routes, QStringLiteral("/"), true);
}

// Throws at the first fault found, going depth first. Shells hand parentPath and topLevel on
// unchanged, so routes in the branches of a top-level shell must be absolute too.
void RouteTable::check(const std::vector<Route>& routes, const QString& parentPath, bool topLevel) {
  for (const Route& route : routes) {
    if (route.isShell()) {
      if (!route.path.isEmpty() || !route.name.isEmpty() || route.builder || !route.routes.empty())
        throw invalid(QStringLiteral("A shell route under %1 takes only a shell builder and branches").arg(parentPath));
      if (!route.shellBuilder)
        throw invalid(QStringLiteral("The shell route under %1 has no shell builder").arg(parentPath));
      for (const ShellBranch& branch : route.branches) {
        if (branch.routes.empty())
          throw invalid(QStringLiteral("A branch of the shell under %1 has no routes").arg(parentPath));
        check(branch.routes, parentPath, topLevel);
      }
      continue;
    }
    // The first test refuses relative paths at the top and absolute ones below. An empty path
    // under a parent would slip through it and needs the second.
    if (topLevel != route.path.startsWith(QLatin1Char('/')) || route.path.isEmpty())
      throw invalid(QStringLiteral("Route path \"%1\" must be %2").arg(route.path, topLevel ? "absolute" : "relative"));
    const QString fullPath = joinPattern(parentPath, route.path);
    QSet<QString> parameters;
    // The whole pattern is checked, including the parent's part, so a child that repeats a
    // parent's parameter is caught. Both values would otherwise land under one key in the match.
    for (const QString& segment : patternSegments(fullPath)) {
      if (segment.isEmpty() || segment == QStringLiteral(":"))
        throw invalid(QStringLiteral("Route path \"%1\" has an empty segment").arg(fullPath));
      if (!isParameter(segment)) continue;
      if (parameters.contains(segment))
        throw invalid(QStringLiteral("Route path \"%1\" names %2 twice").arg(fullPath, segment));
      parameters.insert(segment);
    }
    if (!route.builder && !route.redirect && route.routes.empty())
      throw invalid(QStringLiteral("Route \"%1\" has no page, redirect or child routes").arg(fullPath));
    if (!route.name.isEmpty()) {
      if (m_fullPathByName.contains(route.name))
        throw invalid(QStringLiteral("Route name \"%1\" is used twice").arg(route.name));
      m_fullPathByName.insert(route.name, fullPath);
    }
    check(route.routes, fullPath, false);
  }
}

std::optional<RouteMatch> RouteTable::match(const QString& path) const {
  const auto segments = pathSegments(path);
  if (!segments) return std::nullopt;
  return Matcher(*segments).best(m_routes);
}

QString RouteTable::namedLocation(const QString& name, const QMap<QString, QString>& pathParameters,
                                  const QueryParameters& query) const {
  const auto found = m_fullPathByName.constFind(name);
  if (found == m_fullPathByName.constEnd())
    throw RouterError(RouterErrorCode::unknownRouteName, QStringLiteral("No route is named \"%1\"").arg(name));
  const QStringList segments = patternSegments(*found);
  // Surplus parameters are looked for first, so a call with both a surplus and a missing one
  // reports the surplus.
  for (const QString& key : pathParameters.keys()) {
    if (!segments.contains(QLatin1Char(':') + key))
      throw RouterError(RouterErrorCode::unexpectedParameter,
                        QStringLiteral("Route \"%1\" (%2) has no parameter %3").arg(name, *found, key));
  }
  return Location{fillPattern(*found, pathParameters), query}.toString();
}

QString RouteTable::branchFullPath(const MatchStep& shell, int branch) const {
  // A shell's fullPath is its parent's pattern, which the first route continues. The check has
  // made sure that a branch has at least one route.
  return joinPattern(shell.fullPath, shell.route->branches.at(branch).routes.front().path);
}

QString fillPattern(const QString& fullPath, const QMap<QString, QString>& pathParameters) {
  QStringList filled;
  for (const QString& segment : patternSegments(fullPath)) {
    if (!isParameter(segment)) {
      filled << segment;
      continue;
    }
    const QString value = pathParameters.value(segment.mid(1));
    // An absent key also reads as empty here. An empty value would make an empty segment, which
    // the matcher refuses.
    if (value.isEmpty())
      throw RouterError(RouterErrorCode::missingParameter,
                        QStringLiteral("Path %1 needs a value for %2").arg(fullPath, segment.mid(1)));
    // Encoding each value by itself keeps a "/" inside it from splitting the segment.
    filled << encodeComponent(value);
  }
  return QLatin1Char('/') + filled.join(QLatin1Char('/'));
}

}  // namespace qv::platform::router
