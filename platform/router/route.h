#pragma once

#include "platform/async/task.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/router/route_state.h"

class QWidget;

namespace qv::platform::router {

namespace async = qv::platform::async;

class ShellNavigation;

// What a page builder hands the router view.
struct Page {
  std::unique_ptr<QWidget> widget;
  // A page that is not opaque leaves the page beneath shown under it.
  bool opaque = true;
  // The router view's transition of this name animates the page; an empty
  // or unknown name takes the view's default.
  QString transition;
};

using PageBuilder = std::function<Page(const RouteState& state)>;
// Builds a shell's frame around `navigation`, the widget showing the current
// branch; the frame must take the navigation widget into its layout.
using ShellBuilder = std::function<std::unique_ptr<QWidget>(const RouteState& state, ShellNavigation& navigation)>;
// The location to go to instead, or none to let the location stand.
using Redirect = std::function<async::Task<std::optional<QString>>(const RouteState& state)>;

struct Route;

// One tab of a shell: its own routes and its own page stack.
struct ShellBranch {
  std::vector<Route> routes;
};

// A route table entry. Either a path route, whose path is absolute at the top
// level ("/teams/:teamId") and relative under a parent ("roster"), or a shell
// route: no path, a shell builder and its branches, whose routes continue the
// parent's path.
struct Route {
  QString path;
  QString name;
  PageBuilder builder;
  Redirect redirect;
  std::vector<Route> routes;

  ShellBuilder shellBuilder;
  std::vector<ShellBranch> branches;

  bool isShell() const { return !branches.empty(); }
};

}  // namespace qv::platform::router
