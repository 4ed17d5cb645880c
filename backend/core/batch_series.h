#pragma once

#include <cstddef>

#include "platform/async/task.h"
#include "platform/docdb/write_batch.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend {

// Writes that belong together but may be more than one batch holds. They
// go out in batches of at most WriteBatch::kMaxWrites, in the order they
// were added, each committed before the next starts; the caller adds the
// writes that mark the work done last, so a failure part way leaves work
// that can simply be run again. Most work fits one batch and is one commit.
class BatchSeries {
 public:
  explicit BatchSeries(platform::docdb::Database& trusted);

  // Makes room for up to `writes` more writes in the current batch,
  // committing it first when they would not fit.
  platform::async::Task<> makeRoom(size_t writes);
  // The batch the next writes go to; counted by the last makeRoom.
  platform::docdb::WriteBatch& batch() { return m_batch; }
  // Commits the last batch.
  platform::async::Task<> commit();

 private:
  platform::docdb::Database& m_trusted;
  platform::docdb::WriteBatch m_batch;
  size_t m_writes = 0;
};

}  // namespace qv::backend
