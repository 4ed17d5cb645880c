/*
 * Carries out the two things a user can do with a code: put it on the clipboard, or hand a join
 * text to the device's share service. Copying finishes at once and confirms with a snackbar.
 * Sharing runs as a spawned task and confirms only when the service reports that it copied the
 * text.
 */
#include "features/teams/views/invites/invite_sharing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "core/errors/snackbar_service.h"
#include "features/teams/state/invite_links.h"
#include "features/teams/state/invite_share_provider.h"
#include "platform/state/consumer_widget.h"

namespace qv::teams {

namespace async = platform::async;

namespace {

// The QPointer turns null if the widget is destroyed while the share is pending, which the check
// after the await relies on.
async::Task<> share(QPointer<QWidget> context, platform::device::ShareService* service, QString text, QString subject) {
  // Starting from dismissed means a thrown error ends in the same silent return as a share the
  // user cancelled.
  platform::device::ShareResult result = platform::device::ShareResult::dismissed;
  try {
    result = co_await service->shareText(text, subject);
  } catch (...) {
    // Sharing has no failure text: a share that did not happen is not news.
  }
  // Where sharing is a copy, a tap would otherwise show nothing.
  if (result != platform::device::ShareResult::copied || !context) co_return;
  const core::SnackbarMessage copied{.text = QStringLiteral("Invite link copied"), .type = core::SnackBarType::success};
  core::showSnackbar(platform::state::containerOf(context), context, copied);
}

}  // namespace

void copyInviteCode(QWidget* context, const QString& code, const QString& copiedText) {
  // The copy comes before the context check, so a null widget loses only the confirmation.
  QGuiApplication::clipboard()->setText(code);
  if (!context) return;
  const core::SnackbarMessage copied{.text = copiedText, .type = core::SnackBarType::success};
  core::showSnackbar(platform::state::containerOf(context), context, copied);
}

void shareInviteCode(QWidget* context, const QString& code, const QString& teamName) {
  platform::device::ShareService* service = platform::state::containerOf(context).read(inviteShareServiceProvider);
  async::spawn(share(context, service, inviteShareText(code, teamName), inviteShareSubject(teamName)),
               QStringLiteral("share invite"));
}

}  // namespace qv::teams
