/*
 * Shares and turns off a league's public link. Sharing first makes sure of a share id, asking the
 * controller to enable the link if there is none, then copies the address and says so. Turning off
 * asks before it calls the controller, and reports only a success.
 */
#include "features/leagues/views/settings/league_public_link.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/errors/snackbar_service.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/leagues/state/org_settings_actions.h"
#include "features/teams/state/invite_links.h"

namespace qv::leagues {

namespace async = platform::async;
namespace ui = core::ui;
using platform::state::FlowAnchor;

// For the share id "abc" the path is "/l/abc", which shareLinkUri makes into the full address.
QString publicLeagueLink(const QString& shareId) { return teams::shareLinkUri(QStringLiteral("/l/") + shareId); }

async::Task<> sharePublicLink(FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions,
                              std::optional<QString> shareId) {
  if (!shareId) {
    async::Task<std::optional<QString>> enabling = actions->enablePublicLink();
    shareId = co_await enabling;
    if (!shareId) co_return;
  }
  copyPublicLink(anchor, *shareId);
}

void copyPublicLink(const FlowAnchor& anchor, const QString& shareId) {
  // Comes before the anchor test, so a link that was just turned on still reaches the clipboard
  // when the view has closed meanwhile.
  QGuiApplication::clipboard()->setText(publicLeagueLink(shareId));
  if (!anchor) return;
  core::showSnackbar(
      anchor.container(), anchor.owner(),
      {QStringLiteral("Public link copied - no sign-in needed to open it."), core::SnackBarType::success});
}

async::Task<> turnOffPublicLink(FlowAnchor anchor, std::shared_ptr<OrgSettingsActions> actions) {
  async::Task<bool> asking = ui::showConfirmSheet(
      anchor.owner(), {.title = QStringLiteral("Turn off the public link?"),
                       .body = QStringLiteral("Anyone who has the current link loses access to the schedule and "
                                              "standings. You can share a new link later."),
                       .confirmLabel = QStringLiteral("Turn off"),
                       .tier = ui::PavConfirmTier::neutral});
  const bool confirmed = co_await asking;
  if (!confirmed || !anchor) co_return;
  async::Task<bool> disabling = actions->disablePublicLink();
  // co_await binds tighter than &&, so the anchor is tested after the link has been turned off,
  // not before.
  if (co_await disabling && anchor) {
    core::showSnackbar(anchor.container(), anchor.owner(),
                       {QStringLiteral("Public link turned off."), core::SnackBarType::success});
  }
}

}  // namespace qv::leagues
