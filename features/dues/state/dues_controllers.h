#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/dues/data/payment_functions_repository.h"
#include "features/dues/models/payment.h"
#include "features/dues/models/request_share.h"
#include "features/dues/state/dues_controller_step.h"

namespace qv::dues {

// Sends a new request; the state then holds its id.
class CreatePaymentRequest : public DuesController<QString> {
 public:
  // On success logs "create_dues_request" with the category and the number
  // of installments (1 when fewer than 2).
  platform::async::Task<> create(NewPaymentRequest request);
};

// Staff's writes on requests and payments; the state holds the confirmation
// text of the last one ("Recorded $60."), none after closing. Nothing
// happens, and the state stays, without a signed-in user (where the write
// names its author) or without anything to write.
class PaymentActions : public DuesController<QString> {
 public:
  // "Added to " + title + ".".
  platform::async::Task<> addMember(PaymentRequest request, QString seasonId, QString teamId, QString uid);
  // Spread over the shares by allocatePayment; "Recorded $X.".
  platform::async::Task<> recordPayment(qint64 amountCents, std::vector<RequestShare> shares,
                                        std::optional<PaymentMethod> method, QString seasonId, QString teamId,
                                        QString uid);
  // "Removed $X payment."; an entry already gone is the error state.
  platform::async::Task<> removeEntry(PaymentEntry entry, RequestShare share, QString seasonId, QString teamId,
                                      QString uid);
  // "Now owes $X." or, for 0, "Waived.".
  platform::async::Task<> changeAmountDue(qint64 amountCents, RequestShare share, QString seasonId, QString teamId,
                                          QString uid);
  // Cancelling gives "Request cancelled."; closing gives no text.
  platform::async::Task<> closeRequest(bool cancel, QString requestId, QString seasonId, QString teamId);
};

// Reminders; the state holds how many members the backend reminded.
class PaymentReminder : public DuesController<int> {
 public:
  platform::async::Task<> remindRequest(QString requestId, QString seasonId, QString teamId);
  platform::async::Task<> remindBalances(QString seasonId, QString teamId, std::optional<QString> uid);
};

extern const platform::state::NotifierProvider<CreatePaymentRequest> createPaymentRequestProvider;
extern const platform::state::NotifierProvider<PaymentActions> paymentActionsProvider;
extern const platform::state::NotifierProvider<PaymentReminder> paymentReminderProvider;

}  // namespace qv::dues
