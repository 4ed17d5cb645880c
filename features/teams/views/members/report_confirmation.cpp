/*
 * Runs a report as one coroutine that asks, submits and then tells the user. The page may go away
 * during either await, so the anchor is tested after each before it is used again.
 */
#include "features/teams/views/members/report_confirmation.h"

#include <QWidget>

#include "core/errors/snackbar_service.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/flow_anchor.h"

namespace qv::teams {

namespace async = platform::async;

async::Task<bool> confirmReport(platform::state::FlowAnchor anchor, QString title, QString body,
                                std::function<async::Task<bool>()> submit) {
  // Read before the first await and kept by value, so the container is not needed again later.
  const core::SnackbarMessagingService snackbars = anchor.container().read(core::snackbarMessagingServiceProvider);
  core::ui::ConfirmSheetOptions options{.title = title,
                                        .body = body,
                                        .confirmLabel = QStringLiteral("Report"),
                                        .tier = core::ui::PavConfirmTier::destructive};
  async::Task<bool> asking = core::ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await std::move(asking);
  // If the page went away while the sheet was open, nothing is submitted, even after a yes.
  if (!confirmed || !anchor) co_return false;
  // The report is stored before the user is told it was sent.
  async::Task<bool> submitting = submit();
  const bool stored = co_await std::move(submitting);
  // With the page gone the message is skipped, but the caller still learns whether the report was
  // stored.
  if (!stored || !anchor) co_return stored;
  const core::SnackbarMessage sent{.text = QStringLiteral("Your report has been sent, and is under review."),
                                   .type = core::SnackBarType::success};
  snackbars.showSnackbarMessage(anchor.owner(), sent);
  co_return true;
}

}  // namespace qv::teams
