#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "backend/core/follow_again.h"
#include "platform/async/subscription.h"
#include "platform/docdb/snapshot.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::dues {

// Keeps every payment request's aggregates current, past the rules. It
// follows what each commit changes among requests and payments (two change
// feeds, however many requests there are) and, for each request a change
// touched, reads that request and its payments again and rewrites the
// figures that differ; its own writes change nothing more, so they settle.
// Its work follows what changed, and it holds only the requests waiting for
// that (none once they are written). On start, and after a failure of a
// feed or of a read, it catches up on every request once. Stops following
// when destroyed.
class AggregateKeeper {
 public:
  AggregateKeeper(platform::docdb::Database& trusted, platform::async::Clock& clock);
  ~AggregateKeeper();
  AggregateKeeper(const AggregateKeeper&) = delete;
  AggregateKeeper& operator=(const AggregateKeeper&) = delete;

  // The requests waiting to be brought up to date (tests).
  size_t waiting() const;

  // What the keeper shares with the refresh under way, which may outlive it.
  struct Work;

 private:
  // Sets the feeds up and catches up on every request.
  void follow();
  void changed(const std::vector<platform::docdb::DocumentSnapshot>& docs, bool payments);

  std::shared_ptr<Work> m_work;
  FollowAgain m_again;
  platform::async::Subscription m_requests;
  platform::async::Subscription m_payments;
};

}  // namespace qv::backend::dues
