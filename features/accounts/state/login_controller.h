#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "features/accounts/data/auth_repository.h"
#include "features/accounts/data/user_repository.h"
#include "features/accounts/state/pending_account_setup.h"
#include "platform/async/task.h"
#include "platform/auth/auth_user.h"
#include "platform/state/notifier.h"

namespace qv::accounts {

// Every sign-in of the login and age-gate screens. Each operation returns
// when done and reports through the state (done, loading or the error); the
// views disable their controls while it is loading.
class LoginController : public platform::state::ActionController {
 public:
  // How long an e-mail sign-in waits for the user document before it counts
  // as done anyway.
  static constexpr std::chrono::seconds kUserDocumentWait{5};

  using SignInStep = std::function<platform::async::Task<platform::auth::UserCredential>()>;

  // Logs "login" {method: "email"} on success.
  platform::async::Task<> signInWithEmail(QString email, QString password);
  platform::async::Task<> signInWithGoogle();
  platform::async::Task<> signInWithApple();
  // A provider sign-in holds the user document back meanwhile. An existing
  // account gets its profile merged and the set-up ends; a new one waits for
  // the age confirmation with nothing written.
  platform::async::Task<> signInWithProvider(SignInStep step);
  platform::async::Task<> signInAsGuest();
  // The age gate's answer for a new provider account: 13 or older stamps the
  // age and terms and ends the set-up; younger deletes the new account, signs
  // out and leaves the AgeGateRefusal in the state.
  platform::async::Task<> confirmAge(QDate birthDate);
  // "This isn't me": the new account is deleted and the person signed out.
  platform::async::Task<> declineNewAccount();

 private:
  // What a sign-in flow works with, read from the container before its first
  // wait: the controller's provider may be gone by the time it goes on.
  struct SignInServices {
    std::shared_ptr<PendingAccountSetupNotifier> setup;
    AuthRepository auth;
    UserRepository users;
  };
  SignInServices readServices();
  // Clears the stage and makes sure the document exists; a failure there
  // becomes the state, an earlier error otherwise stays.
  platform::async::Task<> completeAccountSetup(SignInServices services);
  platform::async::Task<> discardNewAccount(SignInServices services);
};

extern const platform::state::NotifierProvider<LoginController> loginProvider;

}  // namespace qv::accounts
