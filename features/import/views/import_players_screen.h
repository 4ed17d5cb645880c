#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "features/import/models/player_import_row.h"
#include "features/import/state/import_pipeline.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::importing {

class ImportPreview;
class ImportScaffold;
class PlayerImportTile;

// The players import of a team: "IMPORT PLAYERS" with a close button, the
// start view, the missing-column view, the preview of the rows with fixes
// in place, and the done view after the invitations went out. `back` goes
// to the previous page (none when the router has none).
class ImportPlayersScreen : public platform::state::ConsumerWidget {
 public:
  ImportPlayersScreen(QString teamId, std::function<void()> back, QWidget* parent = nullptr);

  ImportPipeline<PlayerImportRow>& pipeline() { return m_pipeline; }
  ImportScaffold* scaffold() const { return m_scaffold; }
  // While the preview shows.
  ImportPreview* preview() const { return m_preview; }
  const std::vector<PlayerImportTile*>& tiles() const { return m_tiles; }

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
  std::function<void()> m_back;
  ImportPipeline<PlayerImportRow> m_pipeline;
  std::optional<QString> m_teamName;
  platform::state::AsyncValue<std::optional<int>> m_action;
  std::optional<platform::state::AsyncError> m_reported;
  ImportScaffold* m_scaffold;
  ImportPreview* m_preview = nullptr;
  std::vector<PlayerImportTile*> m_tiles;
  Shown m_shown = Shown::start;
  QString m_bodyKey;
  bool m_fileChanged = false;
};

}  // namespace qv::importing
