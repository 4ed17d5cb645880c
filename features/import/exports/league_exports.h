#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "features/leagues/models/standings.h"

namespace qv::importing {

inline constexpr const char* kRosterExportFileName = "league-rosters.csv";
inline constexpr const char* kStandingsExportFileName = "standings.csv";

// One player line of the league roster export.
struct RosterExportRow {
  QString uid;
  QString playerName;
  QString teamName;
  QString jerseyNumber;  // decimal, empty without one
  QString position;
  std::optional<QString> email;

  bool operator==(const RosterExportRow&) const = default;
};

// "player_name,email,jersey_number,position,team" and a line per row; every
// text field guarded against formulas and quoted only where it needs it.
std::string rosterExportCsv(const std::vector<RosterExportRow>& rows);

// "Rank,Team,W,L,T,Points,GF,GA,GD" and a line per row in the order given:
// the rank is the position, the team name always quoted (inner quotes
// doubled, guarded against formulas), points 2 x wins + ties and the goal
// difference with a plain minus sign.
std::string standingsCsv(const leagues::Standings& table);

}  // namespace qv::importing
