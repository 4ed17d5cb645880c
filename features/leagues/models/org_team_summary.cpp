/*
 * Derives what a league dashboard shows for its teams: a status and its chip text, a summary line,
 * search matches, and the season's week number. The results depend only on the arguments, with the
 * current time passed in. A team whose members could not be read is handled first in both the
 * status and the summary line, so its unfilled fields are not presented as facts.
 */
#include "features/leagues/models/org_team_summary.h"

#include <QStringList>

namespace qv::leagues {

OrgTeamStatus computeTeamStatus(const OrgTeamSummary& summary, const core::DateTime& now) {
  // Must stay ahead of the manager check, or a failed read that left no manager name would show
  // the team as dormant.
  if (summary.loadFailed) return OrgTeamStatus::active;
  if (summary.overdue) return OrgTeamStatus::duesOverdue;
  // A game starting exactly at `now` no longer counts, while one exactly seven days ahead does.
  if (summary.nextGameAt && *summary.nextGameAt > now && *summary.nextGameAt <= now.addMicroseconds(kWeekMicros)) {
    return OrgTeamStatus::gameThisWeek;
  }
  if (!summary.managerName || summary.managerName->isEmpty()) return OrgTeamStatus::dormant;
  return OrgTeamStatus::active;
}

bool matchesTeamSearch(const OrgTeamSummary& summary, const QString& search) {
  if (search.trimmed().isEmpty()) return true;
  // The needle is not trimmed, so a trailing space must also occur in a name to match.
  const QString needle = search.toLower();
  return summary.team.name.toLower().contains(needle) ||
         summary.managerName.value_or(QString()).toLower().contains(needle) ||
         summary.divisionName.value_or(QString()).toLower().contains(needle);
}

QString teamStatusText(OrgTeamStatus status) {
  switch (status) {
    case OrgTeamStatus::gameThisWeek: return QStringLiteral("GAME THIS WEEK");
    case OrgTeamStatus::duesOverdue: return QStringLiteral("DUES OVERDUE");
    case OrgTeamStatus::dormant: return QStringLiteral("DORMANT");
    case OrgTeamStatus::active: break;
  }
  return QStringLiteral("ACTIVE");
}

std::optional<int> seasonWeekNumber(const OrgSeason& season, const core::DateTime& now) {
  if (!season.startDate) return std::nullopt;
  constexpr qint64 kDayMicros = 24LL * 3600 * 1'000'000;
  // Integer division truncates toward zero: a start less than a day ahead is day 0.
  const qint64 days = (now.microsecondsSinceEpoch() - season.startDate->microsecondsSinceEpoch()) / kDayMicros;
  // A start 36 hours ahead gives -1 and no week, while one 12 hours ahead gives 0 and already
  // counts as week 1.
  if (days < 0) return std::nullopt;
  // Days 0 to 6 give week 1 and day 7 gives week 2.
  return int(days / 7 + 1);
}

QString teamSummaryLine(const OrgTeamSummary& summary) {
  if (summary.loadFailed) return QStringLiteral("Couldn't load details");
  QStringList parts;
  // Folds a missing name and an empty one into the same case, as the dormant rule does.
  const QString manager = summary.managerName.value_or(QString());
  parts << (manager.isEmpty() ? QStringLiteral("No manager linked yet") : manager);
  parts << QString::number(summary.playerCount) +
               (summary.playerCount == 1 ? QStringLiteral(" player") : QStringLiteral(" players"));
  if (summary.overdue) parts << QStringLiteral("dues overdue");
  return parts.join(QStringLiteral(" · "));
}

QString teamCountText(qsizetype count) {
  return QString::number(count) + (count == 1 ? QStringLiteral(" team") : QStringLiteral(" teams"));
}

}  // namespace qv::leagues
