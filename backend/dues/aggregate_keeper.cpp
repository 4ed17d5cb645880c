#include "backend/dues/aggregate_keeper.h"

#include <QtGlobal>
#include <utility>

#include "backend/dues/dues_documents.h"
#include "backend/dues/request_aggregates.h"
#include "core/records/record.h"
#include "core/records/timestamp_converter.h"
#include "features/dues/models/dues_paths.h"
#include "platform/async/task.h"
#include "platform/docdb/database.h"

namespace qv::backend::dues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using namespace qv::dues;

async::Task<> writeUpdates(docdb::DocumentReference request, docdb::FieldUpdates updates) {
  co_await request.update(std::move(updates));
}

}  // namespace

AggregateKeeper::AggregateKeeper(docdb::Database& trusted, async::Clock& clock) : m_trusted(trusted), m_clock(clock) {
  m_requests = m_trusted.collectionGroup(QString::fromLatin1(kPaymentRequestsCollection))
                   .snapshots()
                   .listen([this](const docdb::QuerySnapshot& snapshot) { requestsChanged(snapshot); },
                           [](std::exception_ptr) { qWarning("[dues] aggregates stopped following requests"); });
  m_payments = m_trusted.collectionGroup(QString::fromLatin1(kPaymentsCollection))
                   .snapshots()
                   .listen([this](const docdb::QuerySnapshot& snapshot) { paymentsChanged(snapshot); },
                           [](std::exception_ptr) { qWarning("[dues] aggregates stopped following payments"); });
}

void AggregateKeeper::requestsChanged(const docdb::QuerySnapshot& requests) {
  std::map<QString, docdb::DocumentSnapshot> now;
  for (const docdb::DocumentSnapshot& request : requests.docs()) now.emplace(request.reference().path(), request);
  std::set<QString> changed;
  for (auto& [path, followed] : m_followed) {
    if (followed.request && !now.contains(path)) {
      followed.request.reset();
      changed.insert(path);
    }
  }
  for (auto& [path, request] : now) {
    Followed& followed = m_followed[path];
    if (followed.request && *followed.request == request) continue;
    followed.request = std::move(request);
    changed.insert(path);
  }
  m_requestsArrived = true;
  refresh(changed);
}

void AggregateKeeper::paymentsChanged(const docdb::QuerySnapshot& payments) {
  // teams/{t}/seasons/{s}/paymentRequests/{r}/payments/{uid}: the request is two segments up.
  std::map<QString, std::vector<docdb::DocumentSnapshot>> byRequest;
  for (const docdb::DocumentSnapshot& payment : payments.docs()) {
    const QString path = payment.reference().path();
    byRequest[path.left(path.lastIndexOf(QLatin1Char('/'), path.lastIndexOf(QLatin1Char('/')) - 1))].push_back(payment);
  }
  std::set<QString> changed;
  for (auto& [path, followed] : m_followed) {
    if (!followed.payments.empty() && !byRequest.contains(path)) {
      followed.payments.clear();
      changed.insert(path);
    }
  }
  for (auto& [path, group] : byRequest) {
    Followed& followed = m_followed[path];
    if (followed.payments == group) continue;
    followed.payments = std::move(group);
    changed.insert(path);
  }
  // Until now requests without payments waited for this first answer.
  if (!std::exchange(m_paymentsArrived, true))
    for (const auto& [path, followed] : m_followed) changed.insert(path);
  refresh(changed);
}

void AggregateKeeper::refresh(const std::set<QString>& paths) {
  for (const QString& path : paths) {
    const auto found = m_followed.find(path);
    if (found == m_followed.end()) continue;
    if (!found->second.request && found->second.payments.empty()) {
      m_followed.erase(found);
      continue;
    }
    if (m_requestsArrived && m_paymentsArrived) refresh(found->second);
  }
}

void AggregateKeeper::refresh(const Followed& followed) {
  if (!followed.request || !followed.request->exists()) return;
  try {
    docdb::Map data = followed.request->data();
    data.erase(QStringLiteral("id"));
    const PaymentRequest request = core::fromData<PaymentRequest>(data, followed.request->id());
    std::vector<Payment> payments;
    for (const docdb::DocumentSnapshot& doc : followed.payments)
      payments.push_back(paymentFromData(doc.data(), doc.id()));
    const docdb::Value now = *core::timestampToJson(nowOf(m_clock));
    docdb::FieldUpdates updates = aggregateUpdates(request, aggregatesOf(request, payments), now);
    if (updates.empty()) return;
    const docdb::DocumentReference reference = m_trusted.doc(followed.request->reference().path());
    async::spawn(writeUpdates(reference, std::move(updates)), QStringLiteral("dues aggregates"));
  } catch (const std::exception& error) {
    // A document that does not read keeps its last figures until it is mended.
    qWarning("[dues] aggregates skipped a request: %s", error.what());
  }
}

}  // namespace qv::backend::dues
