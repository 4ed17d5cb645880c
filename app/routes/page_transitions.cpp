/*
 * Turns a transition kind and a progress value into what the page looks like at that moment. Each
 * kind is a function called with the page and its progress; it gets the page's effect from
 * effectFor and sets one property on it. installPageTransitions registers them all with the router
 * view by enum name.
 */
#include "app/routes/page_transitions.h"

#include <QEasingCurve>
#include <QWidget>

#include "app/routes/page_transition_effect.h"
#include "platform/router/router_view.h"

namespace qv::app {
namespace {

// The curve runs from (0, 0) to (1, 1) with the two given control points; the end has to be (1, 1)
// for an easing curve.
QEasingCurve cubic(double x1, double y1, double x2, double y2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
  return curve;
}

// The page's effect while it moves; none once it is in place, so a page at
// rest paints straight to the window.
PageTransitionEffect* effectFor(QWidget& page, double progress) {
  auto* effect = qobject_cast<PageTransitionEffect*>(page.graphicsEffect());
  if (progress >= 1) {
    // Setting a null effect also deletes the old one, so callers must not keep the pointer between
    // steps.
    if (effect) page.setGraphicsEffect(nullptr);
    return nullptr;
  }
  if (!effect) {
    effect = new PageTransitionEffect(&page);
    page.setGraphicsEffect(effect);
  }
  return effect;
}

void fade(QWidget& page, double progress) {
  if (auto* effect = effectFor(page, progress)) effect->setOpacity(progress);
}

void scale(QWidget& page, double progress) {
  if (auto* effect = effectFor(page, progress)) effect->setScale(progress);
}

void slide(QWidget& page, double progress) {
  static const QEasingCurve opacityCurve = cubic(0.42, 0.0, 1.0, 1.0);
  static const QEasingCurve offsetCurve = cubic(0.18, 1.0, 0.04, 1.0);
  // The page itself moves, so clicks land where it is drawn.
  const double offset = 1.0 - offsetCurve.valueForProgress(progress);
  // Moved whether or not there is an effect: at progress 1 effectFor returns null, yet the page
  // still has to reach x 0.
  page.move(qRound(offset * page.width()), page.y());
  if (auto* effect = effectFor(page, progress)) effect->setOpacity(0.4 + 0.6 * opacityCurve.valueForProgress(progress));
}

void circular(QWidget& page, double progress) {
  if (auto* effect = effectFor(page, progress)) effect->setReveal(RevealClipper{.progress = progress});
}

}  // namespace

// A zero duration and an empty step leave the platform kind's page untouched.
platform::router::Transition pageTransition(PageRouteType type) {
  switch (type) {
    case PageRouteType::platform: return {std::chrono::milliseconds(0), [](QWidget&, double) {}};
    case PageRouteType::fade: return {kPageTransitionDuration, fade};
    case PageRouteType::scale: return {kPageTransitionDuration, scale};
    case PageRouteType::slide: return {kPageTransitionDuration, slide};
    case PageRouteType::circular: return {kPageTransitionDuration, circular};
  }
  return {kPageTransitionDuration, fade};
}

void installPageTransitions(platform::router::RouterView& view) {
  // A new kind has to be added to this list too, or its name is not registered.
  for (const PageRouteType type : {PageRouteType::platform, PageRouteType::fade, PageRouteType::scale,
                                   PageRouteType::slide, PageRouteType::circular}) {
    view.setTransition(core::enumName(type), pageTransition(type));
  }
  view.setDefaultTransition(core::enumName(PageRouteType::fade));
}

}  // namespace qv::app
