#pragma once

#include <QList>
#include <QString>
#include <map>

#include "features/schedule/models/lineup_card.h"
#include "features/schedule/models/lineup_template.h"
#include "features/schedule/models/team_event.h"

namespace qv::schedule {

// One row per unit with someone placed: "L1" with "Park (LW) · Ruiz (C)",
// or for a list group "BAT" with "1. Park · 2. Ruiz". A player reads as the
// last word of the name, "Unnamed" without one.
QList<LineupCardRow> lineupCardRows(const LineupTemplate& lineupTemplate, const std::map<QString, QString>& assignments,
                                    const std::map<QString, QString>& names);
// Fails with the argument error "Event has no id" for an event never stored.
LineupCard buildLineupCard(const TeamEvent& event, const LineupTemplate& lineupTemplate,
                           const std::map<QString, QString>& assignments, const std::map<QString, QString>& names,
                           const QString& seasonId);
// The header, then a line per row: label, a space, text.
QString lineupCardShareText(const LineupCard& card);

}  // namespace qv::schedule
