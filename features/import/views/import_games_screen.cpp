/*
 * Fits the shared import screen to games by supplying its texts, parser, row list and write. The
 * rows live in m_pipeline, whose changes call refresh; showRows makes the list's model follow it,
 * and an edited row goes back through replaceRow. submit hands the rows to the notifier, and
 * render shows the state of that submission.
 */
#include "features/import/views/import_games_screen.h"

#include "features/import/flows/games_file.h"
#include "features/import/state/import_games_notifier.h"
#include "features/import/views/game_import_delegate.h"
#include "features/import/views/import_row_list.h"
#include "features/import/views/import_row_model.h"

namespace qv::importing {

namespace {

// The column names here are only what the screen tells the user; parseGamesFile does the reading,
// so a new column needs a change there too. The done suffix carries its own leading space: 20,
// "games" and " added" make "20 games added".
ImportScreenTexts gamesTexts() {
  return {.barTitle = QStringLiteral("IMPORT GAMES"),
          .start = {.title = QStringLiteral("Import games"),
                    .subtitle = QStringLiteral("Bring in a season's worth of opponents from a spreadsheet, instead of "
                                               "adding each game by hand."),
                    .required = {QStringLiteral("opponent"), QStringLiteral("date"), QStringLiteral("time")},
                    .optional = {QStringLiteral("location"), QStringLiteral("notes"), QStringLiteral("home_away"),
                                 QStringLiteral("jersey")},
                    .templateName = QString::fromLatin1(kGamesTemplateName),
                    .templateText = QString::fromLatin1(kGamesTemplateText)},
          .noRowsText = QStringLiteral("That file had no game rows in it."),
          .note = QStringLiteral("Each ready row adds a game to this season's schedule and opens it up for RSVPs."),
          .rowOne = QStringLiteral("game"),
          .rowMany = QStringLiteral("games"),
          .submitVerb = QStringLiteral("Add"),
          .submittingLabel = QStringLiteral("Adding…"),
          .doneOne = QStringLiteral("game"),
          .doneMany = QStringLiteral("games"),
          .doneSuffix = QStringLiteral(" added"),
          .doneButton = QStringLiteral("Back to schedule")};
}

}  // namespace

ImportGamesScreen::ImportGamesScreen(QString teamId, QString seasonId, std::function<void()> toSchedule,
                                     QWidget* parent)
    : ImportScreen(gamesTexts(), {}, std::move(toSchedule), parent),
      m_teamId(std::move(teamId)),
      m_seasonId(std::move(seasonId)),
      m_pipeline(&parseGamesFile) {
  // The callback captures the screen, which owns the pipeline, so the callback held there does not
  // outlast it.
  m_pipeline.onChanged = [this] { refresh(); };
}

void ImportGamesScreen::render() { showSubmission(watch(importGamesProvider), &importGamesFailureText); }

ImportRowList* ImportGamesScreen::makeRows(bool wide) {
  auto* model = new ImportRowModel<GameImportRow>(
      [](const GameImportRow& row) { return core::ui::ListRow{.title = row.opponent}; });
  // An edit goes to the pipeline by row index and not into the model, which keeps the pipeline's
  // rows the one source for both the list and submit.
  auto* delegate = new GameImportDelegate(
      wide, [this](int index, GameImportRow row) { m_pipeline.replaceRow(index, std::move(row)); });
  return new ImportRowList(model, delegate);
}

void ImportGamesScreen::showRows() {
  // The cast is not checked at run time. It holds because makeRows creates exactly this model
  // type, so the two must change together.
  static_cast<ImportRowModel<GameImportRow>*>(rows()->listModel())->follow(m_pipeline);
}

void ImportGamesScreen::submit() {
  std::shared_ptr<ImportGamesNotifier> notifier = read(importGamesProvider.notifier());
  // The season comes before the team here, the reverse of the screen's constructor. Both are plain
  // strings, so the compiler would not notice a swap. The rows are passed as they stand, with no
  // filtering on this side.
  platform::async::spawn(notifier->importGames(m_pipeline.rows(), m_seasonId, m_teamId),
                         QStringLiteral("import games"));
}

}  // namespace qv::importing
