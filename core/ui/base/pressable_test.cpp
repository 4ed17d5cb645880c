/*
 * Checks that a Pressable runs its action once per left click or Space press, that its accessible
 * interface reports what was set on it, and that measured text keeps to its width and line limits.
 */
#include "core/ui/base/pressable.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "core/theme/app_theme.h"
#include "core/ui/base/styled_text.h"

namespace qv::core::ui {
namespace {

TEST(PressableTest, ClickRunsTheActionOnceAndNoActionIgnoresClicks) {
  Pressable pressable;
  pressable.resize(100, 40);
  int runs = 0;
  QTest::mouseClick(&pressable, Qt::LeftButton);
  EXPECT_EQ(runs, 0);
  pressable.setAction([&] { ++runs; });
  QTest::mouseClick(&pressable, Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  QTest::mouseClick(&pressable, Qt::RightButton);
  EXPECT_EQ(runs, 1);
  // The left click brought runs to 1 and the right click left it there, so Space must make it 2.
  QTest::keyClick(&pressable, Qt::Key_Space);
  EXPECT_EQ(runs, 2);
}

TEST(PressableTest, AnnouncesRoleNameAndStates) {
  Pressable pressable;
  pressable.setAccessibleName(QStringLiteral("Save"));
  // Only the announced flag is cleared; the widget itself stays enabled, so the disabled state
  // read below has to come from that flag.
  pressable.setAnnouncedEnabled(false);
  pressable.setSelected(true);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&pressable);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Save"));
  EXPECT_TRUE(accessible->state().disabled);
  EXPECT_TRUE(accessible->state().selected);
}

TEST(StyledTextTest, ElidesToTheWidthAndStacksLines) {
  const TextStyle style = lightTheme().text.bodyMedium;
  const QString text = QStringLiteral("A fairly long line of text that will not fit");
  const QSizeF oneLine = measureText(style, text, 80);
  EXPECT_LE(oneLine.width(), 80);
  EXPECT_DOUBLE_EQ(oneLine.height(), std::ceil(style.lineHeight()));
  const QSizeF twoLines = measureText(style, text, 120, {.maxLines = 2});
  EXPECT_DOUBLE_EQ(twoLines.height(), std::ceil(2 * style.lineHeight()));
  // QColor keeps alpha in 16 bits, and 0.4 x 65535 = 26214 is whole, so this opacity reads back
  // without rounding error.
  EXPECT_EQ(withOpacity(QColor(10, 20, 30), 0.4).alphaF(), 0.4f);
}

}  // namespace
}  // namespace qv::core::ui
