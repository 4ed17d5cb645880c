/*
 * Builds the sign-in sheet, waits for its answer and turns the fields into a chosen account.
 * Everything up to the co_await runs inside the call to choose; the rest runs once the dialog has
 * been answered. Only an accepted dialog that still exists gives an account, and the other endings
 * give none.
 */
#include "platform/auth/account_chooser_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/auth/auth_exception.h"
#include "platform/auth/auth_user.h"
#include "platform/device/awaited_dialog.h"

namespace qv::platform::auth {

namespace {

// Any id but Apple's reads as Google, so a further provider needs its own case.
QString providerName(const QString& providerId) {
  return providerId == kAppleProviderId ? QStringLiteral("Apple") : QStringLiteral("Google");
}

// Keeps an optional name from being an empty string: "  " gives nullopt, " Ann " gives "Ann".
std::optional<QString> nonEmpty(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

async::Task<std::optional<ChosenAccount>> AccountChooserDialog::choose(QString providerId,
                                                                       QList<ChosenAccount> knownAccounts) {
  // Checked before any widget is made, so a refused call leaves no window behind. As this is a
  // coroutine, the exception reaches the caller on co_await, not from the call itself.
  if (providerId == kGoogleProviderId && !m_googleClientId)
    throw AuthException(QStringLiteral("not-initialized"), QStringLiteral("Google sign-in is not set up."));
  auto* dialog = new QDialog(m_parent);
  dialog->setObjectName(QStringLiteral("identity_chooser_dialog"));
  dialog->setWindowTitle(QStringLiteral("Sign in with %1").arg(providerName(providerId)));
  device::AwaitedDialog awaited(dialog);

  auto* email = new QComboBox(dialog);
  email->setObjectName(QStringLiteral("identity_chooser_email"));
  email->setEditable(true);
  for (const ChosenAccount& account : knownAccounts) email->addItem(account.email);
  auto* givenName = new QLineEdit(dialog);
  givenName->setObjectName(QStringLiteral("identity_chooser_given_name"));
  auto* familyName = new QLineEdit(dialog);
  familyName->setObjectName(QStringLiteral("identity_chooser_family_name"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Email"), email);
  form->addRow(QStringLiteral("First name"), givenName);
  form->addRow(QStringLiteral("Last name"), familyName);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setText(QStringLiteral("Continue"));
  const auto updateOk = [email, ok] { ok->setEnabled(email->currentText().contains(u'@')); };
  QObject::connect(email, &QComboBox::currentTextChanged, dialog, updateOk);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // The items were added before the signal was connected, so the first state is set by hand: off
  // with an empty box, on when the preselected first account has an '@'.
  updateOk();

  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(new QLabel(QStringLiteral("Choose an account or type one."), dialog));
  layout->addLayout(form);
  layout->addWidget(buttons);

  const int result = co_await awaited.answer();
  // The dialog is tested first: if it was destroyed during the wait, its child fields went with it
  // and must not be read.
  if (!awaited.dialog() || result != QDialog::Accepted) co_return std::nullopt;
  co_return ChosenAccount{email->currentText().trimmed(), nonEmpty(givenName->text()), nonEmpty(familyName->text())};
}

}  // namespace qv::platform::auth
