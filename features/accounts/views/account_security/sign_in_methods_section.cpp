/*
 * Shows the rows that open the e-mail and password sheets. The constructor makes both rows once,
 * and render only shows or hides the password row according to the current sign-in methods. A tap
 * starts a coroutine that shows the matching sheet over this widget and waits for it to close; its
 * answer isn't used here.
 */
#include "features/accounts/views/account_security/sign_in_methods_section.h"

#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/views/account_security/change_email_sheet.h"
#include "features/accounts/views/account_security/change_password_sheet.h"

namespace qv::accounts {

namespace ui = core::ui;

namespace {

ui::PavTextButton* accountRow(const QString& label, const QString& key, const QString& icon,
                              std::function<void()> action) {
  return new ui::PavTextButton(label, std::move(action),
                               {.key = key,
                                .icon = icon,
                                .height = 44,
                                .fontSize = 13,
                                .alignment = ui::PavContentAlignment::start,
                                .fullWidth = true});
}

}  // namespace

// The rows are made without a parent; adding them to the layout installed on this widget makes
// them its children.
SignInMethodsSection::SignInMethodsSection(QWidget* parent)
    : ConsumerWidget(parent),
      m_email(accountRow(QStringLiteral("Change email"), QStringLiteral("change_email_button"),
                         QStringLiteral("mail_outline"), [this] { openEmailSheet(); })),
      m_password(accountRow(QStringLiteral("Change password"), QStringLiteral("change_password_button"),
                            QStringLiteral("lock_outline"), [this] { openPasswordSheet(); })) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_email);
  layout->addWidget(m_password);
}

void SignInMethodsSection::render() {
  m_password->setVisible(watch(currentSignInMethodsProvider).contains(SignInMethod::password));
}

void SignInMethodsSection::openEmailSheet() {
  // Looked up at the tap, so the sheet is built for the methods the account has then.
  const bool hasPassword = read(currentSignInMethodsProvider).contains(SignInMethod::password);
  // The lambda captures nothing and takes its values as parameters, because a coroutine copies its
  // parameters into its own frame. Captures would stay in the temporary lambda, which is gone
  // after this statement while the coroutine may still be waiting.
  platform::async::spawn(
      [](QWidget* context, bool password) -> platform::async::Task<> {
        ui::SheetContentBuilder builder = [password] { return new ChangeEmailSheet(password); };
        co_await ui::showAdaptiveSheet(context, std::move(builder));
      }(this, hasPassword),
      QStringLiteral("change email sheet"));
}

void SignInMethodsSection::openPasswordSheet() {
  platform::async::spawn(
      [](QWidget* context) -> platform::async::Task<> {
        ui::SheetContentBuilder builder = [] { return new ChangePasswordSheet(); };
        co_await ui::showAdaptiveSheet(context, std::move(builder));
      }(this),
      QStringLiteral("change password sheet"));
}

}  // namespace qv::accounts
