#include "features/import/views/import_games_screen.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "features/import/flows/games_file.h"
#include "features/import/state/import_device_providers.h"
#include "features/import/state/import_games_notifier.h"
#include "features/import/state/save_csv_file.h"
#include "features/import/views/game_import_tile.h"
#include "features/import/views/import_done_view.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_scaffold.h"
#include "features/import/views/import_start_view.h"
#include "features/import/views/missing_column_card.h"

namespace qv::importing {

namespace {

QString plural(int count, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

}  // namespace

ImportGamesScreen::ImportGamesScreen(QString teamId, QString seasonId, std::function<void()> toSchedule,
                                     QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_seasonId(std::move(seasonId)),
      m_toSchedule(std::move(toSchedule)),
      m_pipeline(&parseGamesFile),
      m_action(platform::state::AsyncValue<std::optional<int>>::data(std::nullopt)) {
  m_scaffold = new ImportScaffold(QStringLiteral("IMPORT GAMES"), {}, [this](bool wide) { return buildBody(wide); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_scaffold);
  m_pipeline.onChanged = [this] { refresh(); };
}

void ImportGamesScreen::render() {
  m_action = watch(importGamesProvider);
  if (const platform::state::AsyncError* error = m_action.error(); error && m_reported != *error) {
    m_reported = *error;
    core::reportError(container(), this, error->exception, error->stackTrace, importGamesFailureText(*error));
  }
  refresh();
}

ImportGamesScreen::Shown ImportGamesScreen::shownNow() const {
  if (const std::optional<int>* count = m_action.value(); count && *count) return Shown::done;
  if (!m_pipeline.missingColumns().isEmpty()) return Shown::missingColumns;
  if (m_pipeline.rows().empty()) return Shown::start;
  return Shown::preview;
}

void ImportGamesScreen::refresh() {
  const Shown shown = shownNow();
  const bool sameFile = !m_fileChanged && m_tiles.size() == m_pipeline.rows().size();
  if (shown == Shown::preview && m_shown == Shown::preview && m_preview && sameFile) {
    updatePreview();
    return;
  }
  const QString key = m_pipeline.missingColumns().join(',');
  if (shown == m_shown && key == m_bodyKey && !m_fileChanged && m_scaffold->body()) return;
  m_shown = shown;
  m_bodyKey = key;
  m_fileChanged = false;
  m_scaffold->rebuildBody();
}

QWidget* ImportGamesScreen::buildBody(bool wide) {
  m_preview = nullptr;
  m_tiles.clear();
  switch (shownNow()) {
    case Shown::done: {
      const int count = **m_action.value();
      const std::function<void()> back = [this] {
        if (m_toSchedule) m_toSchedule();
      };
      return new ImportDoneView(plural(count, "game", "games") + QStringLiteral(" added"),
                                QStringLiteral("Back to schedule"), back, std::nullopt);
    }
    case Shown::missingColumns:
      return missingColumnCard(m_pipeline.missingColumns(), [this] { m_pipeline.startOver(); });
    case Shown::start:
      return new ImportStartView(
          wide,
          {.title = QStringLiteral("Import games"),
           .subtitle = QStringLiteral(
               "Bring in a season's worth of opponents from a spreadsheet, instead of adding each game by hand."),
           .required = {QStringLiteral("opponent"), QStringLiteral("date")},
           .optional = {QStringLiteral("time"), QStringLiteral("location"), QStringLiteral("notes"),
                        QStringLiteral("home_away"), QStringLiteral("jersey")},
           .templateName = QString::fromLatin1(kGamesTemplateName),
           .templateText = QString::fromLatin1(kGamesTemplateText)},
          [this] { chooseFile(); }, [this] { downloadTemplate(); });
    case Shown::preview: return buildPreview(wide);
  }
  return new QWidget;
}

QWidget* ImportGamesScreen::buildPreview(bool wide) {
  std::vector<QWidget*> tiles;
  const std::vector<GameImportRow>& rows = m_pipeline.rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int index = static_cast<int>(i);
    auto* tile = new GameImportTile(wide, rows[i],
                                    [this, index](GameImportRow row) { m_pipeline.replaceRow(index, std::move(row)); });
    m_tiles.push_back(tile);
    tiles.push_back(tile);
  }
  m_preview = new ImportPreview(
      wide, m_pipeline.fileName(),
      QStringLiteral("Each ready row adds a game to this season's schedule and opens it up for RSVPs."),
      gameColumnWidths(), gameColumnTitles(), tiles);
  updatePreview();
  return m_preview;
}

void ImportGamesScreen::updatePreview() {
  const std::vector<GameImportRow>& rows = m_pipeline.rows();
  for (std::size_t i = 0; i < rows.size() && i < m_tiles.size(); ++i) m_tiles[i]->setRow(rows[i]);
  const int ready = countRowsWithStatus(rows, ImportRowStatus::ready);
  const bool loading = m_action.isLoading();
  ImportPreviewSummary summary{
      .title = QStringLiteral("Review ") + plural(static_cast<int>(rows.size()), "game", "games"),
      .readyCount = ready,
      .needsFixCount = countRowsWithStatus(rows, ImportRowStatus::needsFix),
      .submitLabel = loading ? QStringLiteral("Adding…") : QStringLiteral("Add ") + plural(ready, "game", "games"),
  };
  if (!loading && ready > 0) summary.submit = [this] { submit(); };
  m_preview->setSummary(std::move(summary));
}

void ImportGamesScreen::chooseFile() {
  ImportFileChoice choice{.panels = read(importFilePanelsProvider),
                          .errors = core::errorPathServices(container()),
                          .take =
                              [this](const PickedImportFile& file) {
                                m_fileChanged = true;
                                return m_pipeline.takeFile(file);
                              },
                          .noRowsText = QStringLiteral("That file had no game rows in it.")};
  platform::async::spawn(chooseImportFile(QPointer<QWidget>(this), std::move(choice)), QStringLiteral("import file"));
}

void ImportGamesScreen::downloadTemplate() {
  platform::device::ShareService* share = read(importShareServiceProvider);
  platform::async::spawn(
      saveCsvFile(*share, QString::fromLatin1(kGamesTemplateText), QString::fromLatin1(kGamesTemplateName)),
      QStringLiteral("games template"));
}

void ImportGamesScreen::submit() {
  std::shared_ptr<ImportGamesNotifier> notifier = read(importGamesProvider.notifier());
  platform::async::spawn(notifier->importGames(m_pipeline.rows(), m_seasonId, m_teamId),
                         QStringLiteral("import games"));
}

}  // namespace qv::importing
