/*
 * Shows one league game's final score in two number fields and lets an org admin save it. render()
 * empties the screen and passes through the league, its current season, then that season's games
 * and the teams, stopping at a status card or spinner until all have loaded, and ends in
 * showForm(). Typed text lives in m_homeText and m_awayText, outside the fields, so a rebuild
 * doesn't lose it. save() hands the scores to a controller, whose states return through
 * stateChanged() to drive the busy button and, on success, close the page.
 */
#include "features/leagues/views/results/league_game_result_screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/formatting/color_parse.h"
#include "core/theme/theme_scope.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/league_game_controllers.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/models/team.h"
#include "features/teams/views/fields/digits_only_formatter.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

// The pointer leads into the caller's list and is good only while that list lives. Null means the
// team isn't in it, and scoreColumn() then falls back on the stored name.
const teams::Team* teamWithId(const std::vector<teams::Team>& teams, const QString& id) {
  for (const teams::Team& team : teams) {
    if (team.id == id) return &team;
  }
  return nullptr;
}

// Turns field text into a score, or nothing if it isn't a whole number of zero or more: "12" gives
// 12 and "0" gives 0, while "" and "-1" give nothing.
std::optional<int> wholeScore(const QString& text) {
  bool ok = false;
  const int score = text.toInt(&ok);
  if (!ok || text.isEmpty() || score < 0) return std::nullopt;
  return score;
}

// A side of the game: the team's mark and name over its score field. A team
// no longer in the league shows the name stored on the game, uncoloured.
QWidget* scoreColumn(const teams::Team* team, const QString& storedName, ui::PavTextField* field) {
  const QString name = team ? team->name : storedName;
  ui::InitialsAvatarOptions avatar{.size = 56};
  if (team) {
    const QColor color = core::parseHexColor(team->jersey.accentHex);
    // A colour that doesn't parse leaves the avatar's default background in place.
    if (color.isValid()) avatar.background = color;
    avatar.photoUrl = team->photoUrl.value_or(QString());
  }
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(new ui::InitialsAvatar(name, avatar), 0, Qt::AlignHCenter);
  ui::ThemedText* label = leagueText(name, {.size = 15, .weight = 600});
  label->setObjectName(QStringLiteral("league_result_team_name"));
  layout->addWidget(label, 0, Qt::AlignHCenter);
  layout->addWidget(field);
  return column;
}

// Digits only and at most three of them, so a typed score runs from 0 to 999. A viewer who may not
// record gets the same field read-only, with the stored score still showing.
ui::PavTextField* scoreField(const QString& key, const QString& text, bool editable,
                             std::function<void(const QString&)> changed) {
  auto* field = new ui::PavTextField(QString(), {.key = key,
                                                 .text = text,
                                                 .hint = QStringLiteral("0"),
                                                 .scale = ui::PavFieldScale::display,
                                                 .keyboardType = ui::PavKeyboardType::number,
                                                 .onChanged = std::move(changed),
                                                 .extraFormatters = {std::make_shared<teams::DigitsOnlyFormatter>()},
                                                 .maxLength = 3});
  field->lineEdit()->setAlignment(Qt::AlignCenter);
  field->lineEdit()->setReadOnly(!editable);
  return field;
}

// The note is shown to admins and other viewers alike; just the wording changes.
QWidget* permissionNote(bool admin) {
  auto* note = new QWidget;
  note->setObjectName(QStringLiteral("league_result_permission_note"));
  auto* layout = new QHBoxLayout(note);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(new ui::ThemedIcon(QStringLiteral("info"), 16, mutedColor), 0, Qt::AlignTop);
  layout->addWidget(
      leagueText(
          admin ? QStringLiteral("Only an org admin can record a result - team managers see it, but can't edit it.")
                : QStringLiteral("Only an org admin can record a result. You're seeing this read-only."),
          {.size = 13, .color = mutedColor, .maxLines = 0}),
      1);
  return note;
}

}  // namespace

LeagueGameResultScreen::LeagueGameResultScreen(QString orgId, QString gameId, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_gameId(std::move(gameId)), m_layout(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("league_game_result_screen"));
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
}

// m_sheet is tested first because clear() nulls it together with both fields, so the text() calls
// are never reached without them. Both scores must be present: "3" against an empty field can't be
// saved, but "0" can, since the test is whether a score exists and not whether it is above zero.
bool LeagueGameResultScreen::canSave() const {
  return m_sheet && m_canRecord && !m_saving && wholeScore(m_home->text()) && wholeScore(m_away->text());
}

void LeagueGameResultScreen::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  // A screen can be shown more than once; this keeps it to one listener, so a state change isn't
  // handled twice.
  if (m_controller.active()) return;
  // Listened while the screen is shown, which also keeps the controller.
  m_controller =
      container().listen(recordGameResultProvider, [this](const auto*, const auto& next) { stateChanged(next); });
}

// The pointers are nulled along with the widgets because a save's state can still arrive while a
// spinner or status card is up, and refreshButton() and canSave() tell that by m_sheet. The typed
// text is deliberately untouched.
void LeagueGameResultScreen::clear() {
  core::ui::clearLayout(m_layout);
  m_sheet = nullptr;
  m_home = nullptr;
  m_away = nullptr;
}

void LeagueGameResultScreen::showStatus(const QString& title, const QString& body) {
  m_layout->addWidget(leagueAppBar(new QWidget, {}, [this] { popLeaguePage(this); }));
  auto* card = new ui::EmptyStateCard(title, body);
  auto* padded = new QWidget;
  auto* column = new QVBoxLayout(padded);
  column->setContentsMargins(20, 16, 20, 16);
  column->addWidget(card);
  column->addStretch(1);
  m_layout->addWidget(padded, 1);
}

void LeagueGameResultScreen::showSpinner() {
  m_layout->addWidget(leagueAppBar(new QWidget, {}, [this] { popLeaguePage(this); }));
  m_layout->addWidget(new ui::PavSpinner, 1, Qt::AlignCenter);
}

// Each check relies on the ones before it: the games can't be asked for until the season's id is
// known. Whatever is returned early has already been put on the cleared screen.
void LeagueGameResultScreen::render() {
  clear();
  const QString failedTitle = QStringLiteral("This game didn't load.");
  const QString failedBody = QStringLiteral("Check your connection and try again.");
  const QString goneTitle = QStringLiteral("This game isn't on the schedule.");
  const QString goneBody = QStringLiteral("It may have been removed, or belong to a past season.");

  const auto league = watch(organizationProvider(m_orgId));
  const auto season = watch(currentOrgSeasonProvider(m_orgId));
  // Both errors are tested before either missing value, so a failed season is reported even while
  // the league is still loading.
  if (league.hasError() || season.hasError()) return showStatus(failedTitle, failedBody);
  if (!league.value() || !season.value()) return showSpinner();
  if (league.value()->status == OrgStatus::archived) {
    return showStatus(
        QStringLiteral("This league is archived."),
        QStringLiteral("Results are read-only once a league is archived, so this score can't be changed."));
  }
  // The outer value says the season has loaded, which was checked above; the inner one says
  // whether the league has a current season at all. Without one, or without its id, there are no
  // games to look in.
  if (!*season.value() || !(*season.value())->id) return showStatus(goneTitle, goneBody);
  // Only the current season's games are searched, so a game from a past season ends at the "isn't
  // on the schedule" card.
  const auto games = watch(orgGamesProvider(m_orgId, *(*season.value())->id));
  const auto teams = watch(orgTeamsProvider(m_orgId));
  if (games.hasError() || teams.hasError()) return showStatus(failedTitle, failedBody);
  if (!games.value() || !teams.value()) return showSpinner();
  const LeagueGame* game = nullptr;
  for (const LeagueGame& candidate : *games.value()) {
    if (candidate.id == m_gameId) {
      game = &candidate;
      break;
    }
  }
  if (!game) return showStatus(goneTitle, goneBody);

  // Recording is refused until an admin record is in hand: signed out, still loading, failed or
  // not an admin all leave the fields read-only. The record is watched, so the form is rebuilt as
  // editable once it arrives.
  m_canRecord = false;
  if (const std::optional<QString> uid = watch(accounts::currentUidProvider)) {
    const auto record = watch(myOrgAdminProvider(m_orgId, *uid));
    m_canRecord = record.value() && record.value()->has_value();
  }
  showForm(*game, *teams.value());
}

void LeagueGameResultScreen::showForm(const LeagueGame& game, const std::vector<teams::Team>& teams) {
  const auto stored = [](const std::optional<int>& score) { return score ? QString::number(*score) : QString(); };
  // The stored score fills in just the first time. After that the text is kept even when empty: if
  // a stored 3 is deleted, the next rebuild shows an empty field and not 3 again.
  if (!m_homeText) m_homeText = stored(game.homeScore);
  if (!m_awayText) m_awayText = stored(game.awayScore);
  m_home =
      scoreField(QStringLiteral("league_result_home_score"), *m_homeText, m_canRecord, [this](const QString& text) {
        // Keeps the text for the next rebuild, then rechecks the button, which depends on both
        // fields.
        m_homeText = text;
        refreshButton();
      });
  m_away =
      scoreField(QStringLiteral("league_result_away_score"), *m_awayText, m_canRecord, [this](const QString& text) {
        m_awayText = text;
        refreshButton();
      });
  auto* scores = new QWidget;
  auto* row = new QHBoxLayout(scores);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  row->addWidget(scoreColumn(teamWithId(teams, game.homeTeamId), game.homeTeamName, m_home), 1);
  // The dash sits level with the scores, above the fields' underline.
  auto* dash = new QWidget;
  auto* dashLayout = new QVBoxLayout(dash);
  dashLayout->setContentsMargins(0, 0, 0, 14);
  dashLayout->addWidget(leagueText(QStringLiteral("–"), {.size = 28, .weight = 600, .color = mutedColor}));
  row->addWidget(dash, 0, Qt::AlignHCenter | Qt::AlignBottom);
  row->addWidget(scoreColumn(teamWithId(teams, game.awayTeamId), game.awayTeamName, m_away), 1);

  // Copied because the submit handler outlives this call, while game refers into a list that may
  // be replaced.
  const std::optional<QString> gameId = game.id;
  m_sheet = new ui::PavFormSheet({.eyebrowTitle = QStringLiteral("RESULT"),
                                  .fields = {scores, permissionNote(m_canRecord)},
                                  .submitLabel = QStringLiteral("Save result"),
                                  .busyLabel = QStringLiteral("Saving"),
                                  .onSubmit =
                                      [this, gameId] {
                                        // Must be set before save(), which reads the id from this
                                        // member.
                                        m_savingGameId = gameId;
                                        save();
                                      },
                                  .heading = QStringLiteral("Final score"),
                                  .onClose = [this] { popLeaguePage(this); },
                                  .submitKey = QStringLiteral("league_result_save_button")},
                                 this);
  m_layout->addWidget(m_sheet, 1);
  // The sheet polishes its fields before they are under the screen's theme:
  // the score fields take their colours again where they now are.
  for (QWidget* field : {static_cast<QWidget*>(m_home), static_cast<QWidget*>(m_away)}) {
    // sendEvent() delivers before it returns, so the event can live on the stack; a posted one
    // could not.
    QEvent themed(static_cast<QEvent::Type>(core::ThemeScope::themeChangeEventType()));
    QCoreApplication::sendEvent(field, &themed);
  }
  // A new sheet knows nothing of a save under way, so a rebuild in the middle of one has to set
  // the busy state again.
  refreshButton();
}

// Does nothing while a spinner or status card is up; showForm() calls it again once there is a
// sheet.
void LeagueGameResultScreen::refreshButton() {
  if (!m_sheet) return;
  m_sheet->setBusy(m_saving);
  m_sheet->setSubmitEnabled(canSave());
}

void LeagueGameResultScreen::save() {
  // A game without an id saves nothing.
  if (!canSave() || !m_savingGameId) return;
  auto controller = container().read(recordGameResultProvider.notifier());
  platform::async::spawn(
      controller->recordResult(m_orgId, *m_savingGameId, *wholeScore(m_home->text()), *wholeScore(m_away->text())),
      QStringLiteral("record game result"));
}

// Runs on each state of the save. A failure is shown to the user and ends the busy state, leaving
// the form and its typed scores in place for another try.
void LeagueGameResultScreen::stateChanged(const platform::state::AsyncValue<bool>& state) {
  core::showErrorToUser(state, this, container());
  m_saving = state.isLoading();
  refreshButton();
  // Only a finished state holding true closes the page. Loading is ruled out first, so a value
  // carried over from an earlier save couldn't close it while a new one runs.
  if (state.isLoading() || !state.value() || !*state.value()) return;
  popLeaguePage(this);
}

}  // namespace qv::leagues
