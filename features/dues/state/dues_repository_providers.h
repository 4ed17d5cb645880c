#pragma once

#include "core/backend/backend_providers.h"
#include "features/dues/data/payment_functions_repository.h"
#include "features/dues/data/payment_repository.h"
#include "platform/state/providers.h"

namespace qv::dues {

inline const auto paymentRepositoryProvider = platform::state::Provider<PaymentRepository>(
    "paymentRepositoryProvider",
    [](platform::state::Ref& ref) { return PaymentRepository(*ref.watch(core::firebaseFirestoreProvider)); });

inline const auto paymentFunctionsRepositoryProvider = platform::state::Provider<PaymentFunctionsRepository>(
    "paymentFunctionsRepositoryProvider",
    [](platform::state::Ref& ref) { return PaymentFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });

}  // namespace qv::dues
