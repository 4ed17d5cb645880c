/*
 * Checks that a switch asks for a change without making it, that its row passes taps on, and that
 * a choice pill uses its tier only when selected. Callbacks record what they are asked for, so the
 * tests can compare requests with the value the widget still holds. Accessibility states are read
 * through Qt's own interface.
 */
#include "core/ui/controls/pav_switch.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "core/theme/app_theme.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_switch_row.h"

namespace qv::core::ui {
namespace {

TEST(PavSwitchTest, TapAsksForTheOtherValueAndWaitsForTheCaller) {
  std::vector<bool> asked;
  PavSwitch toggle(false, [&](bool value) { asked.push_back(value); });
  toggle.resize(toggle.sizeHint());
  QTest::mouseClick(&toggle, Qt::LeftButton);
  EXPECT_EQ(asked, std::vector<bool>{true});
  EXPECT_FALSE(toggle.value());
  // The position has not moved either: a tap alone starts no animation.
  EXPECT_EQ(toggle.position(), 0);

  toggle.setValue(true);
  // setValue() only starts the animation, so the position is polled while events run; a second
  // leaves ample room for its 160 ms.
  QTRY_COMPARE_WITH_TIMEOUT(toggle.position(), 1.0, 1000);
  QTest::keyClick(&toggle, Qt::Key_Space);
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
  // The key asked for false, but nobody set it, so the switch stays on.
  EXPECT_TRUE(toggle.value());

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&toggle);
  EXPECT_TRUE(accessible->state().checked);
  EXPECT_FALSE(accessible->state().disabled);
}

TEST(PavSwitchTest, WithoutCallbackIgnoresTapsAndIsAnnouncedDisabled) {
  PavSwitch toggle(true);
  toggle.resize(toggle.sizeHint());
  QTest::mouseClick(&toggle, Qt::LeftButton);
  EXPECT_TRUE(toggle.value());
  EXPECT_EQ(toggle.sizeHint(), QSize(46, 28));
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(&toggle)->state().disabled);
}

TEST(PavSwitchTest, RowPassesTapsOfItsSwitchToTheCallback) {
  std::vector<bool> asked;
  PavSwitchRow row(QStringLiteral("Anonymous voting"),
                   QStringLiteral("Only totals are shown, never who voted for what"), true,
                   [&](bool value) { asked.push_back(value); });
  row.resize(320, row.heightForWidth(320));
  // The click goes to the child switch itself, as the row's text area has no press handling.
  QTest::mouseClick(row.toggle(), Qt::LeftButton);
  EXPECT_EQ(asked, std::vector<bool>{false});
  // Less width can only add lines to the wrapped texts, so the narrower row is at least as high.
  EXPECT_GE(row.heightForWidth(200), row.heightForWidth(600));
}

TEST(PavChoicePillTest, UnselectedIgnoresItsTierAndSelectedUsesIt) {
  const AppTheme theme = lightTheme();
  const PillColors inverse = choicePillColors(false, PavPillTier::inverse, theme);
  EXPECT_EQ(inverse, choicePillColors(false, PavPillTier::tinted, theme));
  EXPECT_FALSE(inverse.background);
  EXPECT_EQ(inverse.foreground, theme.pav.muted);
  // The same tier that made no difference above now decides the colours.
  EXPECT_EQ(choicePillColors(true, PavPillTier::tinted, theme), pillColors(PavPillTier::tinted, theme));
  EXPECT_EQ(choicePillLabelStyle(true, theme).weight, 700);
  EXPECT_EQ(choicePillLabelStyle(false, theme).weight, 600);

  int taps = 0;
  PavChoicePill pill(QStringLiteral("Upcoming"), true, [&] { ++taps; }, {.selectedTier = PavPillTier::tinted});
  pill.resize(pill.sizeHint());
  QTest::mouseClick(&pill, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  // The click ran the action but left the selection as the constructor set it.
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(&pill)->state().selected);
}

}  // namespace
}  // namespace qv::core::ui
