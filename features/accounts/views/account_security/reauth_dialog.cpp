/*
 * Runs the identity check in a sheet and turns the way it closes into a ReauthResult.
 * askToConfirmIdentity opens the dialog and waits, finish packs the answer into the QVariant the
 * sheet closes with, and reauthResultOf unpacks it for the caller. Two optionals carry the
 * meaning: no result at all means the person backed out, while a result without a password means
 * they agreed to go on.
 */
#include "features/accounts/views/account_security/reauth_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/views/account_security/sheet_texts.h"

namespace qv::accounts {

namespace ui = core::ui;

namespace {

const QString kPasswordKey = QStringLiteral("password");

}  // namespace

std::optional<QString> reauthProviderLabel(SignInMethod method) {
  if (method == SignInMethod::google) return QStringLiteral("Google");
  if (method == SignInMethod::apple) return QStringLiteral("Apple");
  return std::nullopt;
}

QVariant reauthResultValue(const ReauthResult& result) {
  QVariantMap map;
  if (result.password) map.insert(kPasswordKey, *result.password);
  return map;
}

// Only a missing answer gives no result. A map without the password key still gives one, with its
// password unset, which is how a Google or Apple account says "go on".
std::optional<ReauthResult> reauthResultOf(const std::optional<QVariant>& value) {
  if (!value) return std::nullopt;
  const QVariantMap map = value->toMap();
  ReauthResult result;
  if (map.contains(kPasswordKey)) result.password = map.value(kPasswordKey).toString();
  return result;
}

ReauthDialog::ReauthDialog(SignInMethod method, QWidget* parent)
    : QWidget(parent), m_label(reauthProviderLabel(method)) {
  auto* layout = new QVBoxLayout(this);
  const int pad = kAccountSheetPadding;
  layout->setContentsMargins(pad, pad, pad, pad);
  layout->setSpacing(16);
  layout->addWidget(new ui::ThemedText(QStringLiteral("Confirm it's you"), &accountSheetTitleStyle));
  m_message = new ui::ThemedText(
      m_label ? QStringLiteral("You'll be asked to confirm with ") + *m_label + QStringLiteral(" again.")
              : QStringLiteral("Enter your password to continue."),
      &accountSheetBodyStyle, {.maxLines = 0, .elide = false});
  layout->addWidget(m_message);
  // The label also serves as the mode: with a label no field is made and m_password stays null, so
  // later code has to check it before reading text.
  if (!m_label) {
    m_password =
        new ui::PavTextField(QStringLiteral("Password"), {.key = QStringLiteral("reauth_password_field"),
                                                          .obscured = true,
                                                          .inputAction = ui::PavInputAction::done,
                                                          // The done key passes what was typed, even nothing.
                                                          .onSubmitted = [this](const QString& text) { finish(text); },
                                                          .onChanged = [this](const QString&) { updateContinue(); },
                                                          .autofocus = true});
    layout->addWidget(m_password);
  }
  m_cancel =
      new ui::PavButton(QStringLiteral("Cancel"), [this] { ui::closeNearestSheet(this); },
                        {.key = QStringLiteral("reauth_cancel"), .tier = ui::PavPillTier::outlined, .fullWidth = true});
  m_continue =
      new ui::PavButton(QStringLiteral("Continue"), {}, {.key = QStringLiteral("reauth_continue"), .fullWidth = true});
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(12);
  buttons->addWidget(m_cancel, 1);
  buttons->addWidget(m_continue, 1);
  layout->addLayout(buttons);
  // Sets the first state of Continue, and has to come after m_continue is made because it is used
  // there without a check.
  updateContinue();
}

// Continue has an action when there is a provider label or some typed text, and otherwise an empty
// one. The field is read again when the button is pressed, so the action doesn't hold on to an
// older text.
void ReauthDialog::updateContinue() {
  const QString typed = m_password ? m_password->text() : QString();
  if (m_label || !typed.isEmpty()) {
    m_continue->setAction([this] {
      const QString text = m_password ? m_password->text() : QString();
      finish(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    });
  } else {
    m_continue->setAction({});
  }
}

void ReauthDialog::finish(std::optional<QString> password) {
  ReauthResult result;
  result.password = std::move(password);
  ui::closeNearestSheet(this, reauthResultValue(result));
}

// The builder captures the method by value, so it doesn't refer back to this function's own
// variables when the sheet calls it.
platform::async::Task<std::optional<ReauthResult>> askToConfirmIdentity(QWidget* context, SignInMethod method) {
  ui::SheetContentBuilder builder = [method] { return new ReauthDialog(method); };
  std::optional<QVariant> answer = co_await ui::showAdaptiveSheet(context, std::move(builder));
  co_return reauthResultOf(answer);
}

}  // namespace qv::accounts
