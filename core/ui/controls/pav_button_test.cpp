/*
 * Checks how a pill button resolves its look from options and action, how it is announced to
 * accessibility tools and how it behaves in layouts; the last test covers a text button's theme
 * colour. The button tests mostly build a widget without showing it, read its resolved values and
 * send it clicks or keys. Only the layout test shows its windows, because it reads widths that
 * exist once a layout has run.
 */
#include "core/ui/controls/pav_button.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHBoxLayout>
#include <QTest>

#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "core/ui/controls/pav_text_button.h"

namespace qv::core::ui {
namespace {

// A widget without an accessible interface gives false here too, so a false result alone does not
// prove that it is announced enabled.
bool announcedDisabled(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible && accessible->state().disabled;
}

TEST(PavButtonTest, HeightGivesFontIconAndPaddingUnlessGiven) {
  struct Case {
    double height;
    std::optional<double> fontSize, iconSize;
    double font, icon, padding;
  };
  // Each row holds the height, the given font and icon sizes, then the expected font, icon and
  // padding. Neighbouring rows pin the steps: from 52 to 46 the padding drops from 22 to 18, from
  // 46 to 44 the icon drops from 20 to 18, and from 44 to 40 the font drops from 15 to 13. In the
  // last row the given 12 and 24 win, while the padding still follows the height.
  const Case cases[] = {
      {52, {}, {}, 15.5, 20, 22}, {46, {}, {}, 15, 20, 18}, {44, {}, {}, 15, 18, 18},
      {40, {}, {}, 13, 18, 18},   {52, 12, 24, 12, 24, 22},
  };
  for (const Case& c : cases) {
    PavButton button(QStringLiteral("Save"), [] {},
                     {.height = c.height, .iconSize = c.iconSize, .fontSize = c.fontSize});
    const PavButtonLook look = button.look();
    EXPECT_EQ(look.fontSize, c.font) << c.height;
    EXPECT_EQ(look.label.size, c.font) << c.height;
    EXPECT_EQ(look.iconSize, c.icon) << c.height;
    EXPECT_EQ(look.horizontalPadding, c.padding) << c.height;
    EXPECT_EQ(button.sizeHint().height(), c.height);
  }
}

TEST(PavButtonTest, WithoutActionDimmedAndDisabledUnlessKeepingColours) {
  const AppTheme theme = lightTheme();
  const PillColors full = pillColors(PavPillTier::primary, theme);

  PavButton dimmed(QStringLiteral("Join"));
  EXPECT_TRUE(dimmed.isDimmed());
  EXPECT_TRUE(announcedDisabled(&dimmed));
  // Dimming shows as 0.4 opacity on foreground and background alike. QColor stores alpha as an
  // integer, hence the comparison with a tolerance.
  EXPECT_FLOAT_EQ(dimmed.look().colors.foreground.alphaF(), 0.4f);
  EXPECT_FLOAT_EQ(dimmed.look().colors.background->alphaF(), 0.4f);

  PavButton display(QStringLiteral("You voted Yes"), {}, {.keepColorsWithoutAction = true});
  display.resize(200, 52);
  EXPECT_FALSE(display.isDimmed());
  EXPECT_FALSE(announcedDisabled(&display));
  EXPECT_EQ(display.look().colors, full);
  int activations = 0;
  QObject::connect(&display, &Pressable::activated, [&] { ++activations; });
  QTest::mouseClick(&display, Qt::LeftButton);
  // Keeping the colours changes the look and the announcement only: a click without an action
  // still activates nothing.
  EXPECT_EQ(activations, 0);

  // Gaining an action lifts the dimming and the disabled announcement.
  int runs = 0;
  dimmed.resize(200, 52);
  dimmed.setAction([&] { ++runs; });
  EXPECT_FALSE(announcedDisabled(&dimmed));
  QTest::mouseClick(&dimmed, Qt::LeftButton);
  EXPECT_EQ(runs, 1);
}

TEST(PavButtonTest, OutlinedLabelIsLighterThanOtherTiers) {
  for (PavPillTier tier : {PavPillTier::primary, PavPillTier::inverse, PavPillTier::outlined, PavPillTier::tinted}) {
    PavButton button(QStringLiteral("Go"), [] {}, {.tier = tier});
    EXPECT_EQ(button.look().label.weight, tier == PavPillTier::outlined ? 600 : 700);
  }
}

TEST(PavButtonTest, FullWidthFillsAndLongLabelStaysWithinTheWidth) {
  QWidget parent;
  auto* layout = new QHBoxLayout(&parent);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* full = new PavButton(QStringLiteral("Sign in"), [] {},
                             {.key = QStringLiteral("login_submit_button"), .fullWidth = true});
  layout->addWidget(full);
  parent.resize(400, 60);
  parent.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(full->width(), 400);
  EXPECT_EQ(full->objectName(), QStringLiteral("login_submit_button"));

  QWidget narrow;
  auto* narrowLayout = new QHBoxLayout(&narrow);
  narrowLayout->setContentsMargins(0, 0, 0, 0);
  auto* longButton = new PavButton(QStringLiteral("A label far too long to fit in the narrow space given"), [] {});
  narrowLayout->addWidget(longButton);
  narrowLayout->addStretch();
  narrow.resize(160, 60);
  narrow.show();
  QCoreApplication::processEvents();
  // The hint keeps the full text width although the window is 160 wide. The button's minimum has
  // to be smaller than its hint, or the layout would force the window wider.
  EXPECT_GT(longButton->sizeHint().width(), 160);
  EXPECT_LE(longButton->width(), 160);
}

TEST(PavButtonTest, AddButtonIsTheFloatingInverseAction) {
  int runs = 0;
  PavAddButton add(QStringLiteral("Event"), [&] { ++runs; });
  EXPECT_EQ(add.options().icon, QStringLiteral("add"));
  EXPECT_EQ(add.options().tier, PavPillTier::inverse);
  EXPECT_EQ(add.look().fontSize, 14);
  EXPECT_EQ(add.options().elevation, 4);
  add.resize(add.sizeHint());
  // The key goes straight to the widget, so the button needs neither a shown window nor focus.
  QTest::keyClick(&add, Qt::Key_Return);
  EXPECT_EQ(runs, 1);
}

TEST(PavTextButtonTest, ItsColourFollowsTheThemeItIsShownIn) {
  // Made before it has a theme, as views build their children.
  auto* button =
      new PavTextButton(QStringLiteral("Log in"), {}, {.color = [](const AppTheme& theme) { return theme.pav.faint; }});
  ThemeScope scope(darkTheme());
  // Reparenting also hands ownership to the scope, which deletes the button at the end of the
  // test.
  button->setParent(&scope);
  EXPECT_EQ(button->contentColor(), darkTheme().pav.faint);
  scope.setTheme(lightTheme(), false);
  // The colour has to be worked out from the current theme on request; a value kept from the dark
  // theme would fail here.
  EXPECT_EQ(button->contentColor(), lightTheme().pav.faint);
}

}  // namespace
}  // namespace qv::core::ui
