#pragma once

// Shared by the tests of this folder: an in-memory database open to
// everything, and a recorder of stream events.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <memory>
#include <vector>

#include "platform/async/task.h"
#include "platform/docdb/database.h"

namespace qv::platform::docdb::testing {

using async::waitFor;

inline std::shared_ptr<Database> openTrusted(const QString& file = QStringLiteral(":memory:")) {
  DatabaseOptions options;
  options.file = file;
  return Database::open(options)->trusted();
}

// Runs the posted deliveries.
inline void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

inline QString codeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DocDbError& error) {
    return error.codeName();
  }
  return QStringLiteral("ok");
}

template <class T>
struct Recorder {
  std::vector<T> values;
  QStringList errors;
  async::Subscription subscription;

  explicit Recorder(const async::Stream<T>& stream) {
    subscription = stream.listen([this](const T& value) { values.push_back(value); },
                                 [this](std::exception_ptr error) {
                                   try {
                                     std::rethrow_exception(error);
                                   } catch (const DocDbError& e) {
                                     errors.push_back(e.codeName());
                                   } catch (...) {
                                     errors.push_back(QStringLiteral("other"));
                                   }
                                 });
  }
};

inline QStringList idsOf(const QuerySnapshot& snapshot) {
  QStringList ids;
  for (const DocumentSnapshot& doc : snapshot.docs()) ids.append(doc.id());
  return ids;
}

}  // namespace qv::platform::docdb::testing
