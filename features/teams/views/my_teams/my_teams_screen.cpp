#include "features/teams/views/my_teams/my_teams_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/navigation/league_setup_prompt.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/league_avatar.h"
#include "features/teams/state/my_teams/my_teams_providers.h"
#include "features/teams/views/common/no_team_actions.h"
#include "features/teams/views/common/team_summary_card.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

ui::ThemedText* heading(const QString& text) {
  return new ui::ThemedText(text, [](const core::AppTheme& theme) { return theme.text.headlineMedium; });
}

QString leagueTeamsBody(const leagues::Organization& league) {
  const qsizetype count = league.teamIds.size();
  return QStringLiteral("You run ") + league.name + QStringLiteral(" - its ") + QString::number(count) +
         (count == 1 ? QStringLiteral(" team lives") : QStringLiteral(" teams live")) +
         QStringLiteral(" there, not here. This screen is for a team you'd personally play or coach on.");
}

// The league's avatar and "Open" with its name, as one tappable row.
QWidget* openLeagueButton(const leagues::Organization& league, std::function<void()> onTap) {
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(8);
  row->addWidget(new leagues::LeagueAvatar(league.name, league.colorHex, league.logoUrl, 22));
  row->addWidget(new ui::ThemedText(QStringLiteral("Open ") + league.name, [](const core::AppTheme& theme) {
    return theme.text.labelLarge.withColor(theme.scheme.onSurface);
  }));
  auto* button = new ui::PavHoverRow(content, std::move(onTap));
  button->setObjectName(QStringLiteral("my_teams_open_league"));
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

}  // namespace

MyTeamsScreen::MyTeamsScreen(QWidget* parent)
    : ConsumerWidget(parent),
      m_bar(new QHBoxLayout),
      m_title(new ui::ThemedText(QString(),
                                 [](const core::AppTheme& theme) {
                                   return core::eyebrowTextStyle(theme.pav, 12, {.color = theme.pav.muted});
                                 })),
      m_settingsButton(
          new ui::PavTextButton(QStringLiteral("App settings"), [this] { push(QStringLiteral("settings")); },
                                {.key = QStringLiteral("my_teams_app_settings"), .icon = QStringLiteral("settings")})),
      m_summaries(new ui::AsyncValueView<std::vector<TeamSummary>>(
          platform::state::AsyncValue<std::vector<TeamSummary>>::loading(),
          [this](const std::vector<TeamSummary>& summaries) { return content(summaries); },
          {.errorTitle = QStringLiteral("Your teams didn't load.")})) {
  setObjectName(QStringLiteral("my_teams_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_bar->setContentsMargins(20, 10, 12, 10);
  m_bar->setSpacing(8);
  m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_bar->addWidget(m_title, 1);
  m_bar->addWidget(m_settingsButton);
  column->addLayout(m_bar);
  column->addWidget(m_summaries, 1);
}

void MyTeamsScreen::render() {
  const auto summaries = watch(myTeamSummariesProvider);
  const std::optional<QString> name = watch(accounts::currentDisplayNameProvider);
  // A league list that has not loaded or failed counts as no leagues.
  const auto mine = watch(leagues::myOrganizationsProvider);
  m_leagues = mine.value() ? *mine.value() : std::vector<leagues::Organization>{};
  showAppBar(name, m_leagues);
  // The content is rebuilt only when what it shows changed.
  const leagues::Organization* league = userLeague();
  const QString key = QStringLiteral("%1|%2|%3|%4")
                          .arg(m_wide)
                          .arg(league ? league->id.value_or(QString()) : QString())
                          .arg(league ? league->name : QString())
                          .arg(league ? league->teamIds.size() : -1);
  const std::vector<TeamSummary>* data = summaries.value();
  if (data && m_shown == *data && key == m_shownKey) return;
  m_shown = data ? std::optional(*data) : std::nullopt;
  m_shownKey = key;
  m_summaries->setValue(summaries);
}

void MyTeamsScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  const bool wide = event->size().width() >= kWideWidth;
  if (wide == m_wide) return;
  m_wide = wide;
  rebuildNow();
}

const leagues::Organization* MyTeamsScreen::userLeague() const {
  return m_leagues.empty() ? nullptr : &m_leagues.front();
}

void MyTeamsScreen::showAppBar(const std::optional<QString>& displayName,
                               const std::vector<leagues::Organization>& list) {
  const QString title = displayName && !displayName->isEmpty() ? *displayName : QStringLiteral("My account");
  m_title->setText(title.toUpper());
  // The league picker for more than one league is not part of the app yet,
  // so the button shows for a single league only.
  const std::optional<QString> shown =
      list.size() == 1 ? std::optional(list.front().id.value_or(QString()) + list.front().name) : std::nullopt;
  if (shown == m_shownLeagueId) return;
  m_shownLeagueId = shown;
  delete m_leagueButton;
  m_leagueButton = nullptr;
  if (!shown) return;
  const QString orgId = list.front().id.value_or(QString());
  m_leagueButton = openLeagueButton(list.front(), [this, orgId] { go(QStringLiteral("league"), {{"orgId", orgId}}); });
  m_bar->insertWidget(1, m_leagueButton);
}

QWidget* MyTeamsScreen::content(const std::vector<TeamSummary>& summaries) {
  if (!summaries.empty()) return teamList(summaries);
  if (const leagues::Organization* league = userLeague()) return leagueEmptyState(*league);
  return emptyState();
}

QWidget* MyTeamsScreen::teamList(const std::vector<TeamSummary>& summaries) {
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("my_teams_list"));
  if (m_wide) list->setMaximumWidth(kListMaxWidth);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(20, 16, 20, 32);
  column->setSpacing(0);
  column->addWidget(heading(QStringLiteral("My teams")));
  if (m_wide) {
    const QString subtitle =
        summaries.size() == 1 ? QStringLiteral("One team, one login.")
                              : QString::number(summaries.size()) +
                                    QStringLiteral(" teams, one login. Managers see collection and RSVP totals here.");
    auto* line = new ui::ThemedText(
        subtitle, [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); });
    line->setObjectName(QStringLiteral("my_teams_subtitle"));
    column->addSpacing(6);
    column->addWidget(line);
  }
  column->addSpacing(18);
  for (const TeamSummary& summary : summaries) {
    const QString teamId = summary.team.id.value_or(QString());
    column->addWidget(new TeamSummaryCard(summary, m_wide, [this, teamId] {
      go(QStringLiteral("roster"), {{"teamId", teamId}});
    }));
  }
  column->addWidget(new ui::PavHairline);
  column->addSpacing(20);
  column->addWidget(new NoTeamActions(
      m_wide, [this] { push(QStringLiteral("create-team")); }, [this] { push(QStringLiteral("join")); }));
  if (!userLeague()) {
    column->addSpacing(20);
    column->addWidget(new ui::LeagueSetupPrompt([this] { push(QStringLiteral("create-organization")); }));
  }
  column->addStretch();

  auto* centred = new QWidget;
  auto* row = new QHBoxLayout(centred);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(list, 0, Qt::AlignTop | (m_wide ? Qt::AlignHCenter : Qt::Alignment()));
  return ui::makeVerticalScrollArea(centred);
}

QWidget* MyTeamsScreen::leagueEmptyState(const leagues::Organization& league) {
  const QString orgId = league.id.value_or(QString());
  auto* open = new ui::PavButton(QStringLiteral("Open ") + league.name,
                                 [this, orgId] {
                                   go(QStringLiteral("league"), {{"orgId", orgId}});
                                 },
                                 {.key = QStringLiteral("my_teams_empty_open_league"),
                                  .icon = QStringLiteral("workspaces"),
                                  .tier = ui::PavPillTier::inverse});
  auto* join = new ui::PavButton(
      QStringLiteral("Join a team with a code"), [this] { push(QStringLiteral("join")); },
      {.key = QStringLiteral("my_teams_empty_join"), .icon = QStringLiteral("key"), .tier = ui::PavPillTier::outlined});
  auto* card =
      new ui::EmptyStateCard(QStringLiteral("No personal teams yet."), leagueTeamsBody(league),
                             {.leading = new leagues::LeagueAvatar(league.name, league.colorHex, league.logoUrl, 48),
                              .actions = {open, join}});
  card->setObjectName(QStringLiteral("my_teams_league_empty"));
  return card;
}

QWidget* MyTeamsScreen::emptyState() {
  auto* create = new ui::PavButton(QStringLiteral("Create a team"), [this] { push(QStringLiteral("create-team")); },
                                   {.key = QStringLiteral("my_teams_empty_create"),
                                    .icon = QStringLiteral("add"),
                                    .tier = ui::PavPillTier::inverse});
  auto* join = new ui::PavButton(
      QStringLiteral("Join with a code"), [this] { push(QStringLiteral("join")); },
      {.key = QStringLiteral("my_teams_empty_join"), .icon = QStringLiteral("key"), .tier = ui::PavPillTier::outlined});
  auto* hint = new ui::LeagueSetupPrompt([this] { push(QStringLiteral("create-organization")); });
  auto* card = new ui::EmptyStateCard(QStringLiteral("No teams yet."),
                                      QStringLiteral("Create one, or join with a code from your manager."),
                                      {.actions = {create, join, hint}});
  card->setObjectName(QStringLiteral("my_teams_empty"));
  return card;
}

void MyTeamsScreen::go(const QString& name, const QMap<QString, QString>& parameters) {
  if (platform::router::Router* router = pageRouter(this)) router->goNamed(name, parameters);
}

void MyTeamsScreen::push(const QString& name) {
  if (platform::router::Router* router = pageRouter(this)) router->pushNamed(name);
}

platform::router::PageBuilder myTeamsPage() {
  return [](const platform::router::RouteState&) {
    return platform::router::Page{.widget = std::make_unique<MyTeamsScreen>()};
  };
}

}  // namespace qv::teams
