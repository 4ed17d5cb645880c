/*
 * Asks for confirmation, then signs out in a spawned coroutine that runs apart from the button. A
 * press reads the current sign-in methods, picks the sheet's text from them and hands the text and
 * an anchor to that coroutine. Rendering watches the sign-out state, from which the label and the
 * press action follow, and a listener made on the first render passes state changes to the error
 * path.
 */
#include "features/accounts/views/sign_out_button.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/sign_out_controller.h"
#include "platform/state/flow_anchor.h"

namespace qv::accounts {
namespace {

using platform::async::Task;

// Holds the page, not the button: a render may rebuild the button while the
// sheet is open, and the sign-out outlives the page (the splash leaves as
// soon as the user is signed out).
Task<> confirmThenSignOut(platform::state::FlowAnchor anchor, QString text) {
  // Fetched before the first wait and held by shared_ptr, so the controller is at hand once the
  // sheet closes.
  std::shared_ptr<SignOutController> controller = anchor.container().read(signOutProvider.notifier());
  anchor.keepListened(signOutProvider);
  core::ui::ConfirmSheetOptions options;
  // The tier's own name ("NEUTRAL") says nothing to the person asked.
  options.eyebrow = QStringLiteral("ACCOUNT");
  options.title = QStringLiteral("Sign out?");
  options.body = std::move(text);
  options.confirmLabel = QStringLiteral("Sign out");
  Task<bool> asking = core::ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await asking;
  // The anchor is tested after the wait because it may have lapsed while the sheet was open. A
  // refusal and a lapsed anchor both end here without signing out.
  if (!confirmed || !anchor) co_return;
  Task<> signingOut = controller->signOut();
  co_await signingOut;
}

}  // namespace

// A password anywhere in the list decides the text, even beside other methods; an empty list gets
// the second text.
QString signOutConfirmationText(const QList<SignInMethod>& methods) {
  if (methods.contains(SignInMethod::password))
    return QStringLiteral("You'll need your email and password to get back in. Nothing on your teams changes.");
  return QStringLiteral("You'll sign back in the same way you signed in. Nothing on your teams changes.");
}

SignOutButton::SignOutButton(QWidget* parent)
    : ConsumerWidget(parent),
      m_button(new core::ui::PavButton(QStringLiteral("Sign out"), {},
                                       {.key = QStringLiteral("sign_out_button"),
                                        .icon = QStringLiteral("logout"),
                                        .tier = core::ui::PavPillTier::outlined,
                                        .height = 42,
                                        .fullWidth = true},
                                       this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_button);
}

void SignOutButton::render() {
  // Rendering happens again and again, so the guard keeps the one subscription instead of making a
  // new one each time.
  if (!m_errors) {
    m_errors = container().listen(
        signOutProvider, [this](const auto*, const auto& next) { core::showErrorToUser(next, this, container()); });
  }
  // The value is not used here; confirmAndSignOut() reads the same provider when the button is
  // pressed.
  watch(currentSignInMethodsProvider);
  const bool signingOut = watch(signOutProvider).isLoading();
  m_button->setLabel(signingOut ? QStringLiteral("Signing out…") : QStringLiteral("Sign out"));
  if (signingOut) {
    // With an empty action a second press cannot start another sign-out while one is running.
    m_button->setAction({});
  } else {
    m_button->setAction([this] { confirmAndSignOut(); });
  }
}

void SignOutButton::confirmAndSignOut() {
  // The text is settled at the press; a change of methods while the sheet is open does not alter
  // it.
  const QString text = signOutConfirmationText(read(currentSignInMethodsProvider));
  platform::async::spawn(confirmThenSignOut(platform::state::FlowAnchor(this), text), QStringLiteral("sign out"));
}

}  // namespace qv::accounts
