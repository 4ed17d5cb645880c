/*
 * Shows the team that a looked-up invite code belongs to, and takes the visitor either into it or
 * towards signing in. render() watches the sign-in state and the join provider. It calls build()
 * when the signed-in flag or the account email changes, while a change in the join alone touches
 * just the button. A tap runs join(), whose outcome comes back through the listener set up in
 * showEvent(), and joined() then reports it or navigates. Signed out, both buttons go through
 * leaveToSignIn() instead.
 */
#include "features/teams/views/join/join_confirm_view.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/formatting/color_parse.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/teams/state/invite_links.h"
#include "features/teams/state/join_team_controller.h"
#include "features/teams/views/common/team_identity_views.h"
#include "features/teams/views/routing/page_router.h"
#include "platform/auth/auth_user.h"
#include "platform/router/router.h"
#include "platform/state/flow_anchor.h"

namespace qv::teams {

namespace ui = core::ui;
namespace async = platform::async;

namespace {

ui::ThemedText* line(const QString& text, bool title) {
  return new ui::ThemedText(text,
                            [title](const core::AppTheme& theme) {
                              return title ? theme.text.headlineSmall
                                           : theme.text.bodyMedium.withColor(theme.pav.muted);
                            },
                            {.maxLines = 0});
}

}  // namespace

JoinConfirmView::JoinConfirmView(QString code, InviteInfo invite, PendingInviteHooks hooks, QWidget* parent)
    : ConsumerWidget(parent), m_code(std::move(code)), m_invite(std::move(invite)), m_hooks(std::move(hooks)) {
  setObjectName(QStringLiteral("join_confirm_view"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
}

// A widget can be shown many times, so the active() check keeps the first subscription instead of
// listening again at each show.
void JoinConfirmView::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  if (m_reaction.active()) return;
  m_reaction = container().listen(joinTeamProvider, [this](const auto*, const auto& next) { joined(next); });
}

void JoinConfirmView::render() {
  const std::optional<QString> uid = watch(accounts::currentUidProvider);
  const auto auth = watch(accounts::authStateStreamProvider);
  const auto* user = auth.value();
  // Two levels are tested: the stream may have no value yet, and the value it has may hold no
  // user.
  const std::optional<QString> email = user && *user ? (*user)->email : std::nullopt;
  m_joining = watch(joinTeamProvider).isLoading();
  const std::pair<bool, std::optional<QString>> key{uid.has_value(), email};
  if (m_builtFor != key) build(key.first, key.second);
  // Signed out, m_main is "Create an account", which must keep its own label and action.
  if (!uid) return;
  m_main->setLabel(m_joining ? QStringLiteral("Joining…") : QStringLiteral("Join team"));
  // An empty function leaves the button without an action while the join runs; the next render
  // after it ends, well or badly, puts join() back.
  m_main->setAction(m_joining ? std::function<void()>() : [this] { join(); });
}

void JoinConfirmView::build(bool signedIn, const std::optional<QString>& accountEmail) {
  m_builtFor = {signedIn, accountEmail};
  QLayout* column = layout();
  core::ui::clearLayout(column);
  // Clearing the layout discards the old buttons, so the pointers the accessors hand out are reset
  // before new ones are made; m_logIn stays null when signed in.
  m_main = m_logIn = nullptr;
  m_lines = {QStringLiteral("You're invited"),
             signedIn ? QStringLiteral("Joining adds the schedule, chat, and dues to your account.")
                      : QStringLiteral("Create an account or log in, and this code will still be waiting.")};
  // An invite without an address gets no third line. Both values go into one arg() call, so a "%2"
  // inside the first would not be taken for a placeholder.
  if (m_invite.invitedEmail) {
    m_lines << (signedIn ? QStringLiteral("This invite is for %1. You're signed in as %2.")
                               .arg(*m_invite.invitedEmail, accountEmail.value_or(QStringLiteral("another account")))
                         : QStringLiteral("This invite is for %1 - use that email to sign up or log in.")
                               .arg(*m_invite.invitedEmail));
  }
  for (qsizetype i = 0; i < m_lines.size(); ++i) column->addWidget(line(m_lines[i], i == 0));
  auto* banner = new QWidget;
  auto* bannerColumn = new QVBoxLayout(banner);
  bannerColumn->setContentsMargins(0, 28, 0, 28);
  bannerColumn->addWidget(new NameAvatarRow(
      m_invite.teamName, m_invite.accentHex ? std::optional(core::parseHexColor(*m_invite.accentHex)) : std::nullopt));
  column->addWidget(banner);
  if (signedIn) {
    m_main = new ui::PavButton(QStringLiteral("Join team"), [this] { join(); },
                               {.key = QStringLiteral("join_team_confirm_button"), .fullWidth = true});
    column->addWidget(m_main);
    // layout() returns a plain QLayout, which has no addStretch(); the cast holds because the
    // constructor installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(column)->addStretch();
    return;
  }
  m_main = new ui::PavButton(QStringLiteral("Create an account"), [this] { leaveToSignIn(QStringLiteral("register")); },
                             {.key = QStringLiteral("join_register_button"), .fullWidth = true});
  m_logIn = new ui::PavButton(
      QStringLiteral("Log in"), [this] { leaveToSignIn(QStringLiteral("login")); },
      {.key = QStringLiteral("join_login_button"), .tier = ui::PavPillTier::outlined, .height = 50, .fullWidth = true});
  column->addWidget(m_main);
  column->addWidget(m_logIn);
  static_cast<QVBoxLayout*>(column)->addStretch();
}

// Starts the redeeming and returns at once. The clear callback holds its own copy of the hook and
// an anchor rather than `this`, and does nothing once the anchor tests false.
void JoinConfirmView::join() {
  if (m_joining) return;
  // The join ends on this page (it navigates from here), which still shows
  // when the controller clears the kept location; the view itself may have
  // been rebuilt by then.
  std::function<void()> clear = [hook = m_hooks.clear, anchor = platform::state::FlowAnchor(this)] {
    if (hook && anchor) hook(anchor.container());
  };
  auto controller = container().read(joinTeamProvider.notifier());
  async::spawn(controller->redeemInviteCode(m_code, std::move(clear)), QStringLiteral("join team"));
}

// The location is kept through the hook and also passed as the route's `redirect`. It is saved
// before navigating, and still saved when no router is found.
void JoinConfirmView::leaveToSignIn(const QString& route) {
  const QString location = joinLocationFor(m_code);
  if (m_hooks.save) m_hooks.save(container(), location);
  if (platform::router::Router* router = pageRouter(this))
    router->goNamed(route, {}, {{QStringLiteral("redirect"), location}});
}

// Runs for each state the join provider reports. Errors are shown first; then a loading state, one
// without a value and one whose result is empty all stop here, so navigation needs a finished join
// with a team id.
void JoinConfirmView::joined(const platform::state::AsyncValue<std::optional<JoinResult>>& state) {
  core::showErrorToUser(state, this, container());
  const std::optional<JoinResult>* result = state.value();
  if (state.isLoading() || !result || !*result) return;
  platform::router::Router* router = pageRouter(this);
  if (!router) return;
  const QMap<QString, QString> team{{QStringLiteral("teamId"), (*result)->teamId}};
  router->goNamed((*result)->alreadyMember ? QStringLiteral("teamHq") : QStringLiteral("team-onboarding"), team);
}

}  // namespace qv::teams
