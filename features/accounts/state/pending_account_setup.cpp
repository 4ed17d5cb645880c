/*
 * Holds the stage of a sign-in flow in memory and, for an account still owing its age, its uid in
 * the preferences. The stage steers the running app, while the saved uid lets build() restore
 * needsAge after a restart. Clearing the set-up drops both, so it belongs where the gate is passed
 * or the account is gone.
 */
#include "features/accounts/state/pending_account_setup.h"

#include "core/backend/backend_providers.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_user.h"

namespace qv::accounts {

namespace {

const QString kAgeDueKey = QStringLiteral("accountAwaitingAge");

}  // namespace

core::PreferencesService PendingAccountSetupNotifier::preferences() { return ref().read(core::appPreferences()); }

std::optional<AccountSetupStage> PendingAccountSetupNotifier::build() {
  const std::optional<platform::auth::AuthUser> user = ref().read(core::firebaseAuthProvider)->currentUser();
  // A uid saved for another account does not match, so that account's debt does not put this one
  // at the gate.
  if (user && ageDueFor(user->uid)) return AccountSetupStage::needsAge;
  return std::nullopt;
}

void PendingAccountSetupNotifier::markNeedsAge() {
  if (const std::optional<platform::auth::AuthUser> user = ref().read(core::firebaseAuthProvider)->currentUser())
    preferences().setStringPreference(kAgeDueKey, user->uid);
  setState(AccountSetupStage::needsAge);
}

void PendingAccountSetupNotifier::clearAccountSetup() {
  preferences().removePreference(kAgeDueKey);
  setState(std::nullopt);
}

bool PendingAccountSetupNotifier::ageDueFor(const QString& uid) {
  return !uid.isEmpty() && preferences().getStringPreference(kAgeDueKey) == uid;
}

platform::async::Task<> finishAccountSetup(std::shared_ptr<PendingAccountSetupNotifier> setup, UserRepository users,
                                           std::optional<platform::auth::AuthUser> user) {
  // The clearing comes first because the document is not seeded while a stage is pending.
  setup->clearAccountSetup();
  if (user) co_await users.createUserDocIfMissing(*user, std::nullopt);
}

const platform::state::NotifierProvider<PendingAccountSetupNotifier> pendingAccountSetupProvider(
    "pendingAccountSetupProvider", platform::state::Lifetime::keepAlive);

}  // namespace qv::accounts
