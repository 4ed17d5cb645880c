/*
 * Turns a view and the route state it was built for into the page the router shows. The transition
 * is picked from the location first, because it decides whether the page may be see-through, and
 * that in turn decides whether a background is painted. The screen view is logged on building, so
 * a page kept and shown again isn't logged twice.
 */
#include "app/routes/build_page.h"

#include "core/services/analytics_service.h"
#include "core/ui/layout/page_background.h"

namespace qv::app {

PageRouteType pageRouteTypeOf(const platform::router::RouteState& state) {
  const std::optional<QString> name = state.queryParameter(QStringLiteral("transition"));
  if (!name) return PageRouteType::fade;
  return core::enumFromName<PageRouteType>(*name).value_or(PageRouteType::fade);
}

platform::router::Page buildPage(std::unique_ptr<QWidget> view, const platform::router::RouteState& state,
                                 bool opaque) {
  const PageRouteType type = pageRouteTypeOf(state);
  core::logScreenView(state.location);
  const bool covers = type == PageRouteType::fade ? opaque : true;
  // A page that covers the one beneath paints all of itself; a see-through
  // one paints its own barrier.
  if (covers) core::ui::paintThemeBackground(*view);
  return platform::router::Page{
      .widget = std::move(view),
      .opaque = covers,
      .transition = core::enumName(type),
  };
}

platform::router::PageBuilder throughBuildPage(platform::router::PageBuilder feature) {
  return [feature = std::move(feature)](const platform::router::RouteState& state) {
    // Only the widget is taken over; the feature page's own opacity and transition are replaced,
    // and the result is opaque.
    platform::router::Page page = feature(state);
    return buildPage(std::move(page.widget), state);
  };
}

}  // namespace qv::app
