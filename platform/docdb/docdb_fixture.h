/*
 * Gives tests a trusted database, short names for the event loop helpers, and results as plain
 * strings to compare.
 */
#pragma once

// Shared by the tests of this folder: an in-memory database open to
// everything.
#include <gtest/gtest.h>

#include <memory>

#include "platform/async/task.h"
#include "platform/docdb/database.h"
#include "platform/testing/support/event_loop.h"
#include "platform/testing/support/stream_recorder.h"

namespace qv::platform::docdb::testing {

using async::waitFor;
using platform::testing::Recorder;
using platform::testing::settle;

// The session opened first is dropped at once; the trusted one returned keeps the engine alive by
// itself.
inline std::shared_ptr<Database> openTrusted(const QString& file = QStringLiteral(":memory:")) {
  DatabaseOptions options;
  options.file = file;
  return Database::open(options)->trusted();
}

// Exceptions other than DocDbError pass through to the test.
inline QString codeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DocDbError& error) {
    return error.codeName();
  }
  return QStringLiteral("ok");
}

inline QStringList idsOf(const QuerySnapshot& snapshot) {
  QStringList ids;
  for (const DocumentSnapshot& doc : snapshot.docs()) ids.append(doc.id());
  return ids;
}

}  // namespace qv::platform::docdb::testing
