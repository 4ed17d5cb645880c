/*
 * Collects a name, a sport and an optional first season, and has the controller create the team.
 * submit only starts the asynchronous work; its outcome arrives in stateChanged, which shows
 * errors, updates the button and, once there is a team id, goes on to the jersey designer. The
 * button depends on the loading flag, the name and the sport, so refreshButton has to run after a
 * change to any of them. The listener is added when the screen is first shown.
 */
#include "features/teams/views/create/create_team_screen.h"

#include <QEvent>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/teams/state/create_team_controller.h"
#include "features/teams/views/common/sport_picker.h"
#include "features/teams/views/jersey/jersey_designer_args.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"
#include "platform/state/consumer_widget.h"

namespace qv::teams {

namespace ui = core::ui;

CreateTeamScreen::CreateTeamScreen(QWidget* parent)
    : QWidget(parent),
      m_name(
          new ui::PavTextField(QStringLiteral("Team name"), {.key = QStringLiteral("create_team_name_field"),
                                                             .hint = QStringLiteral("Riverside FC"),
                                                             .scale = ui::PavFieldScale::display,
                                                             .onChanged = [this](const QString&) { refreshButton(); },
                                                             .autofocus = true,
                                                             .capitalization = ui::PavCapitalization::words,
                                                             .maxLength = 50})),
      m_sports(new SportPicker(
          std::nullopt, [this](TeamSport sport) { chooseSport(sport); }, allSports())),
      m_season(new ui::PavTextField(QStringLiteral("First season"),
                                    {.key = QStringLiteral("create_team_season_field"),
                                     .hint = QStringLiteral("Fall 2026"),
                                     .note = QStringLiteral("Optional - you can start one later."),
                                     .capitalization = ui::PavCapitalization::words,
                                     .maxLength = 50})) {
  setObjectName(QStringLiteral("create_team_screen"));
  m_sports->setObjectName(QStringLiteral("create_team_sport_picker"));
  // The name field's change handler reaches m_sheet through refreshButton, and the sheet takes the
  // three fields, so it is made after them and before anything can change the name.
  m_sheet = new ui::PavFormSheet({.eyebrowTitle = QStringLiteral("Step 1 of 2"),
                                  .fields = {m_name, m_sports, m_season},
                                  .submitLabel = QStringLiteral("Continue"),
                                  .onSubmit = [this] { submit(); },
                                  .heading = QStringLiteral("Name the team"),
                                  .onClose = [this] { close(); },
                                  .submitKey = QStringLiteral("create_team_submit_button")},
                                 this);
  m_sheet->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_sheet);
  refreshButton();
}

// A name of blanks counts as empty. The test of m_sport is what allows submit to dereference it.
bool CreateTeamScreen::canContinue() const { return !m_loading && !m_name->text().trimmed().isEmpty() && m_sport; }

void CreateTeamScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Showing the screen again after it was hidden must not add a second listener.
  if (m_controller.active()) return;
  // Listened while the screen is shown, which also keeps the controller.
  platform::state::Container& container = platform::state::containerOf(this);
  m_controller = container.listen(createTeamProvider, [this](const auto*, const auto& next) { stateChanged(next); });
}

bool CreateTeamScreen::eventFilter(QObject* watched, QEvent* event) {
  // Crossing the wide breakpoint rebuilds the sheet's button.
  if (watched == m_sheet && event->type() == QEvent::Resize) {
    // The filter sees the resize before the sheet does, so the refresh is queued to run after the
    // sheet has handled it. With this as the context object, the call is dropped if the screen is
    // destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { refreshButton(); }, Qt::QueuedConnection);
  }
  // The event is only observed, so it still goes on to the sheet.
  return QWidget::eventFilter(watched, event);
}

// The picker does not select a tapped sport by itself, so the choice is stored here and handed
// back to it.
void CreateTeamScreen::chooseSport(TeamSport sport) {
  m_sport = sport;
  m_sports->setValue(sport);
  refreshButton();
}

void CreateTeamScreen::refreshButton() {
  m_sheet->setBusy(m_loading);
  m_sheet->setSubmitEnabled(canContinue());
}

void CreateTeamScreen::submit() {
  // Also stops a second submit while the first is still loading.
  if (!canContinue()) return;
  const QString name = m_name->text().trimmed();
  const QString seasonText = m_season->text().trimmed();
  // A season of only blanks is passed as none, not as a season with an empty name.
  const std::optional<QString> season = seasonText.isEmpty() ? std::nullopt : std::optional(seasonText);
  auto controller = platform::state::containerOf(this).read(createTeamProvider.notifier());
  // Started and not waited for; the result is picked up by the listener.
  platform::async::spawn(controller->createTeamWithWait(name, season, *m_sport), QStringLiteral("create team"));
}

void CreateTeamScreen::stateChanged(const platform::state::AsyncValue<std::optional<QString>>& state) {
  core::showErrorToUser(state, this, platform::state::containerOf(this));
  // Set before refreshButton, which reads it. When a failure ends the loading, the button is
  // enabled again and the user can retry with the same input.
  m_loading = state.isLoading();
  refreshButton();
  const std::optional<QString>* created = state.value();
  // Three cases stop here: no value, a value without a team id, and a state that is still loading.
  // Only a finished creation moves on.
  if (!created || !*created || state.isLoading()) return;
  platform::router::Router* router = pageRouter(this);
  if (!router) return;
  // submit lets nothing through without a sport, so m_sport is set when its team comes back. The
  // designer gets the sport along with the route and no jersey to start from.
  const JerseyDesignerArgs args{.sport = *m_sport, .jersey = std::nullopt, .setUp = true};
  router->goNamed(QStringLiteral("jersey-designer"), {{QStringLiteral("teamId"), **created}}, {}, args);
}

void CreateTeamScreen::close() {
  platform::router::Router* router = pageRouter(this);
  // Going back is tried first; the team list is opened only when pop reports that it did not go
  // back.
  if (!router || router->pop()) return;
  router->goNamed(QStringLiteral("teams"));
}

// Each build makes a new screen, so the form starts empty, and the page takes ownership of it.
platform::router::PageBuilder createTeamPage() {
  return [](const platform::router::RouteState&) {
    return platform::router::Page{.widget = std::make_unique<CreateTeamScreen>()};
  };
}

}  // namespace qv::teams
