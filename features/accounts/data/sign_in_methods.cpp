/*
 * Turns an auth user's linked providers into a duplicate-free list of sign-in methods and picks
 * the preferred one from such a list.
 */
#include "features/accounts/data/sign_in_methods.h"

#include "platform/auth/auth_user.h"

namespace qv::accounts {

SignInMethod signInMethodForProviderId(const QString& providerId) {
  if (providerId == platform::auth::kPasswordProviderId) return SignInMethod::password;
  if (providerId == platform::auth::kGoogleProviderId) return SignInMethod::google;
  if (providerId == platform::auth::kAppleProviderId) return SignInMethod::apple;
  return SignInMethod::other;
}

SignInMethods signInMethodsOf(const platform::auth::AuthUser& user) {
  SignInMethods methods;
  if (user.isAnonymous) methods.append(SignInMethod::anonymous);
  for (const platform::auth::UserInfo& provider : user.providerData) {
    const SignInMethod method = signInMethodForProviderId(provider.providerId);
    // Unknown ids share one value, so "github.com" and "phone" together leave a single other.
    if (!methods.contains(method)) methods.append(method);
  }
  return methods;
}

std::optional<SignInMethod> primarySignInMethod(const SignInMethods& methods) {
  // This order decides, not the order of linking: a list of apple, google still gives google.
  for (SignInMethod method : {SignInMethod::password, SignInMethod::google, SignInMethod::apple}) {
    if (methods.contains(method)) return method;
  }
  return std::nullopt;
}

}  // namespace qv::accounts
