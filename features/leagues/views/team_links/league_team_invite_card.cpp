/*
 * Makes a card that creates an invite code for a league and then offers its link to share or copy.
 * The create button spawns createInvite() on the league's provider, and render() derives both the
 * button and the code area from the state that provider holds. Errors go another way, through the
 * subscription made in listen(). The share text and the copied link both use leagueTeamJoinLink(),
 * so they lead to the same address.
 */
#include "features/leagues/views/team_links/league_team_invite_card.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/errors/snackbar_service.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/state/team_links/league_team_controllers.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/state/invite_links.h"
#include "features/teams/state/invite_share_provider.h"
#include "platform/device/share_service.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace ui = core::ui;

constexpr double kCodeSize = 24;

// The arguments are taken by value because the coroutine goes on after share() has returned. The
// QPointer turns null if the card is destroyed during the wait; the service is a plain pointer and
// must outlive the share.
async::Task<> shareText(QPointer<QWidget> card, platform::device::ShareService* service, QString text,
                        QString subject) {
  // Starting as dismissed lets a thrown error end as quietly as a share the user called off.
  platform::device::ShareResult result = platform::device::ShareResult::dismissed;
  try {
    result = co_await service->shareText(text, subject);
  } catch (...) {
    // A share that did not happen is not news.
  }
  // On the desktop sharing is a copy, which would otherwise show nothing.
  if (result != platform::device::ShareResult::copied || !card) co_return;
  core::showSnackbar(platform::state::containerOf(card), card,
                     {QStringLiteral("League invite link copied."), core::SnackBarType::success});
}

}  // namespace

// The path and the parameter name "code" must match what the join page reads from its route, so
// change them together.
QString leagueTeamJoinLink(const QString& code) {
  return teams::shareLinkUri(QStringLiteral("/leagues/join"), {{QStringLiteral("code"), code}});
}

QString leagueTeamShareSubject(const QString& leagueName) {
  return QStringLiteral("Bring your team into ") + leagueName;
}

// The code appears twice, once on its own for typing and once inside the link.
QString leagueTeamShareText(const QString& leagueName, const QString& code) {
  return QStringLiteral("Bring your team into ") + leagueName +
         QStringLiteral(" on Quorvale. Open the link as the team manager, or enter code ") + code +
         QStringLiteral(" in the app: ") + leagueTeamJoinLink(code);
}

LeagueTeamInviteCard::LeagueTeamInviteCard(QString orgId, QString leagueName, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_leagueName(std::move(leagueName)) {
  setObjectName(QStringLiteral("league_team_invite_card"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  layout->addWidget(leagueText(QStringLiteral("Send this to the team's manager. Opening it lets them pick one of "
                                              "their teams and bring it into ") +
                                   m_leagueName +
                                   QStringLiteral(". One code works for up to 25 teams and lasts 14 days."),
                               {.size = 14, .color = mutedColor, .maxLines = 0}));
  // Built without an action; render() supplies it, along with the label and visibility.
  m_create = new ui::PavButton(QStringLiteral("Create invite code"), {},
                               {.key = QStringLiteral("league_team_invite_create_button"),
                                .icon = QStringLiteral("key"),
                                .height = 52,
                                .fullWidth = true});
  layout->addWidget(m_create);
  auto* codeArea = new QWidget;
  m_codeBox = new QVBoxLayout(codeArea);
  m_codeBox->setContentsMargins(0, 0, 0, 0);
  m_codeBox->setSpacing(10);
  layout->addWidget(codeArea);
}

// Runs on each render, so the guard keeps it to one subscription; a second would report the same
// error twice.
void LeagueTeamInviteCard::listen() {
  if (m_watch) return;
  // Listened for as long as the card lives, which keeps the code with it.
  m_watch = container().listen(leagueTeamInviteProvider(m_orgId), [this](const auto*, const auto& next) {
    core::showErrorToUser(next, this, container());
  });
}

void LeagueTeamInviteCard::render() {
  listen();
  const auto state = watch(leagueTeamInviteProvider(m_orgId));
  const bool running = state.isLoading();
  const std::optional<QString>* held = state.value();
  // There are two levels of absence: held is null when the state has no value, and *held is empty
  // when no code has been made. While a request runs the code counts as absent too, so an earlier
  // one is not offered in the meantime.
  const std::optional<QString> code = held && !running ? *held : std::nullopt;
  // The button and the code take turns: once a code is there, the button is hidden.
  m_create->setVisible(!code);
  m_create->setLabel(running ? QStringLiteral("Creating…") : QStringLiteral("Create invite code"));
  // While a request runs the action is empty, so another tap cannot start a second createInvite().
  m_create->setAction(running ? std::function<void()>() : std::function<void()>([this] {
    async::spawn(container().read(leagueTeamInviteProvider(m_orgId).notifier())->createInvite(),
                 QStringLiteral("create league team code"));
  }));
  showCode(code);
}

// An unchanged code returns early and keeps the widgets, so a selection in the code text is not
// lost to a rebuild. On the first render without a code, both sides are empty and the area simply
// stays empty.
void LeagueTeamInviteCard::showCode(const std::optional<QString>& code) {
  if (code == m_shownCode) return;
  m_shownCode = code;
  core::ui::clearLayout(m_codeBox);
  if (!code) return;
  m_codeBox->addWidget(new ui::PavSectionHeader(QStringLiteral("League invite code")));
  // The last argument follows the text size: 0.12 * 24 = 2.88.
  auto* text = new SelectableLeagueCode(*code, kCodeSize, 0.12 * kCodeSize);
  text->setObjectName(QStringLiteral("league_team_invite_code_text"));
  m_codeBox->addWidget(text);
  // The buttons outlive this call, so they capture a copy rather than the reference.
  const QString shown = *code;
  m_codeBox->addWidget(new ui::PavButton(QStringLiteral("Share invite link"), [this, shown] { share(shown); },
                                         {.key = QStringLiteral("league_team_invite_share_button"),
                                          .icon = QStringLiteral("share"),
                                          .height = 52,
                                          .fullWidth = true}));
  m_codeBox->addWidget(new ui::PavButton(QStringLiteral("Copy link"), [this, shown] { copyLink(shown); },
                                         {.key = QStringLiteral("league_team_invite_copy_button"),
                                          .icon = QStringLiteral("link"),
                                          .tier = ui::PavPillTier::outlined,
                                          .height = 46,
                                          .fullWidth = true}));
}

// Both texts are built here, before the coroutine starts, so it needs the card only to show the
// snackbar.
void LeagueTeamInviteCard::share(const QString& code) {
  platform::device::ShareService* service = container().read(teams::inviteShareServiceProvider);
  async::spawn(shareText(QPointer<QWidget>(this), service, leagueTeamShareText(m_leagueName, code),
                         leagueTeamShareSubject(m_leagueName)),
               QStringLiteral("share league team code"));
}

// Copying finishes at once, so the message can use the card directly, without the QPointer that
// shareText() needs.
void LeagueTeamInviteCard::copyLink(const QString& code) {
  QGuiApplication::clipboard()->setText(leagueTeamJoinLink(code));
  core::showSnackbar(container(), this, {QStringLiteral("League invite link copied."), core::SnackBarType::success});
}

}  // namespace qv::leagues
