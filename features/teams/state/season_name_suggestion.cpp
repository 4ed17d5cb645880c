/*
 * Builds a season's name from a date's month and year.
 */
#include "features/teams/state/season_name_suggestion.h"

namespace qv::teams {

namespace {

QString seasonWord(int month) {
  if (month == 12 || month <= 2) return QStringLiteral("Winter");
  if (month <= 5) return QStringLiteral("Spring");
  if (month <= 8) return QStringLiteral("Summer");
  return QStringLiteral("Fall");
}

}  // namespace

QString suggestSeasonName(const QDate& today) {
  // Keeps one winter under one name: December 2026 and January 2027 both give "Winter 2027".
  const int year = today.month() == 12 ? today.year() + 1 : today.year();
  return seasonWord(today.month()) + QLatin1Char(' ') + QString::number(year);
}

}  // namespace qv::teams
