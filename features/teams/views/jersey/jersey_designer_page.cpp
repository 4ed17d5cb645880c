/*
 * Ties the designer to its route: the redirect turns away a navigation that carries no
 * JerseyDesignerArgs, and the builder creates the designer from those arguments and the team id in
 * the path.
 */
#include "features/teams/views/jersey/jersey_designer_page.h"

#include <QUrl>
#include <any>

#include "features/teams/views/jersey/jersey_designer.h"

namespace qv::teams {

platform::router::PageBuilder jerseyDesignerPage() {
  return [](const platform::router::RouteState& state) {
    // The pointer form of any_cast yields null for another type instead of throwing; the designer
    // then opens with the default arguments.
    const auto* args = std::any_cast<JerseyDesignerArgs>(&state.extra);
    const QString teamId = state.pathParameter(QStringLiteral("teamId"));
    return platform::router::Page{.widget =
                                      std::make_unique<JerseyDesigner>(teamId, args ? *args : JerseyDesignerArgs{})};
  };
}

platform::router::Redirect jerseyDesignerRedirect() {
  return [](const platform::router::RouteState& state) -> platform::async::Task<std::optional<QString>> {
    if (std::any_cast<JerseyDesignerArgs>(&state.extra)) co_return std::nullopt;
    // Encoded because the id goes back into a path: "a/b" becomes "a%2Fb" and stays one segment.
    const QString teamId = QString::fromUtf8(QUrl::toPercentEncoding(state.pathParameter(QStringLiteral("teamId"))));
    co_return QStringLiteral("/teams/") + teamId + QStringLiteral("/settings/team");
  };
}

}  // namespace qv::teams
