#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/theme/theme_scope.h"
#include "core/ui/gallery/gallery_window.h"

namespace qv::core::ui {
namespace {

TEST(GalleryWindowTest, LightAndDarkColumnsSideBySide) {
  GalleryWindow window;
  window.resize(1400, 1000);
  window.show();
  QCoreApplication::processEvents();
  auto* light = qobject_cast<ThemeScope*>(window.lightColumn());
  auto* dark = qobject_cast<ThemeScope*>(window.darkColumn());
  ASSERT_NE(light, nullptr);
  ASSERT_NE(dark, nullptr);
  EXPECT_FALSE(light->theme().isDark());
  EXPECT_TRUE(dark->theme().isDark());
  EXPECT_EQ(light->width(), dark->width());
  EXPECT_EQ(dark->x(), light->width());
}

}  // namespace
}  // namespace qv::core::ui
