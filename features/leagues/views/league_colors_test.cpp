/*
 * Checks the colour parser, the choice of text colour and the avatar that combines them. The
 * expected values are written out as literals, so a change to the default colour, the two text
 * colours or the luminance threshold has to be made here as well.
 */
#include "features/leagues/views/league_colors.h"

#include <gtest/gtest.h>

#include "features/leagues/views/league_avatar.h"

namespace qv::leagues {
namespace {

TEST(LeagueColorsTest, ColourTextsReadAsOpaqueColoursOrTheDefault) {
  struct Case {
    const char* text;
    QRgb expected;
  };
  // The rows cover lower case, a missing "#", eight digits whose top byte is dropped and a short
  // number that lands in the blue channel; the last three fall back to the default.
  const Case cases[] = {
      {"#1F5FA8", 0xFF1F5FA8}, {"#10b981", 0xFF10B981}, {"C08A1E", 0xFFC08A1E}, {"#FF8B5CF6", 0xFF8B5CF6},
      {"#12", 0xFF000012},     {"navy", 0xFF1F5FA8},    {"", 0xFF1F5FA8},       {"##1F5FA8", 0xFF1F5FA8},
  };
  for (const Case& c : cases) {
    const QColor color = leagueColorOf(QString::fromLatin1(c.text));
    EXPECT_EQ(color.rgba(), c.expected) << c.text;
  }
  for (const QString& choice : leagueColorChoices()) {
    EXPECT_EQ(leagueColorOf(choice.toLower()), leagueColorOf(choice)) << choice.toStdString();
  }
  EXPECT_EQ(leagueColorChoices().first(), QStringLiteral("#1F5FA8"));
}

TEST(LeagueColorsTest, TextIsDarkOnlyOnLightColours) {
  const QColor dark(0x0B, 0x1F, 0x18);
  const QColor cream(0xF5, 0xF1, 0xE6);
  EXPECT_EQ(leagueTextColorOn(leagueColorOf("#1F5FA8")), cream);
  EXPECT_EQ(leagueTextColorOn(leagueColorOf("#FFFFFF")), dark);
  EXPECT_EQ(leagueTextColorOn(leagueColorOf("#FFE066")), dark);
  // This green looks bright, but its luminance is only about 0.36, so it keeps cream text.
  EXPECT_EQ(leagueTextColorOn(leagueColorOf("#10B981")), cream);
  // Around the threshold: #B4B4B4 is just above 0.45, #B0B0B0 just below.
  EXPECT_EQ(leagueTextColorOn(QColor(0xB4, 0xB4, 0xB4)), dark);
  EXPECT_EQ(leagueTextColorOn(QColor(0xB0, 0xB0, 0xB0)), cream);
}

// The avatar is a widget, so the test program needs a QApplication before this runs.
TEST(LeagueAvatarTest, InitialsOnTheLeagueColourWithoutALogo) {
  const LeagueAvatar avatar(QStringLiteral("Metro Soccer"), QStringLiteral("nonsense"), std::nullopt, 48);
  EXPECT_EQ(avatar.background(), QColor(0x1F, 0x5F, 0xA8));
  EXPECT_FALSE(avatar.initials().isEmpty());
  EXPECT_FALSE(avatar.showsPhoto());
  // No radius was passed, so the default applies: 0.29 * 48 = 13.92.
  EXPECT_DOUBLE_EQ(avatar.radius(), 0.29 * 48);
  const LeagueAvatar square(QStringLiteral("Metro"), QStringLiteral("#10B981"), std::nullopt, 40, 4);
  EXPECT_EQ(square.background(), QColor(0x10, 0xB9, 0x81));
  EXPECT_DOUBLE_EQ(square.radius(), 4);
}

}  // namespace
}  // namespace qv::leagues
