/*
 * Splits a run of writes over several batches, keeping count of what the open one holds.
 */
#include "backend/core/batch_series.h"

#include <stdexcept>

#include "platform/docdb/database.h"

namespace qv::backend {

namespace docdb = platform::docdb;

BatchSeries::BatchSeries(docdb::Database& trusted) : m_trusted(trusted), m_batch(trusted.batch()) {}

platform::async::Task<> BatchSeries::makeRoom(size_t writes) {
  if (writes > docdb::WriteBatch::kMaxWrites) throw std::logic_error("More writes than one batch holds");
  // With kMaxWrites - 1 counted, makeRoom(1) still fits, while makeRoom(2) commits first and
  // leaves the count at 2.
  if (m_writes + writes > docdb::WriteBatch::kMaxWrites) {
    platform::async::Task<> committing = m_batch.commit();
    co_await committing;
    m_batch = m_trusted.batch();
    m_writes = 0;
  }
  m_writes += writes;
}

platform::async::Task<> BatchSeries::commit() {
  platform::async::Task<> committing = m_batch.commit();
  co_await committing;
}

}  // namespace qv::backend
