#pragma once

#include <QString>
#include <functional>

#include "features/import/flows/players_file.h"
#include "features/import/models/player_import_row.h"
#include "features/import/state/import_pipeline.h"
#include "features/import/views/import_screen.h"

namespace qv::importing {

// The players import of a team: "IMPORT PLAYERS" with a close button, the
// start view, the missing-column view, the preview of the rows with fixes
// in place (checked against the team's waiting invites and its sport's
// positions as they arrive), and the done view after the invitations went
// out. `back` goes to the previous page (none when the router has none).
class ImportPlayersScreen : public ImportScreen {
 public:
  ImportPlayersScreen(QString teamId, std::function<void()> back, QWidget* parent = nullptr);

  ImportPipeline<PlayerImportRow>& pipeline() { return m_pipeline; }

 protected:
  void render() override;
  ImportFileState& file() override { return m_pipeline; }
  ImportRowList* makeRows(bool wide) override;
  void showRows() override;
  void submit() override;

 private:
  void useChecks(PlayerChecks checks);

  QString m_teamId;
  ImportPipeline<PlayerImportRow> m_pipeline;
  PlayerChecks m_checks;
};

}  // namespace qv::importing
