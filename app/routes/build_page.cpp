#include "app/routes/build_page.h"

#include "core/services/analytics_service.h"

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
  return platform::router::Page{
      .widget = std::move(view),
      .opaque = type == PageRouteType::fade ? opaque : true,
      .transition = core::enumName(type),
  };
}

}  // namespace qv::app
