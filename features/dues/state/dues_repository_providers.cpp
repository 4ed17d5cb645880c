/*
 * Builds the two dues repositories over the Firestore and Functions handles, which are watched so
 * that replacing a handle, as tests can, also rebuilds the repository on it.
 */
#include "features/dues/state/dues_repository_providers.h"

namespace qv::dues {

const platform::state::Provider<PaymentRepository> paymentRepositoryProvider(
    "paymentRepositoryProvider",
    [](platform::state::Ref& ref) { return PaymentRepository(*ref.watch(core::firebaseFirestoreProvider)); });
const platform::state::Provider<PaymentFunctionsRepository> paymentFunctionsRepositoryProvider(
    "paymentFunctionsRepositoryProvider",
    [](platform::state::Ref& ref) { return PaymentFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });

}  // namespace qv::dues
