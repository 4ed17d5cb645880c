#include "features/teams/views/members/report_confirmation.h"

#include <QPointer>
#include <QWidget>

#include "core/errors/snackbar_service.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/account_providers.h"
#include "platform/state/consumer_widget.h"

namespace qv::teams {

namespace async = platform::async;

async::Task<bool> confirmReport(QWidget* context, QString title, QString body) {
  QPointer<QWidget> view(context);
  platform::async::Clock* clock = platform::state::containerOf(context).read(accounts::clockProvider);
  const core::SnackbarMessagingService snackbars =
      platform::state::containerOf(context).read(core::snackbarMessagingServiceProvider);
  core::ui::ConfirmSheetOptions options{.title = title,
                                        .body = body,
                                        .confirmLabel = QStringLiteral("Report"),
                                        .tier = core::ui::PavConfirmTier::destructive};
  async::Task<bool> asking = core::ui::showConfirmSheet(context, std::move(options));
  const bool confirmed = co_await std::move(asking);
  if (!confirmed || !view) co_return confirmed;
  const std::chrono::milliseconds pause(kReportAcknowledgeDelayMs);
  async::Task<> waiting = async::delay(pause, *clock);
  co_await std::move(waiting);
  if (!view) co_return true;
  const core::SnackbarMessage sent{.text = QStringLiteral("Your report has been sent, and is under review."),
                                   .type = core::SnackBarType::success};
  snackbars.showSnackbarMessage(view, sent);
  co_return true;
}

}  // namespace qv::teams
