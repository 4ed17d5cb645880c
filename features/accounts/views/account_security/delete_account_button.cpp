/*
 * Shows the delete button and runs the deletion behind it. A tap starts a coroutine that asks for
 * confirmation, then lets the controller delete, handing it a prompt for when the user's identity
 * must be confirmed. The coroutine shows no errors itself: the widget watches the provider, takes
 * the button's action away while it is loading, and its listener shows what went wrong.
 */
#include "features/accounts/views/account_security/delete_account_button.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/theme/theme_access.h"
#include "core/theme/theme_scope.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "features/accounts/state/account_deletion_controller.h"
#include "features/accounts/views/account_security/reauth_dialog.h"
#include "platform/state/flow_anchor.h"

namespace qv::accounts {

namespace ui = core::ui;
using platform::async::Task;

namespace {

// Holds the page, not the button: a render may rebuild the button while a
// sheet is open; the deletion signs out, and the page goes while it runs.
Task<> confirmThenDelete(platform::state::FlowAnchor anchor) {
  // Taken before the first wait and held by the coroutine, so the controller stays alive however
  // long the sheet is open.
  std::shared_ptr<DeleteAccountController> controller = anchor.container().read(deleteAccountProvider.notifier());
  anchor.keepListened(deleteAccountProvider);
  ui::ConfirmSheetOptions options;
  options.title = QStringLiteral("Delete your account?");
  options.body =
      QStringLiteral("This removes your profile and takes you off every team you're on. It can't be undone.");
  options.confirmLabel = QStringLiteral("Delete account");
  options.tier = ui::PavConfirmTier::destructive;
  Task<bool> asking = ui::showConfirmSheet(anchor.owner(), std::move(options));
  const bool confirmed = co_await asking;
  // The page may have gone while the sheet was open, so the anchor is tested again before its
  // owner is used.
  if (!confirmed || !anchor) co_return;
  ReauthPrompt prompt = [anchor](SignInMethod method) -> Task<std::optional<ReauthResult>> {
    // With the page gone there is nowhere to ask, so the answer is none. The prompt itself is no
    // coroutine; the inner one captures nothing and so depends on no closure after the call
    // returns.
    if (!anchor) return []() -> Task<std::optional<ReauthResult>> { co_return std::nullopt; }();
    return askToConfirmIdentity(anchor.owner(), method);
  };
  Task<> deleting = controller->requestAccountDeletion(std::move(prompt));
  co_await deleting;
}

}  // namespace

DeleteAccountButton::DeleteAccountButton(QWidget* parent) : ConsumerWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// The danger colour comes from the theme, so the button is made again when
// the theme changes.
void DeleteAccountButton::makeButton() {
  core::ui::discardWidget(m_button);
  // The new button starts without an action; render() has to run afterwards to set it.
  m_button = new ui::PavTextButton(QStringLiteral("Delete account"), {},
                                   {.key = QStringLiteral("delete_account_button"),
                                    .color = [](const core::AppTheme& theme) { return theme.pav.attendanceOut; },
                                    .icon = QStringLiteral("delete_outline"),
                                    .height = 44,
                                    .fontSize = 13,
                                    .alignment = ui::PavContentAlignment::start,
                                    .fullWidth = true},
                                   this);
  layout()->addWidget(m_button);
}

bool DeleteAccountButton::event(QEvent* event) {
  // Before the first render there is no button to replace, and render() will make one with the
  // theme of that moment.
  if (event->type() == core::ThemeScope::themeChangeEventType() && m_button) {
    makeButton();
    rebuildNow();
  }
  return ConsumerWidget::event(event);
}

void DeleteAccountButton::render() {
  if (!m_errors) {
    m_errors = container().listen(deleteAccountProvider, [this](const auto*, const auto& next) {
      core::showErrorToUser(next, this, container());
    });
  }
  if (!m_button) makeButton();
  const bool deleting = watch(deleteAccountProvider).isLoading();
  if (deleting) {
    // An empty action keeps a second deletion from being started here while one runs.
    m_button->setAction({});
  } else {
    m_button->setAction([this] {
      platform::async::spawn(confirmThenDelete(platform::state::FlowAnchor(this)), QStringLiteral("delete account"));
    });
  }
}

}  // namespace qv::accounts
