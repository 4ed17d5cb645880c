/*
 * Fills in the import screen for a league's teams: texts, league lookup, row list and submission.
 * render() watches the league's teams and the submission, and turns the team names into the index
 * that rows are checked against. The pipeline holds the picked file's rows; edits made in the list
 * go back into it, and its changes refresh the screen. submit() hands those rows to the notifier,
 * whose state comes back through the provider render() watches.
 */
#include "features/import/views/import_teams_screen.h"

#include "core/errors/error_messages.h"
#include "core/theme/theme_access.h"
#include "features/import/state/import_teams_notifier.h"
#include "features/import/views/import_done_view.h"
#include "features/import/views/import_row_list.h"
#include "features/import/views/import_row_model.h"
#include "features/import/views/team_import_delegate.h"
#include "features/leagues/state/league_providers.h"

namespace qv::importing {

namespace {

// Designated initializers must follow the order in which the struct declares its fields.
// skippedSuffix and noneDoneBody are left out, so they stay empty; skipped rows are reported
// through doneFigures instead.
ImportScreenTexts teamsTexts() {
  return {
      .barTitle = QStringLiteral("IMPORT TEAMS"),
      .start = {.title = QStringLiteral("Import teams"),
                .subtitle = QStringLiteral("Bring in a season's worth of teams and captains from a spreadsheet, "
                                           "instead of creating each one by hand."),
                .required = {QStringLiteral("team_name"), QStringLiteral("captain_email")},
                .optional = {QStringLiteral("captain_name"), QStringLiteral("division")},
                .templateName = QString::fromLatin1(kTeamsTemplateName),
                .templateText = QString::fromLatin1(kTeamsTemplateText)},
      .noRowsText = QStringLiteral("That file had no team rows in it."),
      .note = QStringLiteral("Each ready row creates a team and an invite for its captain to claim manager access."),
      .rowOne = QStringLiteral("team"),
      .rowMany = QStringLiteral("teams"),
      .submitVerb = QStringLiteral("Create"),
      .submittingLabel = QStringLiteral("Creating…"),
      .limit = kTeamsImportLimit,
      .doneOne = QStringLiteral("team"),
      .doneMany = QStringLiteral("teams"),
      .doneSuffix = QStringLiteral(" created"),
      .doneButton = QStringLiteral("Back to the league"),
      .doneBody = QStringLiteral("Each captain has been emailed their invite code. Open Pending invites if you "
                                 "need to resend or copy one.")};
}

// The shared error path's sentence: a callable's own message where it has one.
QString teamsFailureText(const platform::state::AsyncError& error) { return core::authErrorMessage(error.exception); }

}  // namespace

// The empty second argument is the close callback, so the bar gets no close button. The pipeline
// starts with checks against an empty league, which render() replaces with the real index.
ImportTeamsScreen::ImportTeamsScreen(QString orgId, std::function<void()> toLeague, QWidget* parent)
    : ImportScreen(teamsTexts(), {}, std::move(toLeague), parent),
      m_orgId(std::move(orgId)),
      m_pipeline(&readTeamsFile, [] { return teamRowChecks({}); }) {
  m_pipeline.onChanged = [this] { refresh(); };
}

void ImportTeamsScreen::render() {
  const platform::state::AsyncValue<std::vector<teams::Team>> teams = watch(leagues::orgTeamsProvider(m_orgId));
  std::vector<std::pair<QString, QString>> namesAndIds;
  if (const std::vector<teams::Team>* value = teams.value()) {
    // A team without an id still enters the index under an empty one, so its name counts as taken.
    for (const teams::Team& team : *value) namesAndIds.emplace_back(team.name, team.id.value_or(QString()));
  }
  // The checks hold their own copy of the index: files are parsed on a worker.
  m_league = leagueTeamIndex(namesAndIds);
  m_pipeline.setChecks([league = m_league] { return teamRowChecks(league); });
  // A value wins over an error, so the failed card shows only when there are no teams to check
  // against.
  setHeld(teams.value() ? Held::none : teams.hasError() ? Held::failed : Held::loading);
  showSubmission(watch(importTeamsProvider), &teamsFailureText);
}

ImportRowList* ImportTeamsScreen::makeRows(bool wide) {
  auto* model = new ImportRowModel<TeamImportRow>(
      [](const TeamImportRow& row) { return core::ui::ListRow{.title = row.teamName}; });
  // The delegate reports an edited row by its index, and the pipeline's row is replaced whole.
  auto* delegate = new TeamImportDelegate(
      wide, [this](int index, TeamImportRow row) { m_pipeline.replaceRow(index, std::move(row)); });
  return new ImportRowList(model, delegate);
}

void ImportTeamsScreen::showRows() {
  // The cast holds because makeRows builds the list over this very model type; change the two
  // together.
  static_cast<ImportRowModel<TeamImportRow>*>(rows()->listModel())->follow(m_pipeline);
}

void ImportTeamsScreen::submit() {
  // All rows go to the notifier, skipped and unfixed ones included, so the number on the button
  // comes from submitCount and not from this list. The call does not wait for the import to end.
  std::shared_ptr<ImportTeamsNotifier> notifier = read(importTeamsProvider.notifier());
  platform::async::spawn(notifier->importTeams(m_orgId, m_pipeline.rows()), QStringLiteral("import teams"));
}

// Ready rows and those created anyway: counted, not counted again.
int ImportTeamsScreen::submitCount() {
  // With one ready row, one created anyway and one needing a fix this gives 2, and the button
  // reads "Create 2 teams".
  return m_pipeline.countWithStatus(ImportRowStatus::ready) + m_pipeline.countWithStatus(ImportRowStatus::duplicate);
}

std::vector<ImportFigure> ImportTeamsScreen::doneFigures(const ImportSubmitted& submitted) const {
  // The invites figure shows even when the count is absent, as 0; the skipped figure is added only
  // above zero.
  std::vector<ImportFigure> figures{
      {.figure = QString::number(submitted.invited.value_or(0)), .label = QStringLiteral("captain invites created")}};
  if (submitted.skipped > 0) {
    figures.push_back({.figure = QString::number(submitted.skipped),
                       .label = QStringLiteral("rows skipped"),
                       .color = [](const core::AppTheme& theme) { return theme.scheme.error; }});
  }
  return figures;
}

}  // namespace qv::importing
