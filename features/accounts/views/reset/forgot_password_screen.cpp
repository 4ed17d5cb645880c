/*
 * Asks for an email address, sends a password reset link through a controller and shows a notice
 * once it has gone. Edits and renders both run refresh(), which sets the button's label and
 * action, while a listener on the provider passes each state change to stateChanged() for errors
 * and the notice. The page stays open after a success, so the link can be sent again. The route's
 * redirect goes along with the request and back to the login page.
 */
#include "features/accounts/views/reset/forgot_password_screen.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "features/accounts/models/reset_redirect.h"
#include "features/accounts/state/forgot_password_controller.h"
#include "features/accounts/views/reset/reset_link_sent_notice.h"
#include "features/accounts/views/sign_in/auth_page_frame.h"
#include "features/accounts/views/sign_in/sign_in_texts.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::accounts {

ForgotPasswordScreen::ForgotPasswordScreen(QWidget* parent)
    : ConsumerWidget(parent),
      m_email(
          new core::ui::PavTextField(QStringLiteral("Email"), {.key = QStringLiteral("reset_email_field"),
                                                               .keyboardType = core::ui::PavKeyboardType::emailAddress,
                                                               .inputAction = core::ui::PavInputAction::done,
                                                               .onSubmitted = [this](const QString&) { send(); }})),
      m_send(new core::ui::PavButton(QStringLiteral("Send reset link"), {},
                                     {.key = QStringLiteral("reset_send_button"), .fullWidth = true})),
      m_noticeSlot(new QWidget) {
  setObjectName(QStringLiteral("forgot_password_screen"));
  connect(m_email, &core::ui::PavTextField::textChanged, this, [this] { refresh(); });
  auto* slot = new QVBoxLayout(m_noticeSlot);
  slot->setContentsMargins(0, 26, 0, 0);
  // Hidden until the first success, because the slot's 26-pixel top margin would otherwise leave a
  // gap under the button.
  m_noticeSlot->hide();

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(signInHeading(QStringLiteral("Reset your password"), {.size = 32}));
  column->addSpacing(12);
  column->addWidget(signInLead(QStringLiteral("We'll send a reset link. It expires in an hour.")));
  column->addSpacing(36);
  column->addWidget(m_email);
  column->addSpacing(34);
  column->addWidget(m_send);
  column->addWidget(m_noticeSlot);

  m_frame = new AuthPageFrame(content, {.onBack = [this] { back(); }});
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(m_frame);
  refresh();
}

void ForgotPasswordScreen::render() {
  // One listener serves all renders. There may be no previous state, which counts as not having
  // been loading.
  if (!m_states) {
    m_states = container().listen(forgotPasswordProvider, [this](const auto* previous, const auto& next) {
      stateChanged(previous && previous->isLoading(), next);
    });
  }
  m_loading = watch(forgotPasswordProvider).isLoading();
  refresh();
}

// Read from the route at each call and passed through sanitizeResetRedirect, so send() and back()
// both work from the filtered value and not the raw query.
std::optional<QString> ForgotPasswordScreen::redirect() const {
  const auto* router = platform::router::routerOf(this);
  if (!router) return std::nullopt;
  return sanitizeResetRedirect(router->currentState().queryParameter(QStringLiteral("redirect")));
}

// Asks just for some text besides spaces; the form of the address is not checked here.
bool ForgotPasswordScreen::canSend() const { return !m_loading && !m_email->text().trimmed().isEmpty(); }

void ForgotPasswordScreen::refresh() {
  m_send->setLabel(m_loading ? QStringLiteral("Sending…") : QStringLiteral("Send reset link"));
  if (canSend()) {
    m_send->setAction([this] { send(); });
  } else {
    m_send->setAction({});
  }
}

void ForgotPasswordScreen::send() {
  // The keyboard's done key comes here without the button. The provider is read again because
  // m_loading dates from the last render, so two quick submits could otherwise both pass.
  if (!canSend() || read(forgotPasswordProvider).isLoading()) return;
  std::shared_ptr<ForgotPasswordController> controller = read(forgotPasswordProvider.notifier());
  platform::async::spawn(controller->sendResetLink(m_email->text().trimmed(), redirect()),
                         QStringLiteral("password reset link"));
}

void ForgotPasswordScreen::stateChanged(bool wasLoading,
                                        const platform::state::AsyncValue<platform::state::Empty>& next) {
  core::showErrorToUser(next, this, container());
  // Only a step from loading to a result without error counts as sent. Loading to error has shown
  // its message above and stops here, and so does a change that did not start from loading.
  if (!wasLoading || next.isLoading() || next.hasError()) return;
  const QString sentTo = m_email->text().trimmed();
  // A later success updates the notice already there, so sending twice does not stack two of them.
  if (m_notice) {
    m_notice->setAddress(sentTo);
    return;
  }
  m_notice = new ResetLinkSentNotice(sentTo);
  m_noticeSlot->layout()->addWidget(m_notice);
  m_noticeSlot->show();
}

void ForgotPasswordScreen::back() {
  auto* router = platform::router::routerOf(this);
  if (!router) return;
  if (router->canPop()) {
    router->pop();
    return;
  }
  // Reached when nothing lies beneath this page, as when it was opened directly. The redirect is
  // handed on so that logging in can still lead to the page first asked for.
  router->goNamed(QStringLiteral("login"), {}, redirectQueryFor(redirect()));
}

}  // namespace qv::accounts
