/*
 * Declares the account column of the settings and gives access to its three parts.
 */
#pragma once

#include <QWidget>

namespace qv::accounts {

// Forward declarations are enough for pointers; code that calls into a part must include that
// part's header.
class DeleteAccountButton;
class SignInMethodsSection;
class SignOutButton;

// "Account": changing the e-mail and password, signing out, deleting.
class AccountSection : public QWidget {
 public:
  explicit AccountSection(QWidget* parent = nullptr);

  SignInMethodsSection* signInMethods() const { return m_methods; }
  SignOutButton* signOut() const { return m_signOut; }
  DeleteAccountButton* deleteAccount() const { return m_delete; }

 private:
  SignInMethodsSection* m_methods;
  SignOutButton* m_signOut;
  DeleteAccountButton* m_delete;
};

}  // namespace qv::accounts
