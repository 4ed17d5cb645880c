#pragma once

#include <QString>
#include <map>
#include <optional>

#include "platform/async/subscription.h"
#include "platform/docdb/snapshot.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::dues {

// Keeps every payment request's aggregates current: it follows all requests
// and each request's payments, and after any change of either rewrites the
// figures that differ (past the rules). Its own writes change nothing more,
// so they settle. Stops following when destroyed.
class AggregateKeeper {
 public:
  AggregateKeeper(platform::docdb::Database& trusted, platform::async::Clock& clock);
  AggregateKeeper(const AggregateKeeper&) = delete;
  AggregateKeeper& operator=(const AggregateKeeper&) = delete;

 private:
  struct Followed {
    platform::docdb::DocumentSnapshot request;
    std::optional<platform::docdb::QuerySnapshot> payments;
    platform::async::Subscription listening;
  };

  void requestsChanged(const platform::docdb::QuerySnapshot& requests);
  void paymentsChanged(const QString& requestPath, const platform::docdb::QuerySnapshot& payments);
  void refresh(const Followed& followed);

  platform::docdb::Database& m_trusted;
  platform::async::Clock& m_clock;
  std::map<QString, Followed> m_followed;  // by request path
  platform::async::Subscription m_requests;
};

}  // namespace qv::backend::dues
