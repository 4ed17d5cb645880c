#pragma once

namespace qv::dues {

// teams/{teamId}/seasons/{seasonId}/paymentRequests/{requestId} with
// payments/{uid}, spelled once for the client and the server.
inline constexpr const char* kPaymentRequestsCollection = "paymentRequests";
inline constexpr const char* kPaymentsCollection = "payments";

}  // namespace qv::dues
