#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "features/import/models/game_import_row.h"
#include "features/import/state/import_pipeline.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::importing {

class ImportPreview;
class ImportScaffold;
class GameImportTile;

// The games import of a team season: "IMPORT GAMES" without a close
// button, the start view, the missing-column view, the preview of the rows
// with fixes in place, and the done view after the games were written,
// whose button calls `toSchedule`.
class ImportGamesScreen : public platform::state::ConsumerWidget {
 public:
  ImportGamesScreen(QString teamId, QString seasonId, std::function<void()> toSchedule, QWidget* parent = nullptr);

  ImportPipeline<GameImportRow>& pipeline() { return m_pipeline; }
  ImportScaffold* scaffold() const { return m_scaffold; }
  // While the preview shows.
  ImportPreview* preview() const { return m_preview; }
  const std::vector<GameImportTile*>& tiles() const { return m_tiles; }

 protected:
  void render() override;

 private:
  enum class Shown { start, missingColumns, preview, done };
  Shown shownNow() const;
  QWidget* buildBody(bool wide);
  QWidget* buildPreview(bool wide);
  // Shows what the state calls for: a new body when the view or the file
  // changed, else the preview updated in place.
  void refresh();
  void updatePreview();
  void chooseFile();
  void downloadTemplate();
  void submit();

  QString m_teamId;
  QString m_seasonId;
  std::function<void()> m_toSchedule;
  ImportPipeline<GameImportRow> m_pipeline;
  platform::state::AsyncValue<std::optional<int>> m_action;
  std::optional<platform::state::AsyncError> m_reported;
  ImportScaffold* m_scaffold;
  ImportPreview* m_preview = nullptr;
  std::vector<GameImportTile*> m_tiles;
  Shown m_shown = Shown::start;
  QString m_bodyKey;
  bool m_fileChanged = false;
};

}  // namespace qv::importing
