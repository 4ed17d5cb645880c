#include "features/teams/views/members/report_confirmation.h"

#include <QWidget>

#include "core/errors/snackbar_service.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/flow_anchor.h"

namespace qv::teams {

namespace async = platform::async;

async::Task<bool> confirmReport(platform::state::FlowAnchor anchor, QString title, QString body) {
  platform::async::Clock* clock = anchor.container().read(accounts::clockProvider);
  const core::SnackbarMessagingService snackbars = anchor.container().read(core::snackbarMessagingServiceProvider);
  core::ui::ConfirmSheetOptions options{.title = title,
                                        .body = body,
                                        .confirmLabel = QStringLiteral("Report"),
                                        .tier = core::ui::PavConfirmTier::destructive};
  async::Task<bool> asking = core::ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !anchor) co_return confirmed;
  const std::chrono::milliseconds pause(kReportAcknowledgeDelayMs);
  async::Task<> waiting = async::delay(pause, *clock);
  co_await std::move(waiting);
  if (!anchor) co_return true;
  const core::SnackbarMessage sent{.text = QStringLiteral("Your report has been sent, and is under review."),
                                   .type = core::SnackBarType::success};
  snackbars.showSnackbarMessage(anchor.owner(), sent);
  co_return true;
}

}  // namespace qv::teams
