/*
 * Sends dues actions to callable functions and checks what comes back. Each repository method
 * packs its arguments into a map, sends it under the function's name through one shared coroutine,
 * and reads a single value from the response. A missing or wrongly typed value ends in an
 * exception instead of a default, so a caller cannot mistake a bad answer for an empty id or a
 * count of zero.
 */
#include "features/dues/data/payment_functions_repository.h"

#include <QVariantList>
#include <limits>

#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"

namespace qv::dues {

namespace {

namespace async = platform::async;
using platform::functions::FunctionsException;

qint64 floorMillis(const core::DateTime& time) {
  const qint64 micros = time.microsecondsSinceEpoch();
  // Integer division cuts toward zero, which would round times before the epoch up, so a negative
  // remainder takes one more off. 1500 microseconds give 1, and -1500 give -1 - 1 = -2.
  return micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
}

QVariant millisOrNull(const std::optional<core::DateTime>& time) {
  // A null value keeps the key in the map, where leaving it out would not tell the receiver that
  // the date is empty.
  return time ? QVariant(floorMillis(*time)) : QVariant::fromValue(nullptr);
}

[[noreturn]] void refuseResponse(const QString& name, const QString& key) {
  throw FunctionsException(QStringLiteral("internal"), QStringLiteral("%1 answered without %2.").arg(name, key));
}

int remindedCountOf(const QVariantMap& response, const QString& name) {
  const QVariant count = response.value(QStringLiteral("remindedCount"));
  const int type = count.typeId();
  // A missing key gives an invalid QVariant, whose type is none of these, so it is refused as
  // well. So is a floating-point number, even 3.0.
  const bool whole = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt;
  // The range is checked in 64 bits before narrowing: 3000000000 fits a LongLong but not an int,
  // so it is refused here.
  if (!whole || count.toLongLong() < 0 || count.toLongLong() > std::numeric_limits<int>::max())
    refuseResponse(name, QStringLiteral("remindedCount"));
  return count.toInt();
}

// The name and data are taken by value because the coroutine can outlive the caller's arguments.
// The functions object is only referenced and must live until the call ends.
async::Task<QVariantMap> callNamed(const platform::functions::Functions& functions, QString name, QVariantMap data) {
  const platform::functions::HttpsCallable callable = functions.httpsCallable(name);
  async::Task<QVariantMap> calling = callable.call(std::move(data));
  co_return co_await calling;
}

}  // namespace

QVariantMap createPaymentRequestData(const NewPaymentRequest& request) {
  QVariantMap data{{QStringLiteral("teamId"), request.teamId},
                   {QStringLiteral("seasonId"), request.seasonId},
                   {QStringLiteral("title"), request.title},
                   {QStringLiteral("amountCents"), request.amountCents}};
  // Without a due date the key is left out altogether, unlike in an installment, where it is sent
  // as null.
  if (request.dueDate) data.insert(QStringLiteral("dueDate"), floorMillis(*request.dueDate));
  // A list of one is dropped, and the request then goes out with its total amount and own due date
  // only.
  if (request.installments.size() >= 2) {
    QVariantList installments;
    for (const PaymentInstallment& installment : request.installments) {
      installments << QVariantMap{{QStringLiteral("amountCents"), installment.amountCents},
                                  {QStringLiteral("dueDate"), millisOrNull(installment.dueDate)}};
    }
    data.insert(QStringLiteral("installments"), installments);
  }
  data.insert(QStringLiteral("category"), core::enumName(request.category));
  data.insert(QStringLiteral("remindBeforeDue"), request.remindBeforeDue);
  return data;
}

async::Task<QString> PaymentFunctionsRepository::createPaymentRequest(NewPaymentRequest request) const {
  const QString name = QStringLiteral("createPaymentRequest");
  QVariantMap data = createPaymentRequestData(request);
  async::Task<QVariantMap> calling = callNamed(*m_functions, name, std::move(data));
  const QVariantMap response = co_await calling;
  const QVariant id = response.value(QStringLiteral("requestId"));
  // The type is tested first because toString() would turn a missing value into an empty id and a
  // number into text.
  if (id.typeId() != QMetaType::QString) refuseResponse(name, QStringLiteral("requestId"));
  co_return id.toString();
}

// All three ids are QStrings, so the compiler will not notice two of them swapped; the order here
// is request, season, team.
async::Task<int> PaymentFunctionsRepository::sendPaymentReminder(QString requestId, QString seasonId,
                                                                 QString teamId) const {
  const QString name = QStringLiteral("sendPaymentReminder");
  QVariantMap data{{QStringLiteral("teamId"), teamId},
                   {QStringLiteral("seasonId"), seasonId},
                   {QStringLiteral("requestId"), requestId}};
  async::Task<QVariantMap> calling = callNamed(*m_functions, name, std::move(data));
  const QVariantMap response = co_await calling;
  co_return remindedCountOf(response, name);
}

async::Task<int> PaymentFunctionsRepository::sendBalanceReminders(QString seasonId, QString teamId,
                                                                  std::optional<QString> uid) const {
  const QString name = QStringLiteral("sendBalanceReminders");
  QVariantMap data{{QStringLiteral("teamId"), teamId}, {QStringLiteral("seasonId"), seasonId}};
  // Without a uid the key is absent rather than null.
  if (uid) data.insert(QStringLiteral("uid"), *uid);
  async::Task<QVariantMap> calling = callNamed(*m_functions, name, std::move(data));
  const QVariantMap response = co_await calling;
  co_return remindedCountOf(response, name);
}

}  // namespace qv::dues
