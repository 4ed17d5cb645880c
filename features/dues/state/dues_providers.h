#pragma once

#include <QString>
#include <vector>

#include "features/dues/models/payment_request.h"
#include "features/dues/models/team_ledger.h"
#include "platform/state/providers.h"

// A team's dues of its running season, live. Without a running season the
// requests and payments are empty and no payment stream is opened.
namespace qv::dues {

// What the providers below compute (defined in the source).
platform::async::Stream<std::vector<PaymentRequest>> paymentRequestsOf(platform::state::Ref& ref,
                                                                       const QString& teamId);
platform::async::Stream<PaymentsByUid> paymentsByUidOf(platform::state::Ref& ref, const QString& teamId,
                                                       const QString& requestId);
platform::async::Task<SeasonPayments> seasonPaymentsOf(platform::state::Ref& ref, QString teamId);
platform::async::Task<TeamLedger> teamLedgerOf(platform::state::Ref& ref, QString teamId);

// The running season's requests, newest first.
extern const platform::state::StreamProvider<std::vector<PaymentRequest>>::Family<QString> paymentRequestsProvider;
// One request's payments by uid (the signed-in player's own alone, unless
// they manage the team).
extern const platform::state::StreamProvider<PaymentsByUid>::Family<QString, QString> paymentsByUidProvider;
// Every request's payments, in the requests' order.
extern const platform::state::FutureProvider<SeasonPayments>::Family<QString> seasonPaymentsProvider;
// The ledger of the running season at the app clock's present.
extern const platform::state::FutureProvider<TeamLedger>::Family<QString> teamLedgerProvider;

}  // namespace qv::dues
