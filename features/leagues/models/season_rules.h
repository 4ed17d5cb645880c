#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// What starting a league season and grouping its teams say and allow.
namespace qv::leagues {

// The league's teams in list order, less the ones unticked.
QStringList carriedTeamIds(const QStringList& teamIds, const QSet<QString>& dropped);
// Empty, or a whole number above 0 ("0" and "00" are not).
bool weeksTextAllowed(const QString& text);
std::optional<int> weeksOf(const QString& text);
// "Starting…", "Start <name>" or "Start season".
QString startSeasonLabel(bool running, const QString& name);

struct NewSeasonFooter {
  QString text;
  bool danger = false;
};
NewSeasonFooter newSeasonFooter(bool archived, int droppedCount);

// The question before a season starts with every team gone.
QString dropAllTitle(const QString& name);
QString dropAllBody(int teamCount);

// "4 teams - plays org-wide standings until assigned. ..." or "Every team is
// in a division."
QString ungroupedText(int count);

}  // namespace qv::leagues
