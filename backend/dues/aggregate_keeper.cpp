#include "backend/dues/aggregate_keeper.h"

#include <QSet>
#include <QtGlobal>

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
  const docdb::Query requests = m_trusted.collectionGroup(QString::fromLatin1(kPaymentRequestsCollection));
  m_requests =
      requests.snapshots().listen([this](const docdb::QuerySnapshot& snapshot) { requestsChanged(snapshot); },
                                  [](std::exception_ptr) { qWarning("[dues] aggregates stopped following requests"); });
}

void AggregateKeeper::requestsChanged(const docdb::QuerySnapshot& requests) {
  QSet<QString> present;
  for (const docdb::DocumentSnapshot& request : requests.docs()) {
    const QString path = request.reference().path();
    present.insert(path);
    auto found = m_followed.find(path);
    if (found == m_followed.end()) {
      found = m_followed.emplace(path, Followed{request, std::nullopt, {}}).first;
      const docdb::CollectionReference payments =
          request.reference().collection(QString::fromLatin1(kPaymentsCollection));
      found->second.listening = payments.snapshots().listen(
          [this, path](const docdb::QuerySnapshot& snapshot) { paymentsChanged(path, snapshot); },
          [](std::exception_ptr) { qWarning("[dues] aggregates stopped following payments"); });
      continue;
    }
    found->second.request = request;
    refresh(found->second);
  }
  std::erase_if(m_followed, [&](const auto& entry) { return !present.contains(entry.first); });
}

void AggregateKeeper::paymentsChanged(const QString& requestPath, const docdb::QuerySnapshot& payments) {
  const auto found = m_followed.find(requestPath);
  if (found == m_followed.end()) return;
  found->second.payments = payments;
  refresh(found->second);
}

void AggregateKeeper::refresh(const Followed& followed) {
  if (!followed.payments || !followed.request.exists()) return;
  try {
    docdb::Map data = followed.request.data();
    data.erase(QStringLiteral("id"));
    const PaymentRequest request = core::fromData<PaymentRequest>(data, followed.request.id());
    std::vector<Payment> payments;
    for (const docdb::DocumentSnapshot& doc : followed.payments->docs())
      payments.push_back(paymentFromData(doc.data(), doc.id()));
    const docdb::Value now = *core::timestampToJson(nowOf(m_clock));
    docdb::FieldUpdates updates = aggregateUpdates(request, aggregatesOf(request, payments), now);
    if (updates.empty()) return;
    const docdb::DocumentReference reference = m_trusted.doc(followed.request.reference().path());
    async::spawn(writeUpdates(reference, std::move(updates)), QStringLiteral("dues aggregates"));
  } catch (const std::exception& error) {
    // A document that does not read keeps its last figures until it is mended.
    qWarning("[dues] aggregates skipped a request: %s", error.what());
  }
}

}  // namespace qv::backend::dues
