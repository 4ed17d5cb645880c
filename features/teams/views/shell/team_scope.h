#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qv::platform::router {
class Router;
}

namespace qv::teams {

// What the team shell hands down to the views under it: how to switch the
// shell to another team (opening the tab of that route name), and the router
// its pages navigate with.
struct TeamScope {
  std::function<void(const QString& teamId, const QString& tab)> onSwitch;
  platform::router::Router* router = nullptr;

  // Provides `scope` to `host` and every widget below it.
  static void provide(QWidget* host, TeamScope scope);
  // The scope nearest above (or on) `widget`; null outside every team shell.
  static const TeamScope* find(const QWidget* widget);
};

// Goes to the team's tab of that route name; a name that is none of the
// tabs' (nor a route taking only the team id) opens the team's roster.
void goToTeamTab(platform::router::Router& router, const QString& teamId, const QString& tab);

}  // namespace qv::teams
