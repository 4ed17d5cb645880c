#pragma once

#include <QString>
#include <functional>

#include "features/import/flows/teams_file.h"
#include "features/import/state/import_pipeline.h"
#include "features/import/views/import_screen.h"

namespace qv::importing {

// The league teams import: "IMPORT TEAMS" without a close button, over the
// league's teams (a spinner while they load, the empty-state card when they
// fail); then the start view, the missing-column view, the preview whose
// rows are checked against each other and the league's teams (a taken name
// is skipped or created anyway), and the done view with the invites
// created, whose button calls `toLeague`.
class ImportTeamsScreen : public ImportScreen {
 public:
  ImportTeamsScreen(QString orgId, std::function<void()> toLeague, QWidget* parent = nullptr);

  ImportPipeline<TeamImportRow>& pipeline() { return m_pipeline; }

 protected:
  void render() override;
  ImportFileState& file() override { return m_pipeline; }
  ImportRowList* makeRows(bool wide) override;
  void showRows() override;
  void submit() override;
  int submitCount() override;
  std::vector<ImportFigure> doneFigures(const ImportSubmitted& submitted) const override;

 private:
  QString m_orgId;
  LeagueTeamIndex m_league;
  ImportPipeline<TeamImportRow> m_pipeline;
};

}  // namespace qv::importing
