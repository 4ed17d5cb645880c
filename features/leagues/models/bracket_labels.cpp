/*
 * Turns a bracket layout and the standings into the texts shown to the user. An entrant's label
 * falls back in steps: the team's short name, then a bye, then a placeholder naming the match
 * whose winner is awaited. The seeding texts expect the list already cut by playoffSeeds, since
 * they count the rows they are given.
 */
#include "features/leagues/models/bracket_labels.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace qv::leagues {

namespace {

constexpr int kMostSeeds = 8;
constexpr int kSeedsNamed = 3;

// Works from the full round name, so the texts compared here must stay equal to those
// bracketRoundName returns. Otherwise a final would fall through to "R" and its number.
QString shortRoundName(int round, int roundCount) {
  const QString name = bracketRoundName(round, roundCount);
  if (name == QLatin1String("FINAL")) return QStringLiteral("F");
  if (name == QLatin1String("SEMIFINALS")) return QStringLiteral("SF");
  if (name == QLatin1String("QUARTERFINALS")) return QStringLiteral("QF");
  return u'R' + QString::number(round + 1);
}

}  // namespace

QString bracketRoundName(int round, int roundCount) {
  switch (roundCount - round) {
    case 1: return QStringLiteral("FINAL");
    case 2: return QStringLiteral("SEMIFINALS");
    case 3: return QStringLiteral("QUARTERFINALS");
    default: return QStringLiteral("ROUND ") + QString::number(round + 1);
  }
}

QString shortTeamLabel(const QString& name) {
  const QStringList words = name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  return words.isEmpty() ? QStringLiteral("-") : words.back();
}

QString bracketSlotPlaceholder(const BracketMatch& match, bool top, int roundCount) {
  if (match.round == 0) return QStringLiteral("TBD");
  // Slot s is fed by slots 2s and 2s + 1 of the round before, counted from 1 in the label. The
  // bottom of slot 1 gives 2 * 1 + 2 = 4, as in "Winner QF4".
  const int feeder = 2 * match.slot + (top ? 1 : 2);
  return QStringLiteral("Winner ") + shortRoundName(match.round - 1, roundCount) + QString::number(feeder);
}

QString bracketEntrantLabel(const BracketMatch& match, bool top, int roundCount,
                            const QHash<QString, QString>& namesById) {
  const std::optional<QString>& teamId = top ? match.topTeamId : match.bottomTeamId;
  if (teamId) {
    const QString label = shortTeamLabel(namesById.value(*teamId, QStringLiteral("Team")));
    const std::optional<int>& seed = top ? match.topSeed : match.bottomSeed;
    if (match.round == 0 && seed) return QString::number(*seed) + QStringLiteral(" · ") + label;
    return label;
  }
  // Only the bottom can be a bye, because the seed order puts the better seed of each first-round
  // pair on top.
  if (!top && match.round == 0 && match.topTeamId) return QStringLiteral("Bye");
  return bracketSlotPlaceholder(match, top, roundCount);
}

Standings playoffSeeds(const Standings& standings) {
  // The smaller of the two counts keeps the end iterator inside a table with fewer than eight
  // rows.
  return Standings(standings.begin(), standings.begin() + std::min<qsizetype>(kMostSeeds, standings.size()));
}

QString seedPlayoffsTitle(const Standings& seeds) {
  return QStringLiteral("Seed a ") + QString::number(seeds.size()) + QStringLiteral("-team bracket?");
}

QString seedPlayoffsBody(const Standings& seeds) {
  QStringList names;
  for (size_t i = 0; i < seeds.size() && i < kSeedsNamed; ++i) names << seeds[i].name;
  return QStringLiteral("Seeded from the standings as they stand now: ") + names.join(QStringLiteral(", ")) +
         (seeds.size() > kSeedsNamed ? QStringLiteral(", …") : QString()) +
         QStringLiteral(". Only an org admin can advance a winner.");
}

}  // namespace qv::leagues
