/*
 * Turns failures into sentences a person can read. authErrorMessage sorts an exception by its type
 * and passes authentication codes on to the table in authErrorCodeMessage; whatever has no
 * sentence of its own ends as the generic message. isSignInCancelled separately tells a closed
 * sign-in window from a real failure.
 */
#include "core/errors/error_messages.h"

#include <QHash>

#include "core/errors/age_gate_refusal.h"
#include "core/records/record_errors.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/auth_user.h"
#include "platform/auth/provider_sign_in_exception.h"
#include "platform/functions/functions_exception.h"

namespace qv::core {

QString authErrorCodeMessage(const QString& code) {
  // Built once, on the first call. The first four codes share one sentence, so that text does not
  // tell a wrong password from an unknown email.
  static const QHash<QString, QString> sentences = {
      {QStringLiteral("wrong-password"), QStringLiteral("That email and password don't match.")},
      {QStringLiteral("user-not-found"), QStringLiteral("That email and password don't match.")},
      {QStringLiteral("invalid-credential"), QStringLiteral("That email and password don't match.")},
      {QStringLiteral("invalid-login-credentials"), QStringLiteral("That email and password don't match.")},
      {QStringLiteral("wrong-current-password"), QStringLiteral("That isn't your current password.")},
      {QStringLiteral("invalid-email"), QStringLiteral("That doesn't look like an email address.")},
      {QStringLiteral("missing-password"), QStringLiteral("Enter your password.")},
      {QStringLiteral("too-many-requests"),
       QStringLiteral("Too many attempts. Reset your password or try again later.")},
      {QStringLiteral("email-already-in-use"),
       QStringLiteral("An account already exists for that email. Log in instead.")},
      {QStringLiteral("weak-password"), QStringLiteral("Choose a stronger password - at least 8 characters.")},
      {QStringLiteral("account-exists-with-different-credential"),
       QStringLiteral("That email is already registered with a different sign-in method.")},
      {QStringLiteral("credential-already-in-use"),
       QStringLiteral("That email is already registered with a different sign-in method.")},
      {QStringLiteral("network-request-failed"),
       QStringLiteral("Couldn't reach the server. Check your connection and try again.")},
      {QStringLiteral("user-disabled"), QStringLiteral("This account has been disabled.")},
      {QStringLiteral("requires-recent-login"), QStringLiteral("For your security, log in again and retry.")},
      {QStringLiteral("user-mismatch"),
       QStringLiteral("That's a different account from the one you're signed in with.")},
      {QStringLiteral("popup-blocked"),
       QStringLiteral("Your browser blocked the sign-in window. Allow pop-ups for this site and try again.")},
      {QStringLiteral("operation-not-allowed"), QStringLiteral("That sign-in method isn't available right now.")},
  };
  // The lookup is exact: "wrong-password" finds its sentence, while "Wrong-Password" or an
  // unlisted code gets the generic one.
  return sentences.value(code, QString::fromLatin1(kGenericErrorMessage));
}

QString authErrorMessage(std::exception_ptr error) {
  const QString generic = QString::fromLatin1(kGenericErrorMessage);
  // Must stay ahead of the rethrow, since std::rethrow_exception has undefined behaviour on a null
  // pointer.
  if (!error) return generic;
  try {
    // Rethrowing is how the stored exception's type is recovered. The first matching handler wins,
    // so a handler for a derived type has to stand before one for its base.
    std::rethrow_exception(error);
  } catch (const AgeGateRefusal& refusal) {
    return QString::fromUtf8(refusal.what());
  } catch (const platform::auth::AuthException& e) {
    return authErrorCodeMessage(e.code());
  } catch (const UserError& e) {
    return e.message().isEmpty() ? generic : e.message();
  } catch (const platform::functions::FunctionsException& e) {
    // For these two codes the exception's own message is dropped. Any other code shows it:
    // "not-found" with the text "No such team" displays "No such team", and an empty text falls
    // back to the generic sentence.
    if (e.code() == QLatin1String("internal") || e.code() == QLatin1String("unknown")) return generic;
    return e.message().isEmpty() ? generic : e.message();
  } catch (const platform::auth::ProviderSignInException& e) {
    // Only Apple is tested for, so every other provider id gets the Google sentence; a third
    // provider would need its own case here.
    if (e.providerId() == platform::auth::kAppleProviderId)
      return QStringLiteral("Apple sign-in didn't finish. Try again.");
    return QStringLiteral("Google sign-in didn't finish. Try again.");
  } catch (...) {
    return generic;
  }
}

// Only an AuthException can count as a cancellation. Null, a ProviderSignInException and any other
// type give false, so they are treated as real failures.
bool isSignInCancelled(std::exception_ptr error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const platform::auth::AuthException& e) {
    // The sign-in windows of this machine report a closed window with these.
    return e.code() == QLatin1String("popup-closed-by-user") || e.code() == QLatin1String("cancelled-popup-request") ||
           e.code() == QLatin1String("web-context-canceled");
  } catch (...) {
    return false;
  }
}

}  // namespace qv::core
