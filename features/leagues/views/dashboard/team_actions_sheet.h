#pragma once

#include <QString>

#include <QWidget>
#include "features/leagues/models/org_team_summary.h"

namespace qv::leagues {

// A league team's actions: view its roster, import players, roster
// turnover, and removal from the league after a confirmation. Each row
// closes the sheet with its choice, which showTeamActions then carries out
// over the opener (a failed removal goes to the shared error path).
class TeamActionsSheet : public QWidget {
  Q_OBJECT

 public:
  TeamActionsSheet(QString orgId, OrgTeamSummary summary, QWidget* parent = nullptr);

 private:
  void chose(const QString& route);
  void remove();

  QString m_orgId;
  OrgTeamSummary m_summary;
};

// Opens the sheet over `context`.
void showTeamActions(QWidget* context, const QString& orgId, const OrgTeamSummary& summary);

}  // namespace qv::leagues
