#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "platform/async/task.h"

namespace qv::platform::auth {

class Auth;

// The account a person picked or typed in the sign-in sheet.
struct ChosenAccount {
  QString email;
  std::optional<QString> givenName;
  std::optional<QString> familyName;

  bool operator==(const ChosenAccount&) const = default;
};

// The sheet that asks which account to use; none means the person cancelled.
class AccountChooser {
 public:
  virtual ~AccountChooser() = default;
  virtual async::Task<std::optional<ChosenAccount>> choose(QString providerId, QList<ChosenAccount> knownAccounts) = 0;
};

// What a provider sign-in yields: its ID token and, as Apple hands them over,
// the names the person gave.
struct ProviderSignInResult {
  QString idToken;
  std::optional<QString> givenName;
  std::optional<QString> familyName;
};

// Stands in for the Google and Apple sign-in on this machine: asks the
// chooser for an account and issues an ID token that Auth accepts. A
// cancelled sheet fails with AuthException "popup-closed-by-user", the code
// the error path drops as a user cancellation; any other failure with
// ProviderSignInException, naming the provider.
class IdentityStandIn {
 public:
  IdentityStandIn(Auth& auth, AccountChooser& chooser);

  // Remembers the chosen address as the one signed in with Google.
  async::Task<ProviderSignInResult> signInWithGoogle();
  // hashedNonce: SHA-256 of the raw nonce in lower-case hex; the token carries it.
  async::Task<ProviderSignInResult> signInWithApple(QString hashedNonce);

  // The address last signed in with Google; none after signOut.
  const std::optional<QString>& googleAccount() const { return m_googleAccount; }
  // Forgets the Google account, as the hosted sign-in does at sign-out.
  async::Task<> signOut();

 private:
  async::Task<ProviderSignInResult> signIn(QString providerId, std::optional<QString> hashedNonce);
  async::Task<ProviderSignInResult> chooseAndIssue(QString providerId, std::optional<QString> hashedNonce);

  Auth& m_auth;
  AccountChooser& m_chooser;
  std::optional<QString> m_googleAccount;
};

}  // namespace qv::platform::auth
