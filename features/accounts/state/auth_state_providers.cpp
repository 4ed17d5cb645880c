/*
 * Derives what the app shows about the signed-in user from two live sources: the auth service's
 * state and the user's Firestore document. The auth stream gives the uid, and the uid together
 * with the pending set-up stage decides which document stream is followed. Name, photo and sign-in
 * methods are then computed from the latest values of those streams. The functions do the work,
 * and the provider objects at the end bind them to names.
 */
#include "features/accounts/state/auth_state_providers.h"

#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/pending_account_setup.h"

namespace qv::accounts {

namespace {

namespace async = platform::async;
namespace state = platform::state;
using platform::auth::AuthUser;

// Flattens two layers: no value yet and a reported signed-out user both come out as none, so
// callers cannot tell them apart.
std::optional<AuthUser> latestAuthUser(state::Ref& ref) {
  const state::AsyncValue<std::optional<AuthUser>> auth = ref.watch(authStateStreamProvider);
  return auth.value() ? *auth.value() : std::nullopt;
}

// Flattened like the auth user: a stream without a value and a delivered none look the same here.
std::optional<FirestoreUser> currentUserDocument(state::Ref& ref) {
  const state::AsyncValue<std::optional<FirestoreUser>> user = ref.watch(currentUserStreamProvider);
  return user.value() ? *user.value() : std::nullopt;
}

// Never delivers: what keeps a stream provider loading.
template <class T>
async::Stream<T> silence() {
  // The sink is dropped and the subscription is empty, so listeners get no value, no error and no
  // end.
  return async::Stream<T>([](async::Sink<T>) { return async::Subscription(); });
}

}  // namespace

std::optional<QString> currentUidOf(state::Ref& ref) {
  const std::optional<AuthUser> user = latestAuthUser(ref);
  return user ? std::optional<QString>(user->uid) : std::nullopt;
}

async::Stream<std::optional<FirestoreUser>> currentUserStreamOf(state::Ref& ref) {
  const UserRepository users = ref.watch(userRepositoryProvider);
  const std::optional<QString> uid = ref.watch(currentUidProvider);
  // All three are watched before the first return, so a change to any of them counts whichever
  // branch is taken.
  const std::optional<AccountSetupStage> stage = ref.watch(pendingAccountSetupProvider);
  // Checked before the uid: while a set-up is pending the stream stays silent even if nobody is
  // signed in.
  if (stage) return silence<std::optional<FirestoreUser>>();
  if (!uid) return async::Stream<std::optional<FirestoreUser>>::value(std::nullopt);
  // Wrapped in an optional because the same stream type must also carry the signed-out none.
  return users.watchUser(*uid).map([](const FirestoreUser& user) { return std::optional<FirestoreUser>(user); });
}

SignInMethods currentSignInMethodsOf(state::Ref& ref) {
  const std::optional<AuthUser> user = latestAuthUser(ref);
  return user ? signInMethodsOf(*user) : SignInMethods{};
}

std::optional<QString> currentDisplayNameOf(state::Ref& ref) {
  const std::optional<FirestoreUser> document = currentUserDocument(ref);
  // An empty name counts as missing: a document with "" and an auth name of "Ada" shows "Ada".
  if (document && document->displayName && !document->displayName->isEmpty()) return document->displayName;
  const std::optional<AuthUser> auth = latestAuthUser(ref);
  return auth ? auth->displayName : std::nullopt;
}

std::optional<QString> currentPhotoUrlOf(state::Ref& ref) {
  const std::optional<FirestoreUser> document = currentUserDocument(ref);
  return document ? document->photoURL : std::nullopt;
}

async::Stream<FirestoreUser> userByUidOf(state::Ref& ref, const QString& uid) {
  const async::Stream<FirestoreUser> user = ref.watch(userRepositoryProvider).watchUser(uid);
  return async::Stream<FirestoreUser>([user](async::Sink<FirestoreUser> sink) {
    // Forwards values only; the empty error handler swallows a read error before it can reach the
    // provider. Returning the inner subscription ties the repository's stream to the outer
    // listener.
    return user.listen([sink](const FirestoreUser& value) { sink.add(value); }, [](std::exception_ptr) {});
  });
}

const platform::state::StreamProvider<std::optional<platform::auth::AuthUser>> authStateStreamProvider(
    "authStateStreamProvider",
    [](platform::state::Ref& ref) { return ref.watch(core::firebaseAuthProvider)->authStateChanges(); });
const platform::state::Provider<std::optional<QString>> currentUidProvider("currentUidProvider", currentUidOf);
const platform::state::StreamProvider<std::optional<FirestoreUser>> currentUserStreamProvider(
    "currentUserStreamProvider", currentUserStreamOf);
const platform::state::Provider<SignInMethods> currentSignInMethodsProvider("currentSignInMethodsProvider",
                                                                            currentSignInMethodsOf);
const platform::state::Provider<std::optional<QString>> currentDisplayNameProvider("currentDisplayNameProvider",
                                                                                   currentDisplayNameOf);
const platform::state::Provider<std::optional<QString>> currentPhotoUrlProvider("currentPhotoUrlProvider",
                                                                                currentPhotoUrlOf);
// One stream for each uid asked for, with the uid passed on to userByUidOf.
const platform::state::StreamProvider<FirestoreUser>::Family<QString> userByUidProvider("userByUidProvider",
                                                                                        userByUidOf);

}  // namespace qv::accounts
