/*
 * Declares the shared access points to dues data: one repository works over Firestore, the other
 * over Cloud Functions.
 */
#pragma once

#include "core/backend/backend_providers.h"
#include "features/dues/data/payment_functions_repository.h"
#include "features/dues/data/payment_repository.h"
#include "platform/state/providers.h"

namespace qv::dues {

extern const platform::state::Provider<PaymentRepository> paymentRepositoryProvider;

extern const platform::state::Provider<PaymentFunctionsRepository> paymentFunctionsRepositoryProvider;

}  // namespace qv::dues
