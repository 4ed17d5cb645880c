/*
 * Leads from an introduction to a form, kept as pages 0 and 1 of one stacked layout. Edits in the
 * form update the chosen values and the submit button, while submitting or starting a demo hands
 * the work to a controller. The outcome comes back through listeners set up when the screen is
 * first shown: they reset the busy flags, report errors and open the new league once there is an
 * id. Leaving goes through the router, back a page where possible.
 */
#include "features/leagues/views/create/create_league_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/records/enum_names.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/state/create_league_controllers.h"
#include "features/leagues/state/demo_league_controllers.h"
#include "features/leagues/views/create/demo_sport_picker_sheet.h"
#include "features/leagues/views/league_identity_picker.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/views/common/sport_picker.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/consumer_widget.h"

namespace qv::leagues {

namespace ui = core::ui;

namespace {

constexpr int kIntroMaxWidth = 620;

struct IntroFeature {
  const char* icon;
  const char* title;
  const char* line;
};

// These strings are read with fromLatin1, so a character outside Latin-1 would come out garbled.
constexpr IntroFeature kIntroFeatures[] = {
    {"campaign", "Announce to every team at once", "One push, every roster. Available today."},
    {"link", "Link teams you or others run", "Two-party consent - nothing joins without the team's say."},
    {"leaderboard", "League-wide standings & divisions",
     "Seasons, results, standings and playoff brackets. Available today."},
};

QWidget* featureRow(const IntroFeature& feature, bool accent) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 14, 0, 14);
  layout->setSpacing(14);
  const ui::ThemeColor color = accent ? ui::ThemeColor(accentColor) : ui::ThemeColor(mutedColor);
  layout->addWidget(new ui::ThemedIcon(QString::fromLatin1(feature.icon), 22, color), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(leagueText(QString::fromLatin1(feature.title), {.size = 16, .weight = 600}));
  texts->addWidget(leagueText(QString::fromLatin1(feature.line), {.size = 13, .color = mutedColor, .maxLines = 2}));
  layout->addLayout(texts, 1);
  return row;
}

}  // namespace

// The fields are created in the initializer list because the sheet in the body takes them as its
// content. Name, sport and colour reach this object through their callbacks.
CreateLeagueScreen::CreateLeagueScreen(QWidget* parent)
    : QWidget(parent),
      m_steps(new QStackedLayout),
      m_name(
          new ui::PavTextField(QStringLiteral("League name"), {.key = QStringLiteral("create_league_name_field"),
                                                               .hint = QStringLiteral("Lakeshore Rec Hockey League"),
                                                               .scale = ui::PavFieldScale::display,
                                                               .onChanged = [this](const QString&) { nameChanged(); },
                                                               .autofocus = true,
                                                               .capitalization = ui::PavCapitalization::words,
                                                               .maxLength = 50})),
      m_sports(new teams::SportPicker(
          std::nullopt, [this](teams::TeamSport sport) { chooseSport(sport); }, teams::allSports())),
      m_identity(new LeagueIdentityPicker({.name = QString(),
                                           .colorHex = QString::fromLatin1(kDefaultLeagueColorHex),
                                           .onColor = [this](const QString& color) { chooseColor(color); }})),
      m_colorHex(QString::fromLatin1(kDefaultLeagueColorHex)) {
  setObjectName(QStringLiteral("create_league_screen"));
  m_sports->setObjectName(QStringLiteral("create_league_sport_picker"));
  // Closing the form goes back to the introduction and does not leave the screen; what was entered
  // stays in the fields, as the sheet is only hidden.
  m_sheet = new ui::PavFormSheet({.eyebrowTitle = QStringLiteral("Leagues"),
                                  .fields = {m_name, m_sports, m_identity},
                                  .submitLabel = QStringLiteral("Create league"),
                                  .busyLabel = QStringLiteral("Creating"),
                                  .onSubmit = [this] { submit(); },
                                  .heading = QStringLiteral("Name the league"),
                                  .onClose = [this] { setStep(0); },
                                  .submitKey = QStringLiteral("create_league_submit_button")});
  m_sheet->installEventFilter(this);
  // The order matters: setStep and rebuildIntro count on the introduction being page 0 and the
  // form page 1.
  m_steps->addWidget(buildIntro());
  m_steps->addWidget(m_sheet);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(m_steps);
  refreshButton();
}

QWidget* CreateLeagueScreen::buildIntro() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("league_intro_view"));
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(20, 12, 20, 24);
  auto* bar = new QHBoxLayout;
  bar->addWidget(new ui::PavIconButton(QStringLiteral("close"), [this] { leave(); },
                                       {.tier = ui::PavPillTier::tinted, .tooltip = QStringLiteral("Close")}));
  bar->addStretch(1);
  outer->addLayout(bar);

  auto* content = new QWidget;
  content->setMaximumWidth(kIntroMaxWidth);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 16, 0, 0);
  column->setSpacing(10);
  const bool wide = core::isWideLayout(this);
  // Remembers which width class this page was built for, so that resizeEvent can tell when it no
  // longer fits.
  m_introWide = wide;
  column->addWidget(leagueText(QStringLiteral("LEAGUES"), {.size = 12, .color = accentColor, .mono = true}));
  column->addWidget(leagueText(QStringLiteral("Run a whole league from one place."),
                               {.size = wide ? 40.0 : 30.0, .weight = 700, .maxLines = 3}));
  column->addWidget(leagueText(QStringLiteral("Link every team you run, broadcast once instead of team by team, and "
                                              "see standings across the whole league."),
                               {.size = 15, .color = mutedColor, .maxLines = 4}));
  column->addSpacing(12);
  for (const IntroFeature& feature : kIntroFeatures) {
    column->addWidget(new ui::PavHairline);
    // Only the first row is accented. It is found by comparing addresses, which works because the
    // loop takes each feature by reference; a copy would never match.
    column->addWidget(featureRow(feature, &feature == &kIntroFeatures[0]));
  }
  column->addWidget(new ui::PavHairline);
  column->addSpacing(16);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  // Both buttons start without an action. refreshIntroButtons, called below, gives them one that
  // suits m_settingUpDemo, so a page rebuilt during a demo's setup doesn't offer them again.
  m_continue =
      new ui::PavButton(QStringLiteral("Continue"), {}, {.key = QStringLiteral("create_league_continue_button")});
  m_tryDemo = new ui::PavButton(QStringLiteral("Try a demo"), {},
                                {.key = QStringLiteral("create_league_try_demo_button"),
                                 .icon = QStringLiteral("science"),
                                 .tier = ui::PavPillTier::outlined});
  // On a narrow screen the two buttons share the row equally; on a wide one they keep their own
  // width and the stretch after them takes the rest.
  buttons->addWidget(m_continue, wide ? 0 : 1);
  buttons->addWidget(m_tryDemo, wide ? 0 : 1);
  if (wide) buttons->addStretch(1);
  column->addLayout(buttons);
  column->addStretch(1);
  outer->addWidget(content, 1, Qt::AlignHCenter);
  refreshIntroButtons();
  return page;
}

// While a demo is being set up both ways on do nothing.
void CreateLeagueScreen::refreshIntroButtons() {
  m_tryDemo->setLabel(m_settingUpDemo ? QStringLiteral("Setting up…") : QStringLiteral("Try a demo"));
  if (m_settingUpDemo) {
    m_continue->setAction({});
    m_tryDemo->setAction({});
  } else {
    m_continue->setAction([this] { setStep(1); });
    m_tryDemo->setAction([this] { tryDemo(); });
  }
}

// The introduction holds nothing the user typed, so crossing the wide
// breakpoint builds it again for the new width.
void CreateLeagueScreen::rebuildIntro() {
  QWidget* old = m_steps->widget(0);
  // Inserting at 0 moves the old page to 1 and the form to 2; removing the old page brings the
  // form back to 1. buildIntro also points m_continue and m_tryDemo at the new buttons, so nothing
  // refers to the old ones afterwards.
  m_steps->insertWidget(0, buildIntro());
  m_steps->removeWidget(old);
  // Removing a page from the layout doesn't delete it, so that is done here, deferred to the event
  // loop in case one of its widgets is still handling an event.
  old->deleteLater();
  // Adding and removing pages can change the current one, so the step the user was on is selected
  // again.
  m_steps->setCurrentIndex(m_step == 0 ? 0 : 1);
}

void CreateLeagueScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_introWide != core::isWideLayout(this)) rebuildIntro();
}

// Any step other than 0 means the form, and going there puts the cursor in the name field.
void CreateLeagueScreen::setStep(int step) {
  m_step = step;
  m_steps->setCurrentIndex(step == 0 ? 0 : 1);
  if (step != 0) m_name->setFocus();
}

// Needs a name with something besides spaces, a chosen sport and no creation under way. The colour
// isn't tested because it starts with a default.
bool CreateLeagueScreen::canCreate() const { return !m_creating && !m_name->text().trimmed().isEmpty() && m_sport; }

void CreateLeagueScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times; this keeps the second and later times from listening again.
  if (m_controller.active()) return;
  // Listened while the screen is shown, which also keeps the controllers.
  platform::state::Container& container = platform::state::containerOf(this);
  m_controller =
      container.listen(createOrganizationProvider, [this](const auto*, const auto& next) { stateChanged(next); });
  m_demoController =
      container.listen(createDemoLeagueProvider, [this](const auto*, const auto& next) { demoStateChanged(next); });
}

bool CreateLeagueScreen::eventFilter(QObject* watched, QEvent* event) {
  // Crossing the wide breakpoint rebuilds the sheet's button.
  if (watched == m_sheet && event->type() == QEvent::Resize) {
    // The filter sees the event before the sheet does. Queuing the refresh lets the sheet finish
    // its resize first, so the state goes to the button it has then. With `this` as context, the
    // call is dropped if the screen is destroyed before it runs.
    QMetaObject::invokeMethod(
        this, [this] { refreshButton(); }, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void CreateLeagueScreen::nameChanged() {
  // The picker gets the name trimmed, the same form in which submit sends it.
  m_identity->setName(m_name->text().trimmed());
  refreshButton();
}

void CreateLeagueScreen::chooseSport(teams::TeamSport sport) {
  m_sport = sport;
  m_sports->setValue(sport);
  refreshButton();
}

void CreateLeagueScreen::chooseColor(const QString& colorHex) {
  m_colorHex = colorHex;
  m_identity->setColorHex(colorHex);
}

// Brings the sheet in line with the current state. It has to run after each change to the name,
// the sport or m_creating, because the sheet doesn't look at them itself.
void CreateLeagueScreen::refreshButton() {
  m_sheet->setBusy(m_creating);
  m_sheet->setSubmitEnabled(canCreate());
}

void CreateLeagueScreen::submit() {
  // Tested here as well as on the button, since *m_sport below must not be read while no sport is
  // chosen.
  if (!canCreate()) return;
  // Busy at once, so a second click before the state arrives starts nothing.
  m_creating = true;
  refreshButton();
  auto controller = platform::state::containerOf(this).read(createOrganizationProvider.notifier());
  platform::async::spawn(controller->create(m_name->text().trimmed(), core::enumName(*m_sport), m_colorHex),
                         QStringLiteral("create league"));
}

void CreateLeagueScreen::stateChanged(const platform::state::AsyncValue<std::optional<QString>>& state) {
  core::showErrorToUser(state, this, platform::state::containerOf(this));
  // A failure is not loading, so it clears the flag and the user can submit again with the same
  // entries.
  m_creating = state.isLoading();
  refreshButton();
  const std::optional<QString>* created = state.value();
  // There are two ways to have no id: no value at all, or a value that is empty. A loading state
  // is passed over even if it carries an id, so only a finished creation opens a league.
  if (!created || !*created || state.isLoading()) return;
  openLeague(**created);
}

void CreateLeagueScreen::tryDemo() {
  if (m_settingUpDemo) return;
  // The page outlives any render; the sport is used only while it is shown.
  const QPointer<CreateLeagueScreen> screen(this);
  // The pointer is passed to the lambda as a parameter and not captured. A coroutine keeps its
  // parameters in its own frame, but captures live in the lambda object, which is gone once this
  // statement ends, while the picker may still be open.
  platform::async::spawn(
      [](QPointer<CreateLeagueScreen> screen) -> platform::async::Task<> {
        platform::async::Task<std::optional<teams::TeamSport>> picking = pickDemoSport(screen);
        const std::optional<teams::TeamSport> sport = co_await picking;
        // The order of the tests matters: the sport may not have been picked, and the screen may
        // have been destroyed during the wait, so the pointer is checked before isVisible is
        // called.
        if (sport && screen && screen->isVisible()) screen->startDemo(*sport);
      }(screen),
      QStringLiteral("pick demo sport"));
}

void CreateLeagueScreen::startDemo(teams::TeamSport sport) {
  // m_settingUpDemo is still false while the picker is open, so tryDemo's own test can't rule out
  // a second pick; this one lets only the first through.
  if (m_settingUpDemo) return;
  m_settingUpDemo = true;
  // The buttons are switched off before the work starts, without waiting for the controller's
  // first state.
  refreshIntroButtons();
  auto controller = platform::state::containerOf(this).read(createDemoLeagueProvider.notifier());
  platform::async::spawn(controller->create(core::enumName(sport)), QStringLiteral("start demo league"));
}

void CreateLeagueScreen::demoStateChanged(const platform::state::AsyncValue<std::optional<QString>>& state) {
  core::showErrorToUser(state, this, platform::state::containerOf(this));
  // Both ways on come back when setup ends, whether it succeeded or failed.
  m_settingUpDemo = state.isLoading();
  refreshIntroButtons();
  const std::optional<QString>* created = state.value();
  if (!created || !*created || state.isLoading()) return;
  openLeague(**created);
}

void CreateLeagueScreen::openLeague(const QString& orgId) {
  // Without a router around the screen nothing happens.
  if (platform::router::Router* router = platform::router::routerOf(this)) {
    router->goNamed(QStringLiteral("league"), {{QStringLiteral("orgId"), orgId}});
  }
}

void CreateLeagueScreen::leave() {
  platform::router::Router* router = platform::router::routerOf(this);
  if (!router) return;
  // With no page underneath to return to, the teams page is opened instead.
  if (router->canPop()) {
    router->pop();
  } else {
    router->goNamed(QStringLiteral("teams"));
  }
}

platform::router::PageBuilder createLeaguePage() {
  return [](const platform::router::RouteState&) {
    // Each call of the builder makes a new screen and hands its ownership over with the page.
    return platform::router::Page{.widget = std::make_unique<CreateLeagueScreen>()};
  };
}

}  // namespace qv::leagues
