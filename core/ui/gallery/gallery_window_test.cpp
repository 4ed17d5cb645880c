/*
 * Shows real gallery windows and checks that the two columns share the width and that a sheet
 * opened from a column takes that column's theme. Events are processed after show, click and
 * close, so that the checks see the settled state.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/gallery/gallery_window.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "platform/testing/input/real_input.h"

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
  // Holds only while the row between the columns has no spacing or margins.
  EXPECT_EQ(dark->x(), light->width());
}

TEST(GalleryWindowTest, EachColumnOpensSheetsInItsOwnTheme) {
  GalleryWindow window;
  window.resize(2600, 1400);
  window.show();
  QCoreApplication::processEvents();
  for (QWidget* column : {window.lightColumn(), window.darkColumn()}) {
    PavButton* confirm = nullptr;
    for (PavButton* button : column->findChildren<PavButton*>()) {
      // Buttons are found by their label, so renaming the sample's button breaks this search.
      if (button->label() == QStringLiteral("Confirm…")) confirm = button;
    }
    ASSERT_TRUE(confirm);
    platform::testing::click(confirm);
    QCoreApplication::processEvents();
    SheetHost* host = SheetHost::topmost(&window);
    ASSERT_TRUE(host);
    auto* sheet = host->findChild<ConfirmSheet*>();
    ASSERT_TRUE(sheet);
    // The right side is false in the first round and true in the second.
    EXPECT_EQ(themeOf(sheet).isDark(), column == window.darkColumn());
    // Closed before the next round, which asks for the topmost host of the same window again.
    host->close(std::nullopt);
    QCoreApplication::processEvents();
  }
}

}  // namespace
}  // namespace qv::core::ui
