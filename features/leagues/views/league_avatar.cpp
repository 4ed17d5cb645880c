/*
 * Translates a league's name, colour text and optional logo into the options of the general
 * initials avatar, which does the drawing.
 */
#include "features/leagues/views/league_avatar.h"

#include "features/leagues/views/league_colors.h"

namespace qv::leagues {

namespace {

core::ui::InitialsAvatarOptions markOptions(const QString& colorHex, const std::optional<QString>& logoUrl, double size,
                                            std::optional<double> radius) {
  const QColor background = leagueColorOf(colorHex);
  core::ui::InitialsAvatarOptions options;
  options.background = background;
  options.size = size;
  options.radius = radius;
  options.photoUrl = logoUrl.value_or(QString());
  // Chosen from the parsed background, not from the text, so an unreadable colour gets the default
  // background together with initials that suit it.
  options.initialsColor = leagueTextColorOn(background);
  return options;
}

}  // namespace

LeagueAvatar::LeagueAvatar(const QString& name, const QString& colorHex, const std::optional<QString>& logoUrl,
                           double size, std::optional<double> radius, QWidget* parent)
    : InitialsAvatar(name, markOptions(colorHex, logoUrl, size, radius), parent) {}

}  // namespace qv::leagues
