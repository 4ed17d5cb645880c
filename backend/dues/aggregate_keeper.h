#pragma once

#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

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
// and all payments (two listeners, however many requests there are), and
// after a change of a request or of its payments rewrites the figures that
// differ (past the rules). Its own writes change nothing more, so they
// settle. Stops following when destroyed.
class AggregateKeeper {
 public:
  AggregateKeeper(platform::docdb::Database& trusted, platform::async::Clock& clock);
  AggregateKeeper(const AggregateKeeper&) = delete;
  AggregateKeeper& operator=(const AggregateKeeper&) = delete;

 private:
  // A request and its payments as last delivered.
  struct Followed {
    std::optional<platform::docdb::DocumentSnapshot> request;
    std::vector<platform::docdb::DocumentSnapshot> payments;
  };

  void requestsChanged(const platform::docdb::QuerySnapshot& requests);
  void paymentsChanged(const platform::docdb::QuerySnapshot& payments);
  // Rewrites the figures of the requests at `paths`, once both listeners
  // have delivered, and forgets entries with neither a request nor payments.
  void refresh(const std::set<QString>& paths);
  void refresh(const Followed& followed);

  platform::docdb::Database& m_trusted;
  platform::async::Clock& m_clock;
  std::map<QString, Followed> m_followed;  // by request path
  bool m_requestsArrived = false;
  bool m_paymentsArrived = false;
  platform::async::Subscription m_requests;
  platform::async::Subscription m_payments;
};

}  // namespace qv::backend::dues
