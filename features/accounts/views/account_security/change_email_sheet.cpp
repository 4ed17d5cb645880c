/*
 * Runs the email change sheet in two phases. While typing, each edit rebuilds the sheet, and
 * render() gives the button an action only when the inputs suffice and nothing is being sent.
 * submit() starts the controller's task and doesn't wait for it; the result comes back through the
 * provider listener, which shows an error or stores the address and calls showSent(). From then on
 * m_sentTo stops both render() and submit() early.
 */
#include "features/accounts/views/account_security/change_email_sheet.h"

#include <QVBoxLayout>

#include "core/errors/error_path.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/state/credential_change_controllers.h"
#include "features/accounts/views/account_security/sheet_texts.h"

namespace qv::accounts {

namespace ui = core::ui;

bool canSendEmailChange(const QString& trimmedAddress, const QString& password, bool hasPassword) {
  return trimmedAddress.contains(QLatin1Char('@')) && (!hasPassword || !password.isEmpty());
}

ChangeEmailSheet::ChangeEmailSheet(bool hasPassword, QWidget* parent)
    : ConsumerWidget(parent), m_hasPassword(hasPassword) {
  auto* layout = new QVBoxLayout(this);
  const int pad = kAccountSheetPadding;
  layout->setContentsMargins(pad, pad, pad, pad);
  layout->setSpacing(16);
  layout->addWidget(new ui::ThemedText(QStringLiteral("Change email"), &accountSheetTitleStyle));
  m_message = new ui::ThemedText(
      QStringLiteral("We'll send a confirmation link to the new address - the change takes effect once you tap it."),
      &accountSheetBodyStyle, {.maxLines = 0, .elide = false});
  layout->addWidget(m_message);

  const auto changed = [this](const QString&) { rebuildNow(); };
  const auto submitted = [this](const QString&) { submit(); };
  // The last field is the one that submits. With a password field below, this one only leads on to
  // it and gets an empty callback.
  m_email = new ui::PavTextField(QStringLiteral("New email"),
                                 {.key = QStringLiteral("change_email_field"),
                                  .keyboardType = ui::PavKeyboardType::emailAddress,
                                  .inputAction = hasPassword ? ui::PavInputAction::next : ui::PavInputAction::done,
                                  .onSubmitted = hasPassword ? std::function<void(const QString&)>() : submitted,
                                  .onChanged = changed,
                                  .autofocus = true});
  layout->addWidget(m_email);
  if (hasPassword) {
    m_password =
        new ui::PavTextField(QStringLiteral("Current password"), {.key = QStringLiteral("change_email_password_field"),
                                                                  .obscured = true,
                                                                  .inputAction = ui::PavInputAction::done,
                                                                  .onSubmitted = submitted,
                                                                  .onChanged = changed});
    layout->addWidget(m_password);
  }
  m_button = new ui::PavButton(QStringLiteral("Send confirmation link"), {},
                               {.key = QStringLiteral("change_email_submit"), .fullWidth = true});
  layout->addWidget(m_button);
}

bool ChangeEmailSheet::canSend() const {
  return canSendEmailChange(m_email->text().trimmed(), m_password ? m_password->text() : QString(), m_hasPassword);
}

void ChangeEmailSheet::render() {
  // render() runs again on each edit, so the listener is made once and kept in m_outcome.
  if (!m_outcome) {
    m_outcome = container().listen(changeEmailProvider, [this](const auto*, const auto& next) {
      core::showErrorToUser(next, this, container());
      // A value may be present and still hold no address; only a real address ends the first
      // phase.
      if (next.hasValue() && *next.value()) {
        m_sentTo = **next.value();
        showSent();
      }
    });
  }
  // showSent() has given the button its Done label and closing action; going on would overwrite
  // them.
  if (m_sentTo) return;
  const bool sending = watch(changeEmailProvider).isLoading();
  m_button->setLabel(sending ? QStringLiteral("Sending…") : QStringLiteral("Send confirmation link"));
  if (sending || !canSend()) {
    m_button->setAction({});
  } else {
    m_button->setAction([this] { submit(); });
  }
}

void ChangeEmailSheet::submit() {
  // The keyboard's done action comes here without going through the button, so the button's
  // conditions are tested again.
  if (m_sentTo || !canSend() || read(changeEmailProvider).isLoading()) return;
  // An absent password stands for an account without a password method, not for an empty input.
  const std::optional<QString> password = m_password ? std::optional<QString>(m_password->text()) : std::nullopt;
  const QString address = m_email->text().trimmed();
  std::shared_ptr<ChangeEmailController> controller = read(changeEmailProvider.notifier());
  platform::async::spawn(controller->changeEmail(password, address), QStringLiteral("change email"));
}

void ChangeEmailSheet::showSent() {
  m_message->setText(QStringLiteral("We sent a confirmation link to ") + *m_sentTo +
                     QStringLiteral(". The change takes effect once you tap it."));
  m_email->hide();
  if (m_password) m_password->hide();
  m_button->setLabel(QStringLiteral("Done"));
  m_button->setAction([this] { ui::closeNearestSheet(this); });
}

}  // namespace qv::accounts
