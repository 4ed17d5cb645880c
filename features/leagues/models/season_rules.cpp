/*
 * Decides which teams carry over into a new league season, which week counts are accepted, and
 * what the screens say about it. The functions are pure: they keep no state and can be called in
 * any order. The weeks check rests on the weeks parser, and the texts that count teams share one
 * helper for singular and plural.
 */
#include "features/leagues/models/season_rules.h"

namespace qv::leagues {

namespace {

QString teamsWord(int count) { return count == 1 ? QStringLiteral("team") : QStringLiteral("teams"); }

}  // namespace

// List order and repeated ids are kept, and a dropped id that is not in the list has no effect.
QStringList carriedTeamIds(const QStringList& teamIds, const QSet<QString>& dropped) {
  QStringList carried;
  for (const QString& id : teamIds) {
    if (!dropped.contains(id)) carried << id;
  }
  return carried;
}

std::optional<int> weeksOf(const QString& text) {
  bool ok = false;
  const int weeks = text.toInt(&ok);
  // toInt reports failure for empty text, for non-digits and for numbers too large for an int;
  // zero and negatives parse, so they need their own test.
  if (!ok || weeks <= 0) return std::nullopt;
  return weeks;
}

// Empty is tested first because weeksOf gives none for it, just as it does for bad text.
bool weeksTextAllowed(const QString& text) { return text.isEmpty() || weeksOf(text); }

QString startSeasonLabel(bool running, const QString& name) {
  if (running) return QStringLiteral("Starting…");
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Start season") : QStringLiteral("Start ") + trimmed;
}

NewSeasonFooter newSeasonFooter(bool archived, int droppedCount) {
  // Being archived outranks the dropped count, since no season can start at all.
  if (archived) return {QStringLiteral("This league is archived - unarchive it to start a season."), false};
  if (droppedCount >= 1) {
    return {QString::number(droppedCount) + u' ' + teamsWord(droppedCount) +
                QStringLiteral(" won't renew and will leave the league. Past results stay in history."),
            true};
  }
  return {QStringLiteral("Standings and results reset for the new season; last season's stay in history, unaffected."),
          false};
}

QString dropAllTitle(const QString& name) {
  return QStringLiteral("Start ") + name + QStringLiteral(" with no teams?");
}

QString dropAllBody(int teamCount) {
  return QStringLiteral("No team is ticked, so all ") + QString::number(teamCount) +
         QStringLiteral(
             " will leave the league and their future league games are cancelled. Played games stay in "
             "history. You'll need to link or invite teams again.");
}

QString ungroupedText(int count) {
  // Zero gets its own sentence, so the text below starts from 1.
  if (count == 0) return QStringLiteral("Every team is in a division.");
  return QString::number(count) + u' ' + teamsWord(count) +
         QStringLiteral(" - plays org-wide standings until assigned. Not an error state, just not sorted yet.");
}

}  // namespace qv::leagues
