#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "platform/router/route.h"

namespace qv::platform::router {

// For the router's tests: a route whose page shows nothing.
inline Route emptyRoute(QString path, QString name = {}, std::vector<Route> children = {}) {
  return Route{.path = std::move(path),
               .name = std::move(name),
               .builder = [](const RouteState&) { return Page{std::make_unique<QWidget>()}; },
               .routes = std::move(children)};
}

}  // namespace qv::platform::router
