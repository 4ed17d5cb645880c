#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/ui/layout/pav_eyebrow.h"
#include "features/leagues/models/organization.h"

namespace qv::core {
struct AppTheme;
}

// The pieces the league settings hub is built from.
namespace qv::leagues {

// The theme's amber warning colour (the archived league's banner).
QColor warningColor(const core::AppTheme& theme);

// The embedded hub's summary under its title: the name, the current
// season (in the accent colour), the teams and, once the admins have
// loaded, the admins.
std::vector<core::ui::EyebrowSegment> leagueSettingsSummary(const Organization& league,
                                                            const std::optional<QString>& seasonName,
                                                            std::optional<int> adminCount);
// The identity card's line: the current season, the teams, "ARCHIVED".
QString leagueIdentityLine(const Organization& league, const std::optional<QString>& seasonName);

// A titled group of rows: a section header over them when embedded, a
// settings group on the page.
QWidget* leagueSettingsGroup(const QString& title, std::vector<QWidget*> rows, bool embedded);

// The page's head: the league's mark at 58, its name and its line.
class LeagueIdentityCard : public QWidget {
 public:
  LeagueIdentityCard(const Organization& league, const std::optional<QString>& seasonName, QWidget* parent = nullptr);
};

}  // namespace qv::leagues
