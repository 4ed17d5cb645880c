#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/dues/models/payment.h"
#include "features/dues/models/payment_request.h"
#include "features/teams/models/team_member.h"
#include "platform/async/task.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/query.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::dues {

// The documents the dues callables work on, from ids a request field check
// has already shown to be single path segments.
platform::docdb::DocumentReference teamDocument(platform::docdb::Database& trusted, const QString& teamId);
platform::docdb::DocumentReference seasonDocument(platform::docdb::Database& trusted, const QString& teamId,
                                                  const QString& seasonId);
platform::docdb::CollectionReference requestsCollection(platform::docdb::Database& trusted, const QString& teamId,
                                                        const QString& seasonId);
platform::docdb::CollectionReference paymentsCollection(platform::docdb::Database& trusted, const QString& teamId,
                                                        const QString& seasonId, const QString& requestId);
platform::docdb::DocumentReference unreadDocument(platform::docdb::Database& trusted, const QString& teamId,
                                                  const QString& uid);

// The team's members, those that read.
platform::async::Task<std::vector<qv::teams::TeamMember>> readMembers(platform::docdb::Database& trusted,
                                                                      QString teamId);
// The request, none when missing; a stored request that does not read fails.
platform::async::Task<std::optional<qv::dues::PaymentRequest>> readRequest(platform::docdb::Database& trusted,
                                                                           QString teamId, QString seasonId,
                                                                           QString requestId);
// Every payment of the request.
platform::async::Task<std::vector<qv::dues::Payment>> readPayments(platform::docdb::Database& trusted, QString teamId,
                                                                   QString seasonId, QString requestId);

core::DateTime nowOf(const platform::async::Clock& clock);

}  // namespace qv::backend::dues
