/*
 * Checks that SystemBrightness reads the palette when built and signals once when the window
 * colour turns dark. It needs a process where applyApplicationTheme has not run, since the palette
 * is no longer consulted after that.
 */
#include "core/theme/system_brightness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>

namespace qv::core {
namespace {

TEST(SystemBrightnessTest, FollowsThePaletteWindowLightness) {
  const QPalette original = QApplication::palette();
  QPalette light;
  light.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
  QApplication::setPalette(light);
  SystemBrightness brightness;
  EXPECT_FALSE(brightness.prefersDark());
  QSignalSpy spy(&brightness, &SystemBrightness::changed);

  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
  QApplication::setPalette(dark);
  EXPECT_TRUE(brightness.prefersDark());
  // No event loop runs here, so the signal has to arrive within setPalette itself.
  ASSERT_EQ(spy.count(), 1);
  EXPECT_TRUE(spy.at(0).at(0).toBool());
  QApplication::setPalette(original);
}

}  // namespace
}  // namespace qv::core
