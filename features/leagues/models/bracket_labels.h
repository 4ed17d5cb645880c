#pragma once

#include <QHash>
#include <QString>

#include "features/leagues/models/bracket_layout.h"
#include "features/leagues/models/standings.h"

// What the drawing of a bracket says: round names, entrants and the
// placeholders of positions nobody has reached yet.
namespace qv::leagues {

// By the rounds left: "FINAL", "SEMIFINALS", "QUARTERFINALS", else "ROUND n".
QString bracketRoundName(int round, int roundCount);
// The last word of the trimmed name; "-" for a blank one.
QString shortTeamLabel(const QString& name);
// "TBD" in the first round; later "Winner " and the feeding match, as in
// "Winner QF2" or "Winner SF1".
QString bracketSlotPlaceholder(const BracketMatch& match, bool top, int roundCount);
// The team's short name (with its seed in the first round, "2 · Hawks"),
// "Bye" facing a first-round team alone, else the placeholder. A team not
// among `namesById` is "Team".
QString bracketEntrantLabel(const BracketMatch& match, bool top, int roundCount,
                            const QHash<QString, QString>& namesById);

// The seeds a bracket takes from the standings: the first eight rows at most,
// in table order.
Standings playoffSeeds(const Standings& standings);
// The question before seeding: "Seed a 4-team bracket?" and the first three
// seeds named.
QString seedPlayoffsTitle(const Standings& seeds);
QString seedPlayoffsBody(const Standings& seeds);

}  // namespace qv::leagues
