/*
 * Stacks the "Account" heading, the sign-in methods, the sign-out button and the delete button in
 * one column. It holds no state of its own beyond pointers to the three child widgets, which do
 * the work themselves.
 */
#include "features/accounts/views/app_settings/account_section.h"

#include <QVBoxLayout>

#include "core/ui/layout/ruled_heading.h"
#include "features/accounts/views/account_security/delete_account_button.h"
#include "features/accounts/views/account_security/sign_in_methods_section.h"
#include "features/accounts/views/sign_out_button.h"

namespace qv::accounts {

AccountSection::AccountSection(QWidget* parent)
    : QWidget(parent),
      m_methods(new SignInMethodsSection()),
      m_signOut(new SignOutButton()),
      m_delete(new DeleteAccountButton()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new core::ui::PavSectionHeader(QStringLiteral("Account")));
  layout->addSpacing(12);
  layout->addWidget(m_methods);
  layout->addSpacing(4);
  layout->addWidget(m_signOut);
  layout->addSpacing(12);
  layout->addWidget(m_delete);
  // Takes up the spare height, so the rows stay together at the top of a tall column.
  layout->addStretch(1);
}

}  // namespace qv::accounts
