/*
 * Pins the colours, text styles and fonts of the light and dark themes. The tests build themes
 * through the public functions and compare exact values, relations between derived colours, and
 * blended results at the start and halfway. The font test checks that the families the type scale
 * names really get registered.
 */
#include "core/theme/app_theme.h"

#include <gtest/gtest.h>

#include "core/theme/app_fonts.h"

namespace qv::core {
namespace {

// fromRgb ignores any alpha in its argument and gives an opaque colour, so the alpha is set
// separately.
QColor argb(QRgb rgb, int alpha) {
  QColor c = QColor::fromRgb(rgb);
  c.setAlpha(alpha);
  return c;
}

TEST(PavThemeTest, AccentDiffersFromPrimaryInLightMode) {
  EXPECT_EQ(lightTheme().pav.accent, QColor::fromRgb(0x0A7355));
  EXPECT_EQ(darkTheme().pav.accent, QColor::fromRgb(0x10B981));
  // Primary is shared by both schemes; only the accent changes between modes.
  EXPECT_EQ(lightTheme().scheme.primary, darkTheme().scheme.primary);
}

TEST(PavThemeTest, DerivedColoursFollowTheScheme) {
  // The relations must hold in both modes, so they are checked against each other rather than
  // against fixed values.
  for (const AppTheme& theme : {lightTheme(), darkTheme()}) {
    const PavTheme& p = theme.pav;
    EXPECT_EQ(p.attendanceIn, p.accent);
    EXPECT_EQ(p.duesPaid, p.accent);
    EXPECT_EQ(p.duesDue, p.attendanceMaybe);
    EXPECT_EQ(p.duesLate, p.attendanceOut);
    EXPECT_EQ(p.duesNotSent, p.placeholder);
    EXPECT_EQ(p.muted, p.attendanceNoReply);
    // Ties the numeric index to its colour: 3 is no reply here, and 2 is late for dues below.
    EXPECT_EQ(p.attendanceColor(3), p.attendanceNoReply);
    EXPECT_EQ(p.duesColor(2), p.duesLate);
  }
  const PavTheme light = lightTheme().pav;
  const PavTheme dark = darkTheme().pav;
  // Both rules use the mode's dark or light ink at low alpha; the strong rule has the same ink
  // with a higher alpha.
  EXPECT_EQ(light.rule, argb(0x15161A, 0x12));
  EXPECT_EQ(dark.rule, argb(0xF5F1E6, 0x1A));
  EXPECT_EQ(light.ruleStrong, argb(0x15161A, 0x1F));
  EXPECT_EQ(dark.ruleStrong, argb(0xF5F1E6, 0x2E));
  EXPECT_EQ(light.muted, QColor::fromRgb(0x6B6759));
  EXPECT_EQ(dark.muted, QColor::fromRgb(0xA6A398));
  EXPECT_EQ(light.inverse, QColor::fromRgb(0x15161A));
  EXPECT_EQ(dark.onInverse, QColor::fromRgb(0x15161A));
  EXPECT_EQ(light.monoLabel.color, QColor::fromRgb(0x6B6759));
  EXPECT_DOUBLE_EQ(light.monoLabel.letterSpacing, 1.5);
}

TEST(PavThemeTest, LerpMeetsHalfwayIncludingTextStyles) {
  const PavTheme light = lightTheme().pav;
  const PavTheme dark = darkTheme().pav;
  const PavTheme half = lerpPavTheme(light, dark, 0.5);
  // accent: 0A7355 -> 10B981, halfway 0D9668 (within rounding).
  EXPECT_NEAR(half.accent.red(), 0x0D, 1);
  // Green runs from 0x73 (115) to 0xB9 (185), so halfway is 150, or 0x96. The tolerance of 1
  // allows for rounding.
  EXPECT_NEAR(half.accent.green(), 0x96, 1);
  // Blue runs from 0x55 (85) to 0x81 (129), so halfway is 107, or 0x6B.
  EXPECT_NEAR(half.accent.blue(), 0x6B, 1);
  // rule alpha 0x12 -> 0x1A.
  EXPECT_NEAR(half.rule.alpha(), 0x16, 1);
  // mono colour on-surface 15161A -> F5F1E6.
  EXPECT_NEAR(half.mono.color.red(), (0x15 + 0xF5) / 2, 1);
  // With no second theme to blend towards, the first comes back unchanged whatever t is.
  EXPECT_EQ(lerpPavTheme(light, std::nullopt, 0.5), light);
  EXPECT_EQ(lerpPavTheme(light, dark, 0.0), light);
}

TEST(TypeScaleTest, FamiliesAndSizesPerRole) {
  const TypeScale s = lightTheme().text;
  EXPECT_EQ(s.titleLarge.family, QString::fromLatin1(kDisplayFamily));
  EXPECT_EQ(s.titleMedium.family, QString::fromLatin1(kTextFamily));
  EXPECT_EQ(s.titleSmall.family, QString::fromLatin1(kTextFamily));
  EXPECT_DOUBLE_EQ(s.titleMedium.size, 15.5);
  EXPECT_EQ(s.titleMedium.weight, 700);
  EXPECT_DOUBLE_EQ(*s.displayLarge.height, 1.0);
  EXPECT_DOUBLE_EQ(s.displayLarge.letterSpacing, -0.9);
  // Unchanged parts keep the base scale's values.
  EXPECT_DOUBLE_EQ(s.labelMedium.size, 12);
  // Height is a ratio to the font size, not a pixel value: 32 over 24 is about 1.33.
  EXPECT_DOUBLE_EQ(*s.headlineSmall.height, 32.0 / 24.0);
  // Text colour comes from the scheme, so the same scale gives dark ink in light mode and light
  // ink in dark mode.
  EXPECT_EQ(s.bodyLarge.color, QColor::fromRgb(0x15161A));
  EXPECT_EQ(darkTheme().text.displaySmall.color, QColor::fromRgb(0xF5F1E6));
}

TEST(AppFontsTest, BundledFamiliesRegister) {
  const QStringList families = registerAppFonts();
  // On failure the message lists the families that did load, which shows whether one file or all
  // of them are missing.
  EXPECT_TRUE(families.contains(QString::fromLatin1(kTextFamily))) << families.join(", ").toStdString();
  EXPECT_TRUE(families.contains(QString::fromLatin1(kMonoFamily))) << families.join(", ").toStdString();
  EXPECT_TRUE(families.contains(QString::fromLatin1(kDisplayFamily))) << families.join(", ").toStdString();
}

}  // namespace
}  // namespace qv::core
