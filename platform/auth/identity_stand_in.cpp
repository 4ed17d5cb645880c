/*
 * Runs a provider sign-in locally: offers the accounts Auth already knows, waits for a choice, and
 * has Auth's provider token issuer make the token. The public calls differ only in provider and
 * nonce and meet in signIn, which sorts the failures, while chooseAndIssue does the work.
 */
#include "platform/auth/identity_stand_in.h"

#include <QStringList>

#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/email_address.h"
#include "platform/auth/provider_sign_in_exception.h"

namespace qv::platform::auth {

namespace {

const QString kCancelledCode = QStringLiteral("popup-closed-by-user");
const QString kFailedCode = QStringLiteral("sign-in-failed");

// Joins the trimmed, non-blank names: " Ada " with no family name gives "Ada", and two blanks give
// none instead of an empty string.
std::optional<QString> fullName(const ChosenAccount& account) {
  QStringList parts;
  for (const auto& part : {account.givenName, account.familyName}) {
    if (part && !part->trimmed().isEmpty()) parts.append(part->trimmed());
  }
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(u' ');
}

}  // namespace

IdentityStandIn::IdentityStandIn(Auth& auth, AccountChooser& chooser) : m_auth(auth), m_chooser(chooser) {}

async::Task<ProviderSignInResult> IdentityStandIn::signInWithGoogle() {
  co_return co_await signIn(kGoogleProviderId, std::nullopt);
}

async::Task<> IdentityStandIn::signOut() {
  m_googleAccount.reset();
  co_return;
}

async::Task<ProviderSignInResult> IdentityStandIn::signInWithApple(QString hashedNonce) {
  co_return co_await signIn(kAppleProviderId, hashedNonce);
}

async::Task<ProviderSignInResult> IdentityStandIn::signIn(QString providerId, std::optional<QString> hashedNonce) {
  // Named before the co_await, which would destroy a temporary twice.
  async::Task<ProviderSignInResult> attempt = chooseAndIssue(providerId, hashedNonce);
  try {
    co_return co_await std::move(attempt);
  } catch (const AuthException& e) {
    // Cancellation keeps its type and code, since callers tell it apart from a real failure by
    // them.
    if (e.code() == kCancelledCode) throw;
    // Keeps the specific code, such as "invalid-email"; other exceptions carry no code and get the
    // general one.
    throw ProviderSignInException(providerId, e.code(), e.message());
  } catch (const std::exception& e) {
    throw ProviderSignInException(providerId, kFailedCode, QString::fromUtf8(e.what()));
  } catch (...) {
    throw ProviderSignInException(providerId, kFailedCode, QStringLiteral("The sign-in sheet failed."));
  }
}

async::Task<ProviderSignInResult> IdentityStandIn::chooseAndIssue(QString providerId,
                                                                  std::optional<QString> hashedNonce) {
  QList<ChosenAccount> known;
  for (const ProviderLink& link : m_auth.providerAccounts(providerId)) {
    // Links without an e-mail are skipped because a choice is identified by its address.
    if (link.email) known.append({*link.email, link.displayName, std::nullopt});
  }
  const std::optional<ChosenAccount> chosen = co_await m_chooser.choose(providerId, known);
  if (!chosen) throw AuthException(kCancelledCode, QStringLiteral("The sign-in was cancelled."));
  const QString email = normalizedEmail(chosen->email);
  // Set only once the address has passed normalization, so a cancelled or malformed choice leaves
  // the earlier account remembered.
  if (providerId == kGoogleProviderId) m_googleAccount = email;
  // The token gets the cleaned, joined name, while the result returns both names exactly as
  // chosen.
  co_return ProviderSignInResult{m_auth.providerTokens().issue(providerId, email, fullName(*chosen), hashedNonce),
                                 chosen->givenName, chosen->familyName};
}

}  // namespace qv::platform::auth
