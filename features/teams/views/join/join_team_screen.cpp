/*
 * Runs the join page as a small state machine driven by m_code. Without a code, render() shows the
 * entry; with one, it watches the lookup for that code and picks a body for its outcome: a
 * confirmation, a league card, a problem or a spinner. Each body goes through showBody(), which
 * keeps the current one while its key is unchanged. lookUp() and tryAnotherCode() change m_code
 * first and then ask for a rebuild, so the body follows from the state.
 */
#include "features/teams/views/join/join_team_screen.h"

#include <QHBoxLayout>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/themed_text.h"
#include "features/teams/state/invite_info_provider.h"
#include "features/teams/views/join/invite_code_input.h"
#include "features/teams/views/join/join_confirm_view.h"
#include "features/teams/views/join/join_page_parts.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;

// A link such as "/join?code=" carries an empty code, which becomes no code at all, so that
// render() offers the entry instead of looking up nothing.
JoinTeamScreen::JoinTeamScreen(std::optional<QString> code, PendingInviteHooks hooks, QWidget* parent)
    : ConsumerWidget(parent),
      m_code(code && !code->isEmpty() ? code : std::nullopt),
      m_typed(code.value_or(QString())),
      m_hooks(std::move(hooks)),
      m_back(new ui::PavIconButton(QStringLiteral("arrow_back"), [this] { back(); },
                                   {.tier = ui::PavPillTier::outlined, .tooltip = QStringLiteral("Back")})),
      m_body(new QWidget) {
  setObjectName(QStringLiteral("join_team_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 0);
  column->setSpacing(8);
  auto* bar = new QHBoxLayout;
  bar->addWidget(m_back);
  bar->addStretch();
  column->addLayout(bar);
  auto* body = new QVBoxLayout(m_body);
  body->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_body, 1);
}

void JoinTeamScreen::render() {
  if (!m_code) {
    showBody(QStringLiteral("entry"), [this] { return entryView(); });
    return;
  }
  const auto info = watch(inviteInfoProvider(*m_code));
  const QString& code = *m_code;
  // The order of the tests matters: `found` stays in scope for the whole chain, and an invalid
  // league code must be caught before the plain invalid case, whose advice to ask a manager would
  // not fit. A value is preferred to an error, and the spinner is left for when there is neither.
  if (const InviteInfo* found = info.value(); found && !found->valid && found->leagueName) {
    showBody(QStringLiteral("league-invalid:") + code, [this] {
      return problem(QStringLiteral("That league invite is no longer valid."),
                     QStringLiteral("It may have expired, been used up, or been cancelled. Ask the league office for "
                                    "a new one."));
    });
  } else if (found && !found->valid) {
    showBody(QStringLiteral("invalid:") + code, [this] {
      return problem(QStringLiteral("That invite is no longer valid."),
                     QStringLiteral("Ask your manager for a new code."));
    });
  } else if (found && found->leagueName) {
    showBody(QStringLiteral("league:") + code,
             [this, code, league = *found->leagueName] { return leagueCodeView(code, league); });
  } else if (found) {
    // `found` points into `info`, a local of render(). That holds because showBody() calls the
    // lambda before returning or not at all, and the view gets its own copy of the invite.
    showBody(QStringLiteral("valid:") + code, [this, code, found] {
      m_confirm = new JoinConfirmView(code, *found, m_hooks);
      return joinPageColumn(m_confirm);
    });
  } else if (info.error()) {
    showBody(QStringLiteral("error:") + code, [this] {
      return problem(QStringLiteral("That code doesn't work."),
                     QStringLiteral("It may have expired, or been used as many times as it allows."));
    });
  } else {
    showBody(QStringLiteral("loading:") + code, [] { return new ui::PavSpinner; });
  }
}

// The key joins the state and the code, as in "invalid:XLDC2345", so the same outcome for another
// code still builds a new body. Without the early return, each render would replace the entry and
// lose the focus and caret while someone types.
void JoinTeamScreen::showBody(const QString& key, const std::function<QWidget*()>& make) {
  if (m_shownKey == key) return;
  m_shownKey = key;
  // The pointers are reset before make() runs, since make() sets those of the new body; resetting
  // them afterwards would wipe them.
  m_input = nullptr;
  m_enter = nullptr;
  m_confirm = nullptr;
  m_leagueCard = nullptr;
  m_leagueContinue = nullptr;
  m_problem = nullptr;
  m_tryAgain = nullptr;
  replaceJoinPageBody(m_body->layout(), make());
}

QWidget* JoinTeamScreen::entryView() {
  auto* entry = new QWidget;
  auto* column = new QVBoxLayout(entry);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(joinPageText(QStringLiteral("Enter your invite code"), true));
  column->addWidget(joinPageText(QStringLiteral("Eight characters, from your manager."), false));
  auto* input = new InviteCodeInput(
      kInviteCodeLength, [this](const QString& code) { lookUp(code); }, true);
  // The text is set before textChanged is connected, so filling the field does not write back to
  // m_typed.
  input->setText(m_typed);
  connect(input->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& typed) { m_typed = typed; });
  column->addWidget(input);
  auto* enter = new ui::PavButton(QStringLiteral("Join team"),
                                  [this] {
                                    // The eighth character starts a lookup through the input
                                    // itself; this button also sends a shorter code, and does
                                    // nothing when the field is empty.
                                    const QString typed = m_typed.trimmed();
                                    if (!typed.isEmpty()) lookUp(typed);
                                  },
                                  {.key = QStringLiteral("join_enter_code_submit_button"), .fullWidth = true});
  column->addWidget(enter);
  column->addStretch();
  m_input = input;
  m_enter = enter;
  return joinPageColumn(entry);
}

// A league's team code brings a team the user manages into the league: the
// league's join page lets them pick it.
QWidget* JoinTeamScreen::leagueCodeView(const QString& code, const QString& league) {
  // The code is captured by value, because the tap comes long after render() and its reference to
  // m_code are gone.
  auto* next = new ui::PavButton(QStringLiteral("Continue"), [this, code] { openLeagueJoin(code); },
                                 {.key = QStringLiteral("join_league_code_continue_button"), .fullWidth = true});
  auto* again = new ui::PavTextButton(QStringLiteral("Try a different code"), [this] { tryAnotherCode(); },
                                      {.key = QStringLiteral("join_try_again_button"), .fullWidth = true});
  auto* card = new ui::EmptyStateCard(
      QStringLiteral("Bring your team into ") + league,
      QStringLiteral("This is a league invite code. Pick a team you manage next, and it joins the league."),
      {.actions = {next, again}});
  m_leagueCard = card;
  m_leagueContinue = next;
  m_tryAgain = again;
  return joinPageColumn(card);
}

void JoinTeamScreen::openLeagueJoin(const QString& code) {
  platform::router::Router* router = pageRouter(this);
  if (!router) return;
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("code"), code);
  router->replace(QStringLiteral("/leagues/join?") + query.toString(QUrl::FullyEncoded));
}

// Shared by the invalid, expired-league and failed-lookup bodies; it records the card and its
// button for the accessors.
QWidget* JoinTeamScreen::problem(const QString& title, const QString& body) {
  auto* again = new ui::PavTextButton(QStringLiteral("Try a different code"), [this] { tryAnotherCode(); },
                                      {.key = QStringLiteral("join_try_again_button"), .fullWidth = true});
  auto* card = new ui::EmptyStateCard(title, body, {.actions = {again}});
  m_problem = card;
  m_tryAgain = again;
  return card;
}

void JoinTeamScreen::lookUp(const QString& code) {
  m_code = code;
  rebuildNow();
}

// m_typed is cleared before the rebuild because entryView() fills the new field from it; otherwise
// the rejected code would come back.
void JoinTeamScreen::tryAnotherCode() {
  m_typed.clear();
  m_code.reset();
  rebuildNow();
}

// The kept location is dropped first, whichever way the page is left. pop() returns to the page
// beneath; when it reports false, as for a join link opened with nothing under it, the teams page
// is opened instead.
void JoinTeamScreen::back() {
  if (m_hooks.clear) m_hooks.clear(container());
  platform::router::Router* router = pageRouter(this);
  if (!router || router->pop()) return;
  router->goNamed(QStringLiteral("teams"));
}

// The builder holds its own copy of the hooks and gives each screen it makes another, so it can be
// used for many visits.
platform::router::PageBuilder joinTeamPage(PendingInviteHooks hooks) {
  return [hooks](const platform::router::RouteState& state) {
    return platform::router::Page{
        .widget = std::make_unique<JoinTeamScreen>(state.queryParameter(QStringLiteral("code")), hooks)};
  };
}

}  // namespace qv::teams
