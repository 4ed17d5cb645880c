/*
 * Works out what the player page may offer and how its figures and lines read, from plain values
 * and without touching a widget. The management rule and the role list go together: a viewer who
 * can manage nobody is also offered no roles. The text functions settle the missing cases
 * themselves, so the screen can pass on what it has.
 */
#include "features/teams/views/player/player_detail_rules.h"

#include <QLocale>
#include <algorithm>

#include "features/teams/state/team_role_offers.h"

namespace qv::teams {

bool canManageMember(TeamRole viewer, TeamRole member) {
  if (viewer == TeamRole::admin) return true;
  // A coach may manage other coaches. Captains and players get false for everyone.
  return viewer == TeamRole::coach && member != TeamRole::admin;
}

QList<TeamRole> assignableRolesOnPlayerPage(TeamRole viewer) {
  if (viewer == TeamRole::admin) return {TeamRole::coach, TeamRole::admin, TeamRole::captain, TeamRole::player};
  if (viewer == TeamRole::coach) return {TeamRole::coach, TeamRole::captain, TeamRole::player};
  return {};
}

bool sportHasJerseyNumbers(TeamSport sport) { return sport != TeamSport::pickleball && sport != TeamSport::tennis; }

PlayerStatFigures playerStatFigures(const schedule::PlayerSeasonStats& stats) {
  PlayerStatFigures figures{.saidIn = QString::number(schedule::saidInCount(stats))};
  // With two yeses in three past events the figure reads "2" with "/3".
  if (!stats.past.empty()) figures.saidInSuffix = QStringLiteral("/%1").arg(stats.past.size());
  if (const std::optional<int> rate = schedule::replyRatePercent(stats)) {
    figures.replyRate = QString::number(*rate);
    figures.replyRateSuffix = QStringLiteral("%");
  } else {
    figures.replyRate = QStringLiteral("-");
  }
  return figures;
}

QString otherTeamsLine(const std::optional<accounts::FirestoreUser>& user) {
  // No document counts as this team alone. An empty team list gives -1, which the clamp turns into
  // 0 and so into no line.
  const int teams = user ? int(user->teamIds.size()) : 1;
  const int others = std::clamp(teams - 1, 0, 99);
  if (others == 0) return {};
  return QStringLiteral("Also on %1 other %2.")
      .arg(others)
      .arg(others == 1 ? QStringLiteral("team") : QStringLiteral("teams"));
}

QStringList playerEyebrowSegments(const std::optional<QString>& position, TeamRole role, bool hasNumbers, bool wide,
                                  const core::DateTime& joinedAt) {
  QStringList segments;
  if (hasNumbers) segments << (position && !position->isEmpty() ? *position : QStringLiteral("No position set"));
  // The separator belongs to the segment that follows it, so the role carries none when it comes
  // first.
  segments << (segments.isEmpty() ? QString() : QStringLiteral(" · ")) + teamRoleLabel(role);
  if (wide) {
    // A fixed locale keeps the month in English whatever the system's language.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    segments << QStringLiteral(" · joined ") +
                    locale.toString(joinedAt.toLocal().date(), QStringLiteral("MMM yyyy")).toUpper();
  }
  return segments;
}

}  // namespace qv::teams
