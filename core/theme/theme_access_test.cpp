/*
 * Tests the width threshold, the letter spacing arithmetic of the style builders, and how scopes
 * nest and announce changes. The scope tests build small widget trees and never show them.
 */
#include "core/theme/theme_access.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>
#include <cmath>

#include "core/theme/theme_scope.h"

namespace qv::core {
namespace {

TEST(ThemeAccessTest, WideLayoutStartsAt840) {
  EXPECT_TRUE(isWideLayout(840.0));
  EXPECT_FALSE(isWideLayout(839.9));
  EXPECT_FALSE(isWideLayout(std::nan("")));
}

TEST(ThemeAccessTest, StyleBuilders) {
  const PavTheme& theme = lightTheme().pav;
  EXPECT_DOUBLE_EQ(eyebrowTextStyle(theme, 10).letterSpacing, 1.4);
  EXPECT_DOUBLE_EQ(eyebrowTextStyle(theme, 11, {.spacingFactor = 0.1}).letterSpacing, 1.1);
  EXPECT_EQ(eyebrowTextStyle(theme, 11).color, theme.monoLabel.color);
  EXPECT_DOUBLE_EQ(monoTextStyle(theme, 20).letterSpacing, theme.mono.letterSpacing);
  EXPECT_DOUBLE_EQ(monoTextStyle(theme, 20, {.spacingFactor = 0.05}).letterSpacing, 1.0);
  EXPECT_EQ(monoTextStyle(theme, 20, {.weight = 800}).weight, 800);
}

// Records theme-change events, as a cached-style view would.
class ThemeListener : public QWidget {
 public:
  using QWidget::QWidget;
  int changes = 0;

 protected:
  // The event type is registered at run time and is no constant, so it could not be a case label
  // in a switch.
  bool event(QEvent* e) override {
    if (e->type() == ThemeScope::themeChangeEventType()) ++changes;
    return QWidget::event(e);
  }
};

TEST(ThemeScopeTest, NearestScopeWinsAndChangesReachDescendants) {
  ThemeScope root(lightTheme());
  // Declared after root so that it is destroyed first and leaves root's children; otherwise root
  // would try to delete an object on the stack. The listeners are on the heap and belong to their
  // parents.
  ThemeScope nested(darkTheme(), &root);
  auto* outer = new ThemeListener(&root);
  auto* inner = new ThemeListener(&nested);
  EXPECT_FALSE(themeOf(outer).isDark());
  EXPECT_TRUE(themeOf(inner).isDark());

  // Without animation the change is sent before setTheme returns, so the counts can be checked at
  // once.
  root.setTheme(darkTheme(), /*animate=*/false);
  EXPECT_TRUE(themeOf(outer).isDark());
  EXPECT_EQ(outer->changes, 1);
  // The event reaches it through the nested scope, although the theme it reads there has not
  // changed.
  EXPECT_EQ(inner->changes, 1);  // a descendant of the root too
  EXPECT_EQ(pavThemeOf(outer).accent, QColor::fromRgb(0x10B981));
}

TEST(ThemeScopeTest, OutsideAnyScopeReadsTheLightTheme) {
  QWidget loose;
  EXPECT_FALSE(themeOf(&loose).isDark());
}

}  // namespace
}  // namespace qv::core
