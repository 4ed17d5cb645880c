#include "features/import/views/import_players_screen.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "features/import/flows/players_file.h"
#include "features/import/state/import_device_providers.h"
#include "features/import/state/import_players_notifier.h"
#include "features/import/state/save_csv_file.h"
#include "features/import/views/import_done_view.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_scaffold.h"
#include "features/import/views/import_start_view.h"
#include "features/import/views/missing_column_card.h"
#include "features/import/views/player_import_tile.h"
#include "features/teams/state/team_providers.h"

namespace qv::importing {

namespace {

QString plural(int count, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

}  // namespace

ImportPlayersScreen::ImportPlayersScreen(QString teamId, std::function<void()> back, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_back(std::move(back)),
      m_pipeline(&parsePlayersFile, &markDuplicateEmails),
      m_action(platform::state::AsyncValue<std::optional<int>>::data(std::nullopt)) {
  const std::function<void()> close = [this] {
    if (m_back) m_back();
  };
  m_scaffold =
      new ImportScaffold(QStringLiteral("IMPORT PLAYERS"), close, [this](bool wide) { return buildBody(wide); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_scaffold);
  m_pipeline.onChanged = [this] { refresh(); };
}

void ImportPlayersScreen::render() {
  const platform::state::AsyncValue<teams::Team> team = watch(teams::teamProvider(m_teamId));
  m_teamName = team.value() ? std::optional(team.value()->name) : std::nullopt;
  m_action = watch(importPlayersProvider);
  if (const platform::state::AsyncError* error = m_action.error(); error && m_reported != *error) {
    m_reported = *error;
    core::reportError(container(), this, error->exception, error->stackTrace,
                      QString::fromLatin1(kImportPlayersFailedText));
  }
  refresh();
}

ImportPlayersScreen::Shown ImportPlayersScreen::shownNow() const {
  if (const std::optional<int>* count = m_action.value(); count && *count) return Shown::done;
  if (!m_pipeline.missingColumns().isEmpty()) return Shown::missingColumns;
  if (m_pipeline.rows().empty()) return Shown::start;
  return Shown::preview;
}

void ImportPlayersScreen::refresh() {
  const Shown shown = shownNow();
  const bool sameFile = !m_fileChanged && m_tiles.size() == m_pipeline.rows().size();
  if (shown == Shown::preview && m_shown == Shown::preview && m_preview && sameFile) {
    updatePreview();
    return;
  }
  // What else a body shows that can change while it is up.
  const QString key = m_teamName.value_or(QString()) + QLatin1Char('\n') + m_pipeline.missingColumns().join(',');
  if (shown == m_shown && key == m_bodyKey && !m_fileChanged && m_scaffold->body()) return;
  m_shown = shown;
  m_bodyKey = key;
  m_fileChanged = false;
  m_scaffold->rebuildBody();
}

QWidget* ImportPlayersScreen::buildBody(bool wide) {
  m_preview = nullptr;
  m_tiles.clear();
  switch (shownNow()) {
    case Shown::done: {
      const int count = **m_action.value();
      const std::function<void()> done = [this] {
        if (m_back) m_back();
      };
      return new ImportDoneView(
          plural(count, "invite", "invites") + QStringLiteral(" created"), QStringLiteral("Done"), done,
          QStringLiteral("Each player has been emailed their invite code. You can also copy the team invite code from "
                         "the roster screen."));
    }
    case Shown::missingColumns:
      return missingColumnCard(m_pipeline.missingColumns(), [this] { m_pipeline.startOver(); });
    case Shown::start: {
      const QString subtitle = m_teamName ? QStringLiteral("Add ") + *m_teamName +
                                                QStringLiteral("'s roster at once instead of inviting each player.")
                                          : QStringLiteral("Add a whole roster at once.");
      return new ImportStartView(
          wide,
          {.title = QStringLiteral("Import players"),
           .subtitle = subtitle,
           .required = {QStringLiteral("player_name"), QStringLiteral("email")},
           .optional = {QStringLiteral("jersey_number"), QStringLiteral("position")},
           .templateName = QString::fromLatin1(kPlayersTemplateName),
           .templateText = QString::fromLatin1(kPlayersTemplateText)},
          [this] { chooseFile(); }, [this] { downloadTemplate(); });
    }
    case Shown::preview: return buildPreview(wide);
  }
  return new QWidget;
}

QWidget* ImportPlayersScreen::buildPreview(bool wide) {
  std::vector<QWidget*> tiles;
  const std::vector<PlayerImportRow>& rows = m_pipeline.rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int index = static_cast<int>(i);
    auto* tile = new PlayerImportTile(
        wide, rows[i], [this, index](PlayerImportRow row) { m_pipeline.replaceRow(index, std::move(row)); });
    m_tiles.push_back(tile);
    tiles.push_back(tile);
  }
  m_preview = new ImportPreview(wide, m_pipeline.fileName(),
                                QStringLiteral("Each ready row emails that player an invite code to join the team."),
                                playerColumnWidths(), playerColumnTitles(), tiles);
  updatePreview();
  return m_preview;
}

void ImportPlayersScreen::updatePreview() {
  const std::vector<PlayerImportRow>& rows = m_pipeline.rows();
  for (std::size_t i = 0; i < rows.size() && i < m_tiles.size(); ++i) m_tiles[i]->setRow(rows[i]);
  const int ready = countRowsWithStatus(rows, ImportRowStatus::ready);
  const bool loading = m_action.isLoading();
  ImportPreviewSummary summary{
      .title = QStringLiteral("Review ") + plural(static_cast<int>(rows.size()), "player", "players"),
      .readyCount = ready,
      .needsFixCount = countRowsWithStatus(rows, ImportRowStatus::needsFix),
      .submitLabel =
          loading ? QStringLiteral("Importing…") : QStringLiteral("Invite ") + plural(ready, "player", "players"),
      .overLimitText = importLimitText(ready, kPlayersImportLimit, QStringLiteral("players")),
  };
  if (!loading && ready > 0) summary.submit = [this] { submit(); };
  m_preview->setSummary(std::move(summary));
}

void ImportPlayersScreen::chooseFile() {
  ImportFileChoice choice{.panels = read(importFilePanelsProvider),
                          .errors = core::errorPathServices(container()),
                          .take =
                              [this](const PickedImportFile& file) {
                                m_fileChanged = true;
                                return m_pipeline.takeFile(file);
                              },
                          .noRowsText = QStringLiteral("That file had no player rows in it.")};
  platform::async::spawn(chooseImportFile(QPointer<QWidget>(this), std::move(choice)), QStringLiteral("import file"));
}

void ImportPlayersScreen::downloadTemplate() {
  platform::device::ShareService* share = read(importShareServiceProvider);
  platform::async::spawn(
      saveCsvFile(*share, QString::fromLatin1(kPlayersTemplateText), QString::fromLatin1(kPlayersTemplateName)),
      QStringLiteral("players template"));
}

void ImportPlayersScreen::submit() {
  std::shared_ptr<ImportPlayersNotifier> notifier = read(importPlayersProvider.notifier());
  platform::async::spawn(notifier->importPlayers(m_pipeline.rows(), m_teamId), QStringLiteral("import players"));
}

}  // namespace qv::importing
