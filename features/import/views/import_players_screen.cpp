/*
 * Takes a team's roster file through to sent invites. render() watches the team, its waiting
 * invites and the running import, and turns the invites into the set of emails the rows are
 * checked against. m_pipeline is where the rows are kept: fixes made in the list go into it, its
 * onChanged asks for a refresh(), the list's model follows it, and submit() takes the rows from
 * it. The outcome of a submission comes back through importPlayersProvider, which render()
 * watches.
 */
#include "features/import/views/import_players_screen.h"

#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/import/flows/players_file.h"
#include "features/import/state/import_players_notifier.h"
#include "features/import/views/import_row_list.h"
#include "features/import/views/import_row_model.h"
#include "features/import/views/player_import_delegate.h"
#include "features/teams/state/invite_texts.h"
#include "features/teams/state/team_providers.h"

namespace qv::importing {

namespace {

// The subtitle here is the same text render() falls back to while the team has no value, so the
// two have to change together.
ImportScreenTexts playersTexts() {
  return {
      .barTitle = QStringLiteral("IMPORT PLAYERS"),
      .start = {.title = QStringLiteral("Import players"),
                .subtitle = QStringLiteral("Add a whole roster at once."),
                .required = {QStringLiteral("player_name"), QStringLiteral("email")},
                .optional = {QStringLiteral("jersey_number"), QStringLiteral("position")},
                .templateName = QString::fromLatin1(kPlayersTemplateName),
                .templateText = QString::fromLatin1(kPlayersTemplateText)},
      .noRowsText = QStringLiteral("That file had no player rows in it."),
      .note = QStringLiteral("Each ready row emails that player an invite code to join the team."),
      .rowOne = QStringLiteral("player"),
      .rowMany = QStringLiteral("players"),
      .submitVerb = QStringLiteral("Invite"),
      .submittingLabel = QStringLiteral("Importing…"),
      .limit = kPlayersImportLimit,
      .doneOne = QStringLiteral("invite"),
      .doneMany = QStringLiteral("invites"),
      .doneSuffix = QStringLiteral(" created"),
      .skippedSuffix = QStringLiteral(" not invited: already on the team or invited, or not usable."),
      .doneButton = QStringLiteral("Done"),
      .doneBody = QStringLiteral("Each player has been emailed their invite code. You can also copy the team invite "
                                 "code from the roster screen."),
      .noneDoneBody = QStringLiteral("No one was emailed: every player sent is already on the team or has an invite "
                                     "waiting.")};
}

}  // namespace

// The checks start with no invited emails; the first render() that has the invites replaces them.
// `back` goes to the base class twice: wrapped for a call that needs no test, and as it is, so
// that an empty one can still be told apart.
ImportPlayersScreen::ImportPlayersScreen(QString teamId, std::function<void()> back, QWidget* parent)
    : ImportScreen(
          playersTexts(),
          [back] {
            // Calling an empty std::function throws, and `back` is empty when there is no previous
            // page.
            if (back) back();
          },
          back, parent),
      m_teamId(std::move(teamId)),
      m_pipeline(&readPlayersFile, [] { return playerRowChecks({}); }) {
  m_pipeline.onChanged = [this] { refresh(); };
}

// The checks hold their own copy: files are parsed on a worker. Rows shown
// already are checked again when what they are checked against changed.
void ImportPlayersScreen::useChecks(PlayerChecks checks) {
  // Each render() comes through here, so the same emails have to stop at this point: otherwise
  // every render would check all the rows again.
  if (checks.invitedEmails == m_checks.invitedEmails) return;
  m_checks = std::move(checks);
  m_pipeline.setChecks([checks = m_checks] { return playerRowChecks(checks); });
  // Has to follow setChecks(), or the rows shown would be judged by the old emails once more.
  m_pipeline.recheck();
}

void ImportPlayersScreen::render() {
  const platform::state::AsyncValue<teams::Team> team = watch(teams::teamProvider(m_teamId));
  const platform::state::AsyncValue<std::vector<teams::TeamPendingInvite>> invites =
      watch(teams::teamPendingInvitesProvider(m_teamId));
  PlayerChecks checks;
  // Without a value the set stays empty, so no row is flagged because of an invite until the
  // invites are there.
  if (const std::vector<teams::TeamPendingInvite>* waiting = invites.value()) {
    // The clock is read, not watched: expiry is judged at the moment of this render, and time
    // passing does not cause a new one.
    const core::DateTime now = accounts::nowOn(*read(accounts::clockProvider));
    for (const teams::TeamPendingInvite& invite : *waiting) {
      if (invite.email && !invite.claimed && !teams::isInviteExpired(invite, now))
        checks.invitedEmails.insert(invite.email->trimmed().toLower());
    }
  }
  useChecks(std::move(checks));
  setStartSubtitle(team.value() ? QStringLiteral("Add ") + team.value()->name +
                                      QStringLiteral("'s roster at once instead of inviting each player.")
                                : QStringLiteral("Add a whole roster at once."));
  showSubmission(watch(importPlayersProvider),
                 [](const platform::state::AsyncError&) { return QString::fromLatin1(kImportPlayersFailedText); });
}

// The delegate reports a fix or a removal by row index to the pipeline and leaves the model alone;
// the model gets the result by following the pipeline in showRows().
ImportRowList* ImportPlayersScreen::makeRows(bool wide) {
  auto* model = new ImportRowModel<PlayerImportRow>(
      [](const PlayerImportRow& row) { return core::ui::ListRow{.title = row.playerName}; });
  auto* delegate = new PlayerImportDelegate(
      wide, [this](int index, PlayerImportRow row) { m_pipeline.replaceRow(index, std::move(row)); },
      [this](int index) { m_pipeline.removeRow(index); });
  return new ImportRowList(model, delegate);
}

void ImportPlayersScreen::showRows() {
  // The cast holds because makeRows() builds the list's model with exactly this type; a change of
  // the row type there has to be made here as well.
  static_cast<ImportRowModel<PlayerImportRow>*>(rows()->listModel())->follow(m_pipeline);
}

// Starts the import and returns without waiting for it. All the rows are handed over, also those
// that still need a fix.
void ImportPlayersScreen::submit() {
  std::shared_ptr<ImportPlayersNotifier> notifier = read(importPlayersProvider.notifier());
  platform::async::spawn(notifier->importPlayers(m_pipeline.rows(), m_teamId), QStringLiteral("import players"));
}

}  // namespace qv::importing
