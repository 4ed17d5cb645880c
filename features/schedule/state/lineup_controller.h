#pragma once

#include <QString>
#include <map>

#include "features/schedule/models/lineup.h"
#include "features/schedule/models/lineup_template.h"
#include "features/schedule/models/team_event.h"
#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::schedule {

// Places players on one event's lineup, prints it and shares it. Each
// action sets loading, then idle or its failure; the actions that write
// need a signed-in user and do nothing without one.
class LineupController : public platform::state::ActionController {
 public:
  LineupController(QString teamId, QString seasonId, QString eventId);

  // One merge write: the slot the player leaves is deleted, the target set.
  platform::async::Task<> assignPlayer(QString slotKey, QString uid);
  // Deletes the slot's key (still a write when nobody stands there).
  platform::async::Task<> clearSlot(QString slotKey);
  platform::async::Task<> saveAssignmentPatch(LineupPatch patch);
  // The PDF of the current lineup, offered to the user to keep. `names`
  // gives each uid its printed name.
  platform::async::Task<> printLineup(TeamEvent event, std::map<QString, QString> names,
                                      const LineupTemplate* lineupTemplate, QString teamName);
  // Publishes the lineup, then posts its card to the team chat. The lineup
  // stays published when a later step fails.
  platform::async::Task<> shareLineupToChat(TeamEvent event, const LineupTemplate* lineupTemplate,
                                            std::map<QString, QString> names, QString senderName);

  // The last value of the event's lineup, the empty lineup without one.
  Lineup currentLineupOrEmpty() const;

 private:
  QString m_teamId;
  QString m_seasonId;
  QString m_eventId;
};

// Kept once created, so a write under way ends in its state even when the
// screen that started it is gone.
extern const platform::state::NotifierProvider<LineupController>::Family<QString, QString, QString> lineupProvider;

}  // namespace qv::schedule
