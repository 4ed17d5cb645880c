/*
 * Runs the password change sheet. Each edit in either field calls render() at once, which enables
 * the button when both inputs suffice and no change is running. submit() starts the controller's
 * task without waiting; its outcome reaches the listener made by the first render(), which shows
 * an error or closes the sheet. The fields are not cleared here, so after a failure the user can
 * correct them.
 */
#include "features/accounts/views/account_security/change_password_sheet.h"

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

bool canSavePassword(const QString& currentPassword, const QString& newPassword) {
  // Both texts count as typed, spaces included. size() is in UTF-16 units, so 1234567 fails with 7
  // and 12345678 passes with 8.
  return !currentPassword.isEmpty() && newPassword.size() >= 8;
}

ChangePasswordSheet::ChangePasswordSheet(QWidget* parent) : ConsumerWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  const int pad = kAccountSheetPadding;
  layout->setContentsMargins(pad, pad, pad, pad);
  layout->setSpacing(16);
  layout->addWidget(new ui::ThemedText(QStringLiteral("Change password"), &accountSheetTitleStyle));
  const auto changed = [this](const QString&) { rebuildNow(); };
  m_current =
      new ui::PavTextField(QStringLiteral("Current password"), {.key = QStringLiteral("change_password_current_field"),
                                                                .obscured = true,
                                                                .inputAction = ui::PavInputAction::next,
                                                                .onChanged = changed,
                                                                .autofocus = true});
  // This is the last field, so its done action submits; the current password field only moves on
  // and has no submit callback.
  m_new = new ui::PavTextField(QStringLiteral("New password"), {.key = QStringLiteral("change_password_new_field"),
                                                                .note = QStringLiteral("8 characters minimum"),
                                                                .obscured = true,
                                                                .inputAction = ui::PavInputAction::done,
                                                                .onSubmitted = [this](const QString&) { submit(); },
                                                                .onChanged = changed});
  m_button = new ui::PavButton(QStringLiteral("Save"), {},
                               {.key = QStringLiteral("change_password_submit"), .fullWidth = true});
  layout->addWidget(m_current);
  layout->addWidget(m_new);
  layout->addWidget(m_button);
}

bool ChangePasswordSheet::canSave() const { return canSavePassword(m_current->text(), m_new->text()); }

void ChangePasswordSheet::render() {
  // Made once and kept in m_outcome, since render() repeats with each keystroke.
  if (!m_outcome) {
    m_outcome = container().listen(changePasswordProvider, [this](const auto*, const auto& next) {
      core::showErrorToUser(next, this, container());
      // A present value of false is neither an error nor a success and leaves the sheet open.
      if (next.hasValue() && *next.value()) ui::closeNearestSheet(this);
    });
  }
  const bool saving = watch(changePasswordProvider).isLoading();
  m_button->setLabel(saving ? QStringLiteral("Saving…") : QStringLiteral("Save"));
  if (saving || !canSave()) {
    m_button->setAction({});
  } else {
    m_button->setAction([this] { submit(); });
  }
}

void ChangePasswordSheet::submit() {
  // The done action can arrive while the button is disabled, so short input and a change already
  // under way are turned away here too.
  if (!canSave() || read(changePasswordProvider).isLoading()) return;
  std::shared_ptr<ChangePasswordController> controller = read(changePasswordProvider.notifier());
  platform::async::spawn(controller->changePassword(m_current->text(), m_new->text()),
                         QStringLiteral("change password"));
}

}  // namespace qv::accounts
