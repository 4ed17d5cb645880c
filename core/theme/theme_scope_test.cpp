/*
 * Checks how a theme change reaches the widgets inside a scope, both at once and through the
 * animated blend. Frames are stepped by hand: the tests find the scope's animation, pause it and
 * set its time, so no result depends on the clock. During the blend the views may get only colour
 * frames; the full restyle comes once, at the end. A second group of helpers deletes widgets in
 * the middle of a theme change and watches the application's events for a delivery to one of them.
 */
#include "core/theme/theme_scope.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <set>
#include <utility>
#include <vector>

#include "core/theme/theme_access.h"

namespace qv::core {
namespace {

// Counts what a view would do on each theme event: restyle (measure and lay
// out again) on a change, take colours on a frame; records the surface it
// last painted with.
class CountingView : public QWidget {
 public:
  using QWidget::QWidget;
  int restyles = 0;
  int frames = 0;
  QColor paintedSurface;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == ThemeScope::themeChangeEventType()) ++restyles;
    if (isThemeFrameEvent(e)) ++frames;
    return QWidget::event(e);
  }
  // The surface is read from the theme at paint time, so this holds the colour of the last real
  // repaint, not of the last event.
  void paintEvent(QPaintEvent*) override { paintedSurface = surfaceColor(this); }
};

// A scope over a column of views, shown, with its change animation at hand
// to step frames by hand.
struct AnimatedScope {
  ThemeScope scope{lightTheme()};
  std::vector<CountingView*> views;
  // Initialised after the scope because members follow declaration order. The search stops at
  // direct children, so an animation owned by a view deeper down can't be taken for the scope's
  // own.
  QVariantAnimation* animation = scope.findChild<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly);

  AnimatedScope() {
    auto* column = new QVBoxLayout(&scope);
    for (int i = 0; i < 20; ++i) {
      views.push_back(new CountingView);
      views.back()->setMinimumHeight(10);
      column->addWidget(views.back());
    }
    scope.resize(200, 400);
    scope.show();
    // Lets the events of the first show and paint run now, before a test starts counting.
    QApplication::processEvents();
  }
  // Pausing right after the change keeps the clock from adding frames of its own; setCurrentTime
  // still works on a paused animation. The counters are cleared last, so whatever the start itself
  // delivered is left out.
  void startPaused(const AppTheme& target) {
    scope.setTheme(target);
    animation->pause();
    for (CountingView* view : views) view->restyles = view->frames = 0;
  }
};

// Differs from the light theme in a text size as well as in colours, so a test can tell a colour
// frame from a restyle that changes measurements.
AppTheme darkWithLargerBody() {
  AppTheme theme = darkTheme();
  theme.text.bodyMedium.size = 20;
  return theme;
}

TEST(ThemeScopeAnimationTest, FramesMoveColoursOnlyAndTheEndRestylesOnce) {
  AnimatedScope s;
  ASSERT_NE(s.animation, nullptr);
  const AppTheme light = lightTheme();
  const AppTheme target = darkWithLargerBody();
  s.startPaused(target);
  // Three steps short of the end give each view exactly three frames.
  for (int ms : {50, 100, 150}) s.animation->setCurrentTime(ms);

  for (CountingView* view : s.views) {
    EXPECT_EQ(view->frames, 3);
    EXPECT_EQ(view->restyles, 0);
  }
  const AppTheme& mid = themeOf(s.views.front());
  EXPECT_NE(mid.scheme.surface, light.scheme.surface);
  EXPECT_NE(mid.scheme.surface, target.scheme.surface);
  EXPECT_NE(mid.text.bodyMedium.color, light.text.bodyMedium.color);
  // Sizes and families don't blend: halfway through they are still the old theme's, which is why a
  // frame needs no new layout.
  EXPECT_DOUBLE_EQ(mid.text.bodyMedium.size, light.text.bodyMedium.size);
  EXPECT_EQ(mid.pav.mono.family, light.pav.mono.family);

  // The last step arrives as a change event and not as a fourth frame, so the frame count stays at
  // 3 while restyles goes from 0 to 1.
  s.animation->setCurrentTime(ThemeScope::kAnimationMs);
  for (CountingView* view : s.views) {
    EXPECT_EQ(view->frames, 3);
    EXPECT_EQ(view->restyles, 1);
  }
  EXPECT_EQ(s.scope.theme().scheme.surface, target.scheme.surface);
  EXPECT_DOUBLE_EQ(s.scope.theme().text.bodyMedium.size, 20);
}

TEST(ThemeScopeAnimationTest, AFrameRepaintsTheViewsInsideTheScope) {
  AnimatedScope s;
  s.startPaused(darkTheme());
  s.animation->setCurrentTime(100);
  // The repaint is only queued by the frame; without this the views would still hold the surface
  // of an earlier paint.
  QApplication::processEvents();
  const QColor frameSurface = s.scope.theme().scheme.surface;
  for (CountingView* view : s.views) EXPECT_EQ(view->paintedSurface, frameSurface);
}

TEST(ThemeScopeAnimationTest, AChangeMidwayStartsFromTheColoursOnScreen) {
  AnimatedScope s;
  s.startPaused(darkTheme());
  s.animation->setCurrentTime(100);
  const QColor shown = s.scope.theme().scheme.surface;
  s.scope.setTheme(lightTheme());
  // The second change sets the animation running again, so it has to be paused again before
  // stepping.
  s.animation->pause();
  // One millisecond in, the blend has hardly moved, so the colour must still be within 0.02 (on a
  // scale of 0 to 1) of the one shown before the change. A blend restarted from either plain theme
  // would jump.
  s.animation->setCurrentTime(1);
  EXPECT_NEAR(s.scope.theme().scheme.surface.redF(), shown.redF(), 0.02);
  s.animation->setCurrentTime(ThemeScope::kAnimationMs);
  EXPECT_EQ(s.scope.theme().scheme.surface, lightTheme().scheme.surface);
}

// A view that, on restyling, lets the views after it go (as a page does that
// closes, or a list that rebuilds its rows).
class DeletingView : public QWidget {
 public:
  DeletingView(std::vector<QWidget*> doomed, QWidget* parent) : QWidget(parent), m_doomed(std::move(doomed)) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() == ThemeScope::themeChangeEventType() || isThemeFrameEvent(e)) {
      // The list is emptied before anything is deleted, so a later theme event finds nothing left
      // and no widget is deleted twice.
      for (QWidget* widget : std::exchange(m_doomed, {})) delete widget;
    }
    return QWidget::event(e);
  }

 private:
  std::vector<QWidget*> m_doomed;
};

// Fails the test when a theme event reaches a widget after it was deleted.
class DeliveryWatch : public QObject {
 public:
  explicit DeliveryWatch(const std::vector<QWidget*>& watched) {
    // Only the address is kept and later compared; the widget behind it is never read again.
    for (QWidget* widget : watched)
      QObject::connect(widget, &QObject::destroyed, this, [this, widget] { m_deleted.insert(widget); });
    // A filter on the application sees events before their receivers do, so a delivery is noticed
    // whichever widget it is meant for.
    QCoreApplication::instance()->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool themeEvent = event->type() == ThemeScope::themeChangeEventType() || isThemeFrameEvent(event);
    if (themeEvent) {
      EXPECT_FALSE(m_deleted.contains(watched)) << "a theme event reached a deleted widget";
    }
    return false;
  }

 private:
  std::set<const QObject*> m_deleted;
};

TEST(ThemeScopeTest, AViewDeletedWhileTheThemeChangesGetsNothingMore) {
  for (const bool animated : {false, true}) {
    ThemeScope scope(lightTheme());
    auto* column = new QVBoxLayout(&scope);
    auto* holder = new QWidget;
    // Dies with its holder, so the test covers a descendant of a deleted view as well as a
    // sibling.
    auto* doomedChild = new QWidget(holder);
    auto* doomedSibling = new QWidget;
    // Created with the scope as its parent before the other two are added, so it stands ahead of
    // them among the scope's children.
    column->addWidget(new DeletingView({holder, doomedSibling}, &scope));
    column->addWidget(holder);
    column->addWidget(doomedSibling);
    scope.resize(200, 200);
    scope.show();
    // Declared after the scope and so destroyed first, which ends its connections before the scope
    // takes down its remaining widgets.
    DeliveryWatch watch({holder, doomedChild, doomedSibling});
    scope.setTheme(darkTheme(), animated);
    if (animated) {
      auto* animation = scope.findChild<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly);
      animation->setCurrentTime(100);
      animation->setCurrentTime(ThemeScope::kAnimationMs);
    }
    EXPECT_TRUE(scope.theme().isDark());
  }
}

}  // namespace
}  // namespace qv::core
