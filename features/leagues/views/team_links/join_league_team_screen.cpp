/*
 * Shows the page where a league team code is entered, looked up and answered. m_code steers it:
 * without one render() shows the entry form, with one it watches the lookup and picks a spinner,
 * an error card, an invalid card or the team choice. Handlers change m_code and call rebuildNow(),
 * so the new state is shown through render(). showBody() swaps the body when its key changes and
 * otherwise leaves the current one alone.
 */
#include "features/leagues/views/team_links/join_league_team_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/state/team_links/league_team_providers.h"
#include "features/leagues/views/team_links/bring_team_into_league_view.h"
#include "features/teams/views/join/invite_code_input.h"
#include "features/teams/views/join/join_page_parts.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::leagues {

namespace ui = core::ui;

// A missing code and a blank one both end as nullopt, which render() answers with the entry form.
// " ab12 " becomes "AB12", so spellings that differ in case or outer spaces lead to the same
// lookup.
std::optional<QString> leagueJoinCode(const std::optional<QString>& typed) {
  if (!typed) return std::nullopt;
  const QString code = typed->trimmed().toUpper();
  return code.isEmpty() ? std::nullopt : std::optional(code);
}

// m_typed keeps the text as it came, while m_code holds the normalized form or nothing. m_body has
// no parent until the column takes it in below.
JoinLeagueTeamScreen::JoinLeagueTeamScreen(std::optional<QString> code, teams::PendingInviteHooks hooks,
                                           QWidget* parent)
    : ConsumerWidget(parent),
      m_code(leagueJoinCode(code)),
      m_typed(code.value_or(QString())),
      m_hooks(std::move(hooks)),
      m_body(new QWidget) {
  setObjectName(QStringLiteral("join_league_team_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 0);
  column->setSpacing(8);
  auto* bar = new QHBoxLayout;
  bar->addWidget(new ui::PavIconButton(QStringLiteral("arrow_back"), [this] { back(); },
                                       {.tier = ui::PavPillTier::outlined, .tooltip = QStringLiteral("Back")}));
  bar->addStretch();
  column->addLayout(bar);
  auto* body = new QVBoxLayout(m_body);
  body->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_body, 1);
}

void JoinLeagueTeamScreen::render() {
  if (!m_code) {
    showBody(QStringLiteral("entry"), [this] { return entryView(); });
    return;
  }
  const QString code = *m_code;
  const auto info = watch(leagueTeamInviteInfoProvider(code));
  // The value is tested before the error, so a state that carries both still shows the answer it
  // has.
  if (const LeagueTeamInviteInfo* found = info.value(); found && !found->valid) {
    showBody(QStringLiteral("invalid:") + code, [this] { return invalidView(); });
  } else if (found) {
    const QString leagueName = found->orgName;
    // The key holds the code but not the league name: a refreshed answer for the same code keeps
    // the existing view, and with it the team already chosen there.
    showBody(QStringLiteral("valid:") + code, [this, code, leagueName] {
      return teams::joinPageColumn(new BringTeamIntoLeagueView(code, leagueName, m_hooks));
    });
  } else if (info.error()) {
    showBody(QStringLiteral("error:") + code, [] {
      return new ui::EmptyStateCard(QStringLiteral("That code doesn't work."),
                                    QStringLiteral("Check it with the league office - it may have been mistyped."));
    });
  } else {
    showBody(QStringLiteral("loading:") + code, [] { return new ui::PavSpinner; });
  }
}

// make() runs after the key test, so no widget is built in vain. Going from "loading:AB12" to
// "valid:AB12" replaces the body; a second render with "valid:AB12" changes nothing.
void JoinLeagueTeamScreen::showBody(const QString& key, const std::function<QWidget*()>& make) {
  if (m_shownKey == key) return;
  m_shownKey = key;
  teams::replaceJoinPageBody(m_body->layout(), make());
}

QWidget* JoinLeagueTeamScreen::entryView() {
  auto* entry = new QWidget;
  entry->setObjectName(QStringLiteral("league_code_entry_view"));
  auto* column = new QVBoxLayout(entry);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(teams::joinPageText(QStringLiteral("Enter your league code"), true));
  column->addWidget(teams::joinPageText(
      QStringLiteral("Eight characters, from the league office. It brings a team you manage into their league."),
      false));
  auto* input = new teams::InviteCodeInput(
      teams::kInviteCodeLength, [this](const QString& code) { lookUp(code); }, true);
  // Filled before textChanged is connected, so restoring the text does not run the handler.
  input->setText(m_typed);
  connect(input->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& typed) { m_typed = typed; });
  column->addWidget(input);
  column->addWidget(
      new ui::PavButton(QStringLiteral("Continue"),
                        [this] {
                          // Blank text would only reset m_code to nothing, so the tap is ignored.
                          if (!m_typed.trimmed().isEmpty()) lookUp(m_typed);
                        },
                        {.key = QStringLiteral("league_code_continue"), .height = 52, .fullWidth = true}));
  column->addStretch();
  return teams::joinPageColumn(entry);
}

QWidget* JoinLeagueTeamScreen::invalidView() {
  auto* again =
      new ui::PavTextButton(QStringLiteral("Try a different code"), [this] { tryAnotherCode(); },
                            {.key = QStringLiteral("league_code_try_again"), .height = 52, .fullWidth = true});
  return new ui::EmptyStateCard(
      QStringLiteral("That league invite is no longer valid."),
      QStringLiteral("It may have expired, been used up, or been cancelled. Ask the league office for a new one."),
      {.actions = {again}});
}

void JoinLeagueTeamScreen::lookUp(const QString& typed) {
  m_code = leagueJoinCode(typed);
  rebuildNow();
}

// Both fields are emptied: m_code so that render() returns to the entry form, m_typed so that the
// form does not come back with the refused code.
void JoinLeagueTeamScreen::tryAnotherCode() {
  m_typed.clear();
  m_code.reset();
  rebuildNow();
}

void JoinLeagueTeamScreen::back() {
  // The hook is optional. It runs before any navigation, and also when no router is found.
  if (m_hooks.clear) m_hooks.clear(container());
  platform::router::Router* router = platform::router::routerOf(this);
  if (!router) return;
  if (router->canPop()) {
    router->pop();
    return;
  }
  router->goNamed(QStringLiteral("teams"));
}

platform::router::PageBuilder joinLeagueTeamPage(teams::PendingInviteHooks hooks) {
  // The builder keeps its own copy of the hooks, so it can make the page more than once.
  return [hooks](const platform::router::RouteState& state) {
    return platform::router::Page{
        .widget = std::make_unique<JoinLeagueTeamScreen>(state.queryParameter(QStringLiteral("code")), hooks)};
  };
}

}  // namespace qv::leagues
