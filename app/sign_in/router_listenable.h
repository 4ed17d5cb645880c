#pragma once

#include <functional>
#include <optional>

#include "app/redirect/redirect_input.h"
#include "platform/auth/auth_user.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"

namespace qv::app {

// The router's sign-in state, following the auth service and the signed-in
// user's document; also the router's refresh signal: it calls the router's
// listener whenever the redirect's outcome may have changed.
//
// It is signed out as soon as the auth service reports no user, and signed
// in only once that user's own document has arrived; in between (and for a
// document of another uid) it keeps what it was.
class RouterListenable : public platform::state::Notifier<UserState> {
 public:
  UserState build() override;

  // The router's refresh; one listener, replacing any earlier one.
  void setRouterListener(std::function<void()> listener);

 private:
  void authStateChanged(const platform::state::AsyncValue<std::optional<platform::auth::AuthUser>>& value);
  void userDocumentChanged(const platform::state::AsyncValue<std::optional<accounts::FirestoreUser>>& value);
  void createUserDocument(const platform::auth::AuthUser& user);
  void tellRouter() const;

  std::function<void()> m_routerListener;
  bool m_lastValueCarriedDocument = false;
};

extern const platform::state::NotifierProvider<RouterListenable> routerListenableProvider;

}  // namespace qv::app
