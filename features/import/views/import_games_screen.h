#pragma once

#include <QString>
#include <functional>

#include "features/import/models/game_import_row.h"
#include "features/import/state/import_pipeline.h"
#include "features/import/views/import_screen.h"

namespace qv::importing {

// The games import of a team season: "IMPORT GAMES" without a close
// button, the start view, the missing-column view, the preview of the rows
// with fixes in place, and the done view after the games were written,
// whose button calls `toSchedule`.
class ImportGamesScreen : public ImportScreen {
 public:
  ImportGamesScreen(QString teamId, QString seasonId, std::function<void()> toSchedule, QWidget* parent = nullptr);

  ImportPipeline<GameImportRow>& pipeline() { return m_pipeline; }

 protected:
  void render() override;
  ImportFileState& file() override { return m_pipeline; }
  ImportRowList* makeRows(bool wide) override;
  void showRows() override;
  void submit() override;

 private:
  QString m_teamId;
  QString m_seasonId;
  ImportPipeline<GameImportRow> m_pipeline;
};

}  // namespace qv::importing
